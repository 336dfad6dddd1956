#pragma once
#include <array>
#include <cstdint>

#include "engine/GVertex.h"

class BaseSprite;
class CLoadedTexture;

// One screen quad drawn with two textures in one pass: stage 0's texture (and the vertex
// alpha) gives the shape, stage 1's texture scrolls, zooms or jitters through the second
// pair of coordinates. Vertices in strip order top-left, top-right, bottom-left,
// bottom-right; the first pair runs (0,0) (1,0) (0,1) (1,1). Drawn additively.
class GUI_TwoTextureQuad
{
public:
    enum class Addressing
    {
        CLAMP,
        MIRROR
    };
    enum class Colour
    {
        STAGE1_TEXTURE, // stage 1's colour, alpha of both stages
        STAGE0          // stage 0's colour, stage 1 only modulates the alpha
    };

    GUI_TwoTextureQuad();

    // The corners of a placed sprite.
    void SetCorners(const BaseSprite& sprite);
    void SetColour(uint32_t argb);
    void SetFirstCoords(float left, float top, float right, float bottom);
    void SetSecondCoords(float left, float top, float right, float bottom);

    // The states of a run of two-texture quads (pending batched quads are drawn first),
    // and their undoing: one texture set, stage 1 empty and off, stage 0 empty.
    static void Begin(Addressing addressing, Colour colour);
    static void End();
    // Draws the quad; a missing texture samples as white.
    void Draw(const CLoadedTexture* stage0, const CLoadedTexture* stage1) const;
    // Draws many quads with the same two textures in one call, as a list of triangles.
    static void DrawTriangles(const CLoadedTexture* stage0, const CLoadedTexture* stage1,
                              const GVertex2* vertices, int triangles);

    std::array<GVertex2, 4> vertices;
};
