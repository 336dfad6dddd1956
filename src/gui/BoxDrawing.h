#pragma once
#include <functional>
#include <string>

class BaseSprite;
class GUI_Interlace;
struct GUIRect;

// The framed boxes and the scan-line overlay that nearly every window draws. Boxes are nine
// slices of a texture laid out as a 4 x 4 grid: corners from the corner cells, edges and
// centre stretched from the cells beside them.

// A box from a slot of the shared battle textures (15 outer frame, 8 client area, 6 and 7
// highlight bars). An empty slot leaves the bound texture in place.
void DrawBox(int textureSlot, float cornerSize, float alpha, bool fillCentre, int left, int top,
             int right, int bottom);
// The same from a texture named by file; the centre is always filled.
void DrawBoxTextured(const std::string& textureName, float cornerSize, float alpha, int left,
                     int top, int right, int bottom);
// The nine quads in one batch, with the texture already bound and nothing gathered in the
// global batch.
void DrawNineSlice(float cornerSize, float alpha, bool fillCentre, int left, int top, int right,
                   int bottom);
// Faint horizontal lines 3 pixels apart, added over a client area.
void DrawInterlace(int left, int top, int right, int bottom);
// The scan lines' one loop: lays the strip (sized by the caller) every 3 pixels down the
// rectangle, centred on it and added to what lies below, each with the alpha given for its
// number from the top. Returns the number of strips laid.
int DrawInterlaceStrips(BaseSprite& strip, int left, int top, int right, int bottom,
                        const std::function<int(int strip)>& alphaOfStrip);
// A dialog's client panel, the one draw of it every window uses: the client-area box (slot 8,
// corners 32 unless given, opaque) with the scan lines over it; the second form draws the
// animated lines of the window's own interlace.
void DrawClientPanel(const GUIRect& area, float cornerSize = 32.0f);
void DrawClientPanel(const GUIRect& area, GUI_Interlace& interlace, float cornerSize = 32.0f);
