/*
 * Draws framed boxes and the scan lines laid over them, all through the shared global vertex
 * batch. A box call first sends out what the batch already holds, then sets blending and texture,
 * and only then lets the nine-slice code gather its quads and flush them. The scan lines share one
 * loop that turns additive blending on and ends with normal blending. Blending and the bound
 * texture are engine-wide state, so these steps depend on their order.
 */
#include "gui/BoxDrawing.h"

#include "engine/BaseSprite.h"
#include "engine/CLoadedTexture.h"
#include "engine/D3DEngine.h"
#include "engine/GUI_BaseElement.h"
#include "engine/GVertexBuffer.h"
#include "gui/GUI_BattleTextures.h"
#include "gui/GUI_Interlace.h"

namespace
{
// Appends one piece to the global batch, which the box then draws in one call.
void DrawPiece(BaseSprite& sprite, float width, float height, float x, float y, float u0, float v0,
               float u1, float v1)
{
    sprite.width = width;
    sprite.height = height;
    sprite.SetTextureCoords(u0, v0, u1, v1);
    sprite.SetPosition(x, y);
    // A piece that lies off screen adds no vertices, so a box partly outside the screen sends
    // fewer than nine quads.
    if (sprite.IsOnScreen())
    {
        GlobalVertexBuffer().AddVertices(sprite.vertices.data(), 4);
    }
}
} // namespace

void DrawBox(int textureSlot, float cornerSize, float alpha, bool fillCentre, int left, int top,
             int right, int bottom)
{
    SetBatchTexture(nullptr);
    D3DEngine& engine = GetD3DEngine();
    // Only blend mode 1 is replaced by normal blending; a box drawn under another mode keeps it.
    if (engine.BlendMode() == 1)
        engine.SetNormalBlending();
    CLoadedTexture* texture = GetBattleTextures().Get(textureSlot);
    if (texture && texture->texture)
        CLoadedTexture::Bind(texture);
    DrawNineSlice(cornerSize, alpha, fillCentre, left, top, right, bottom);
}

void DrawBoxTextured(const std::string& textureName, float cornerSize, float alpha, int left,
                     int top, int right, int bottom)
{
    SetBatchTexture(nullptr);
    D3DEngine& engine = GetD3DEngine();
    if (engine.BlendMode() == 1)
        engine.SetNormalBlending();
    engine.SetTextureByName(textureName);
    DrawNineSlice(cornerSize, alpha, true, left, top, right, bottom);
}

void DrawNineSlice(float cornerSize, float alpha, bool fillCentre, int left, int top, int right,
                   int bottom)
{
    // Kept between calls, which is fine because each piece sets its own size, texture coordinates
    // and position, and the colour is set anew below for all of them.
    static BaseSprite sprite;
    D3DEngine& engine = GetD3DEngine();
    if (!engine.SceneOpen())
    {
        engine.BeginScene();
    }
    // The nine pieces go out as one batch with the texture and blending the caller set up
    // (the boxes below draw what was gathered before they set up theirs): the batch binds
    // no texture and changes no blending of its own.
    GVertexBuffer& batch = GlobalVertexBuffer();
    const int oldBlend = batch.blendMode;
    batch.blendMode = 2;
    const float a = cornerSize;
    const float half = a / 2.0f;
    // Alpha runs from 0 to 1 and the product is truncated, so 0.5 gives 127.
    sprite.SetColor(static_cast<int>(alpha * 255.0f), 255, 255, 255);
    const float x = static_cast<float>((left + right) / 2);
    const float y = static_cast<float>((top + bottom) / 2);
    // What is left between the corners. With left 100, right 300 and corners of 32, w is 136 and x
    // is 200, so the edge spans 132 to 268 and meets both corners. The box must be at least two
    // corners wide and high, or w or h turns negative.
    const float w = static_cast<float>(right - left) - 2.0f * a;
    const float h = static_cast<float>(bottom - top) - 2.0f * a;
    const float l = static_cast<float>(left);
    const float t = static_cast<float>(top);
    const float r = static_cast<float>(right);
    const float b = static_cast<float>(bottom);

    DrawPiece(sprite, a, a, l + half, t + half, 0.0f, 0.0f, 0.25f, 0.25f);
    DrawPiece(sprite, a, a, r - half, t + half, 0.75f, 0.0f, 1.0f, 0.25f);
    DrawPiece(sprite, a, a, l + half, b - half, 0.0f, 0.75f, 0.25f, 1.0f);
    DrawPiece(sprite, a, a, r - half, b - half, 0.75f, 0.75f, 1.0f, 1.0f);
    // Positions are the centres of the pieces. Top and bottom edges stretch a single grid cell
    // across (u 0.25 to 0.5), while the side edges below take two cells down (v 0.25 to 0.75).
    DrawPiece(sprite, w, a, x, t + half, 0.25f, 0.0f, 0.5f, 0.25f);
    DrawPiece(sprite, w, a, x, b - half, 0.25f, 0.75f, 0.5f, 1.0f);
    DrawPiece(sprite, a, h, l + half, y, 0.0f, 0.25f, 0.25f, 0.75f);
    DrawPiece(sprite, a, h, r - half, y, 0.75f, 0.25f, 1.0f, 0.75f);
    if (fillCentre)
        DrawPiece(sprite, w, h, x, y, 0.25f, 0.25f, 0.5f, 0.5f);
    // Flushed before the old mode returns, so the pieces go out under the mode set above.
    batch.Flush();
    batch.blendMode = oldBlend;
}

void DrawInterlace(int left, int top, int right, int bottom)
{
    BaseSprite strip;
    // Four pixels narrower than the area and centred on it, which leaves 2 free at each side: 100
    // to 300 gives a strip from 102 to 298.
    strip.width = static_cast<float>(right - left - 4);
    strip.height = 3.0f;
    strip.SetTextureCoords(0.0f, 0.0f, 1.0f, 0.75f);
    DrawInterlaceStrips(strip, left, top, right, bottom, [](int) { return 0x80; });
}

int DrawInterlaceStrips(BaseSprite& strip, int left, int top, int right, int bottom,
                        const std::function<int(int strip)>& alphaOfStrip)
{
    D3DEngine& engine = GetD3DEngine();
    engine.SetAdditiveBlending();
    GVertexBuffer& batch = GlobalVertexBuffer();
    batch.SetBatchTexture(&GetBattleTextures().slots[GUI_BattleTextures::kClientInterlace]);
    const float centreX = static_cast<float>((left + right) / 2);
    int strips = 0;
    // Strips start 3 pixels below the top and stop short of the last 3. A height of 12 gives
    // strips at 3 and 6; a height of 6 or less gives none and returns 0.
    for (int y = top + 3; y < bottom - 3; y += 3, ++strips)
    {
        strip.SetColor(alphaOfStrip(strips), 255, 255, 255);
        strip.SetPosition(centreX, static_cast<float>(y));
        // Makes room for a whole quad, so a tall area may take several draws.
        if (batch.FreeVertices() < 4)
            batch.Flush();
        batch.AddVertices(strip.vertices.data(), 4);
    }
    // The last strips must go out while additive blending is still on.
    batch.Flush();
    engine.SetNormalBlending();
    return strips;
}

void DrawClientPanel(const GUIRect& area, float cornerSize)
{
    DrawBox(GUI_BattleTextures::kDialogClient, cornerSize, 1.0f, true, area.left, area.top,
            area.right, area.bottom);
    DrawInterlace(area.left, area.top, area.right, area.bottom);
}

void DrawClientPanel(const GUIRect& area, GUI_Interlace& interlace, float cornerSize)
{
    DrawBox(GUI_BattleTextures::kDialogClient, cornerSize, 1.0f, true, area.left, area.top,
            area.right, area.bottom);
    interlace.Draw(area.left, area.top, area.right, area.bottom);
}
