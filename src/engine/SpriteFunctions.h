#pragma once
#include <vector>

class BaseSprite;
class CTexturedSprite;

// The texture coordinates (left u, top v, right v, bottom v) of the part of a picture that
// fills a screen: centred, keeping the picture's proportions, pixel for pixel where the
// picture is larger than the screen and scaled up only as far as needed where it is not, so
// no band of the screen stays without picture. textureWidth and textureHeight are the
// texture's own size when the picture lies in a larger texture (0: the picture's).
struct CoverCoords
{
    float left = 0.0f;
    float top = 0.0f;
    float right = 1.0f;
    float bottom = 1.0f;
};
CoverCoords CoverScreenCoords(int pictureWidth, int pictureHeight, int screenWidth,
                              int screenHeight, int textureWidth = 0, int textureHeight = 0);
// Sizes a sprite to the whole screen, centred, showing its texture as CoverScreenCoords
// gives (the whole texture when it has none yet).
void CoverScreen(CTexturedSprite& sprite, int screenWidth, int screenHeight);

// Draws every sprite of the list through its own Draw, then empties the list.
void DrawSpriteList(std::vector<BaseSprite*>& sprites);
// Gathers the textured sprites into the global batch, flushing at every texture change
// and when the batch is full; flushes at the end and empties the list.
void DrawSpriteBatch(std::vector<CTexturedSprite*>& sprites);
