/*
 * Draws quads that blend two textures in a single pass by setting up two texture stages on the
 * device. Begin sets the states once for a run of draws, Draw and DrawTriangles both go through
 * Send, and End switches the second stage off again. Corners, colour and the two coordinate pairs
 * are set on the quad independently, so one pair can be animated without touching the rest.
 */
#include "render/GUI_TwoTextureQuad.h"

#include "engine/BaseSprite.h"
#include "engine/CLoadedTexture.h"
#include "engine/D3DEngine.h"
#include "engine/GVertexBuffer.h"

using platform::StageArg;
using platform::StageOp;
using platform::TextureArg;
using platform::TextureOp;

namespace
{
void Send(const CLoadedTexture* stage0, const CLoadedTexture* stage1, platform::PrimitiveType type,
          int primitives, const GVertex2* vertices)
{
    D3DEngine& engine = GetD3DEngine();
    platform::GfxDevice* device = engine.Device();
    // Without a device, or with a count below one, nothing is bound and nothing is drawn.
    if (device == nullptr || primitives < 1)
    {
        return;
    }
    engine.SetTexture(stage0 != nullptr ? stage0->texture : nullptr);
    device->SetTexture(1, stage1 != nullptr ? stage1->texture : nullptr);
    device->DrawPrimitiveUP(type, primitives, vertices, sizeof(GVertex2));
}
} // namespace

GUI_TwoTextureQuad::GUI_TwoTextureQuad()
{
    // Both pairs start out covering the whole texture, so a caller sets only the pair it wants to
    // move.
    SetFirstCoords(0.0f, 0.0f, 1.0f, 1.0f);
    SetSecondCoords(0.0f, 0.0f, 1.0f, 1.0f);
}

// Only the positions are taken; the sprite's colour and coordinates are not. The sprite must
// already be placed, and a later move needs another call.
void GUI_TwoTextureQuad::SetCorners(const BaseSprite& sprite)
{
    for (std::size_t i = 0; i < vertices.size(); ++i)
    {
        vertices[i].x = sprite.vertices[i].x;
        vertices[i].y = sprite.vertices[i].y;
    }
}

void GUI_TwoTextureQuad::SetColour(uint32_t argb)
{
    for (GVertex2& v : vertices)
    {
        v.color = argb;
    }
}

void GUI_TwoTextureQuad::SetFirstCoords(float left, float top, float right, float bottom)
{
    vertices[0].u = left;
    vertices[0].v = top;
    vertices[1].u = right;
    vertices[1].v = top;
    vertices[2].u = left;
    vertices[2].v = bottom;
    vertices[3].u = right;
    vertices[3].v = bottom;
}

// Coordinates may leave 0..1, and the addressing given to Begin decides what shows there. A right
// edge of 2 shows the texture followed by its mirror image under MIRROR, or its stretched last
// column under CLAMP.
void GUI_TwoTextureQuad::SetSecondCoords(float left, float top, float right, float bottom)
{
    vertices[0].u2 = left;
    vertices[0].v2 = top;
    vertices[1].u2 = right;
    vertices[1].v2 = top;
    vertices[2].u2 = left;
    vertices[2].v2 = bottom;
    vertices[3].u2 = right;
    vertices[3].v2 = bottom;
}

void GUI_TwoTextureQuad::Begin(Addressing addressing, Colour colour)
{
    // Batched quads must be drawn before the states below change, or they would come out with
    // two-stage blending.
    GlobalVertexBuffer().Flush();
    D3DEngine& engine = GetD3DEngine();
    platform::GfxDevice* device = engine.Device();
    if (device == nullptr)
    {
        return;
    }
    engine.SetAdditiveBlending();
    // Stage 0 multiplies its texture by the vertex colour, in colour and alpha alike.
    device->SetStageOp(0, StageOp::Color, TextureOp::Modulate);
    device->SetStageArg(0, StageArg::Color1, TextureArg::Texture);
    device->SetStageArg(0, StageArg::Color2, TextureArg::Diffuse);
    device->SetStageOp(0, StageOp::Alpha, TextureOp::Modulate);
    device->SetStageArg(0, StageArg::Alpha1, TextureArg::Texture);
    device->SetStageArg(0, StageArg::Alpha2, TextureArg::Diffuse);
    for (platform::SamplerState which :
         {platform::SamplerState::MinFilter, platform::SamplerState::MagFilter,
          platform::SamplerState::MipFilter})
    {
        device->SetSamplerFilter(1, which, platform::TextureFilter::Linear);
    }
    const platform::TextureAddress address = addressing == Addressing::MIRROR
                                                 ? platform::TextureAddress::Mirror
                                                 : platform::TextureAddress::Clamp;
    device->SetSamplerAddress(1, address, address);
    // The arguments set below are the same in both cases; only the operation picks between the
    // texture of stage 1 and the result of stage 0. With STAGE1_TEXTURE the vertex colour's red,
    // green and blue therefore drop out, and only its alpha still counts.
    if (colour == Colour::STAGE1_TEXTURE)
    {
        device->SetStageOp(1, StageOp::Color, TextureOp::SelectArg1);
    }
    else
    {
        device->SetStageOp(1, StageOp::Color, TextureOp::SelectArg2);
    }
    device->SetStageArg(1, StageArg::Color1, TextureArg::Texture);
    device->SetStageArg(1, StageArg::Color2, TextureArg::Current);
    // The alphas multiply: 0.5 from stage 0 and 0.5 from stage 1 leave 0.25.
    device->SetStageOp(1, StageOp::Alpha, TextureOp::Modulate);
    device->SetStageArg(1, StageArg::Alpha1, TextureArg::Texture);
    device->SetStageArg(1, StageArg::Alpha2, TextureArg::Current);
    // Makes stage 1 read u2 and v2; End points it back at the first pair.
    device->SetStageTexCoordIndex(1, 1);
    device->SetVertexFormat(platform::VertexFormat::Textured2);
}

// Additive blending and the sampler settings of stage 1 stay as Begin left them, so later drawing
// can't count on the earlier ones.
void GUI_TwoTextureQuad::End()
{
    D3DEngine& engine = GetD3DEngine();
    platform::GfxDevice* device = engine.Device();
    if (device == nullptr)
    {
        return;
    }
    device->SetVertexFormat(platform::VertexFormat::Textured);
    device->SetTexture(1, nullptr);
    device->SetStageOp(1, StageOp::Color, TextureOp::Disable);
    device->SetStageOp(1, StageOp::Alpha, TextureOp::Disable);
    device->SetStageTexCoordIndex(1, 0);
    engine.SetTexture(nullptr);
}

void GUI_TwoTextureQuad::Draw(const CLoadedTexture* stage0, const CLoadedTexture* stage1) const
{
    // Four vertices in strip order make two triangles, 0-1-2 and 1-2-3.
    Send(stage0, stage1, platform::PrimitiveType::TriangleStrip, 2, vertices.data());
}

void GUI_TwoTextureQuad::DrawTriangles(const CLoadedTexture* stage0, const CLoadedTexture* stage1,
                                       const GVertex2* vertices, int triangles)
{
    // A list shares no vertices between triangles, so each quad takes two triangles and six
    // vertices: 10 quads mean 20 triangles and 60 vertices.
    Send(stage0, stage1, platform::PrimitiveType::TriangleList, triangles, vertices);
}
