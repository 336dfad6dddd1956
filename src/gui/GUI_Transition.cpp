/*
 * Hides a change of game mode behind a picture of the old screen that is wiped away over the new
 * one. Begin has the current mode render, copies the result into the texture rt_transition and
 * arms the wipe. Each later Draw turns elapsed time into a progress p, rebuilds the geometry for
 * the current style and draws it. Both builders rely on the scale from ComputeScreenScale, so that
 * must be up to date before either runs.
 */
#include "gui/GUI_Transition.h"

#include "engine/CLoadedTexture.h"
#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/ScreenSize.h"
#include "gui/GUI_GameModeBase.h"
#include "gui/GUI_OptionValues.h"
#include "gui/GameNavigation.h"

#include <cmath>

namespace
{
constexpr const char* kTransitionSource = "..\\src\\GUI_Transition";

bool TransitionsEnabled()
{
    return OptionValues()->GetVariable("TRANSITIONS") > 0.0f;
}
} // namespace

GUI_Transition::GUI_Transition()
{
    mask = FindOrLoadTexture("circular_wipe.dds");
}

// uMax and vMax are the share of the render target that the screen fills: a 1024 wide screen in a
// 2048 wide target gives uMax 0.5. A target size of zero falls back to 1.
void GUI_Transition::ComputeScreenScale()
{
    const D3DEngine& engine = GetD3DEngine();
    const int width = ScreenSize().width;
    const int height = ScreenSize().height;
    uMax = engine.GameRenderTargetWidth() > 0
               ? static_cast<float>(width) / static_cast<float>(engine.GameRenderTargetWidth())
               : 1.0f;
    vMax = engine.GameRenderTargetHeight() > 0
               ? static_cast<float>(height) / static_cast<float>(engine.GameRenderTargetHeight())
               : 1.0f;
    const float halfWidth = static_cast<float>(width / 2);
    const float halfHeight = static_cast<float>(height / 2);
    // Distance from the centre to a corner: for 1024 by 768 the sides are 512 and 384, which gives
    // 640.
    halfDiagonal = std::sqrt(halfWidth * halfWidth + halfHeight * halfHeight);
}

void GUI_Transition::Begin()
{
    ComputeScreenScale();
    D3DEngine& engine = GetD3DEngine();
    if (!engine.SceneOpen())
    {
        engine.BeginScene();
    }
    // The mode has to render before the capture, which copies only what has been drawn by then.
    if (GUI_GameModeBase* mode = Navigation().GetMode())
    {
        mode->Render();
    }
    CaptureScreen();
    engine.EndScene();
    Arm();
}

void GUI_Transition::Arm()
{
    if (!TransitionsEnabled())
    {
        return;
    }
    duration = kDuration;
    active = true;
    restartPending = true;
}

void GUI_Transition::CaptureScreen()
{
    if (!TransitionsEnabled())
    {
        return;
    }
    D3DEngine& engine = GetD3DEngine();
    engine.SetNormalBlending();
    platform::GfxDevice* device = engine.Device();
    ReportAssertFailure(device != nullptr, kTransitionSource, 82);
    platform::GfxTexture* target = engine.GetTexture("rt_transition");
    ReportAssertFailure(target != nullptr, kTransitionSource, 87);
    if (!device || !target)
    {
        return;
    }
    const int width = ScreenSize().width;
    const int height = ScreenSize().height;
    const platform::PixelRect rect{0, 0, width, height};
    // Source and target use the same rectangle, so the picture lands unscaled in the top left of
    // the texture. That is why texture coordinates run only up to uMax and vMax.
    platform::GfxResult copied = device->StretchRect(nullptr, rect, *target, rect, true);
    if (copied != platform::GfxResult::Ok)
    {
        engine.LogError("Failed copying transition buffer", copied);
    }
    platform::GfxResult reset = device->SetRenderTarget(nullptr);
    if (reset != platform::GfxResult::Ok)
    {
        engine.LogError("Failed to set render target", reset);
    }
    platform::GfxResult cleared = device->Clear(0xFF000000);
    if (cleared != platform::GfxResult::Ok)
    {
        engine.LogError("ClearScreen()", cleared);
    }
}

// Maps a screen position to the captured picture: x = 0 gives u = 0 and x = width gives uMax, so
// each piece shows the part of the old screen it lies over. Only the position is shifted by half a
// pixel, which lines texels up with pixels under the Direct3D 9 rules.
GVertex GUI_Transition::Corner(float x, float y, uint32_t colour) const
{
    const float width = static_cast<float>(ScreenSize().width);
    const float height = static_cast<float>(ScreenSize().height);
    GVertex vertex;
    vertex.x = x - 0.5f;
    vertex.y = y - 0.5f;
    vertex.color = colour;
    vertex.u = x * uMax / width;
    vertex.v = y * vMax / height;
    return vertex;
}

void GUI_Transition::BuildDiagonal(float p)
{
    const float width = static_cast<float>(ScreenSize().width);
    const float height = static_cast<float>(ScreenSize().height);
    // e runs from width at p = 0 through 0 at p = 0.5 to -width at p = 1, and the slanted line
    // goes from (e + width, 0) to (e, height). At the start leftRect covers the screen, halfway
    // the triangle covers its upper left half, and at the end both lie off the left edge.
    const float e = (1.0f - 2.0f * p) * width;
    leftRect = {Corner(0, 0), Corner(e, 0), Corner(0, height), Corner(e, height)};
    triangle = {Corner(e, 0), Corner(e + width, 0), Corner(e, height)};
    // The second colour is the default white with zero alpha, so the strip fades from opaque at
    // the line to clear kFadeWidth pixels to its right.
    fadeStrip = {Corner(e + width, 0), Corner(e + width + kFadeWidth, 0, 0x00FFFFFF),
                 Corner(e, height), Corner(e + kFadeWidth, height, 0x00FFFFFF)};
}

void GUI_Transition::BuildCircular(float p)
{
    const float width = static_cast<float>(ScreenSize().width);
    const float height = static_cast<float>(ScreenSize().height);
    const float centreX = static_cast<float>(ScreenSize().width / 2);
    const float centreY = static_cast<float>(ScreenSize().height / 2);
    // Half the side of the square. At p = 1 it equals half the diagonal, so a circle inscribed in
    // the square passes through the screen corners. On 1024 by 768 at p = 0.5, b is 320 and the
    // square spans x 192 to 832 and y 64 to 704.
    const float b = halfDiagonal * p;
    const float top = centreY - b;
    const float bottom = centreY + b;
    const float left = centreX - b;
    const float right = centreX + b;
    auto quad = [this](float x1, float y1, float x2, float y2) {
        return std::array<GVertex, 4>{Corner(x1, y1), Corner(x2, y1), Corner(x1, y2),
                                      Corner(x2, y2)};
    };
    // The side strips are only as tall as the square, so no strip overlaps another. Once an edge
    // of the square has passed the edge of the screen, the strip on that side lies wholly off
    // screen.
    borderStrips[0] = quad(0, 0, width, top);
    borderStrips[1] = quad(0, bottom, width, height);
    borderStrips[2] = quad(0, top, left, bottom);
    borderStrips[3] = quad(right, top, width, bottom);

    const std::array<GVertex, 4> square = quad(left, top, right, bottom);
    for (size_t i = 0; i < 4; ++i)
    {
        GVertex2& vertex = maskSquare[i];
        vertex.x = square[i].x;
        vertex.y = square[i].y;
        vertex.color = square[i].color;
        vertex.u = square[i].u;
        vertex.v = square[i].v;
        // Corners come as top left, top right, bottom left, bottom right, so the whole mask is
        // stretched over the square at every size.
        vertex.u2 = (i == 1 || i == 3) ? 1.0f : 0.0f;
        vertex.v2 = (i >= 2) ? 1.0f : 0.0f;
    }
}

void GUI_Transition::Draw()
{
    if (!active)
    {
        return;
    }
    // Starting the timer here and not in Arm keeps the time between arming and the first frame out
    // of the wipe.
    if (restartPending)
    {
        timer.Start();
        restartPending = false;
    }
    timer.Update();
    float p = static_cast<float>(timer.accumulatedTime) / duration;
    if (p < 0.0f)
    {
        p = 0.0f;
    }
    if (p >= 1.0f)
    {
        // The frame that ends the wipe draws nothing. Style 1 goes back to 0 whatever alternate
        // says, while style 0 moves on to 1 only if alternate is set.
        active = false;
        if (style == 1)
        {
            style = 0;
        }
        else if (alternate)
        {
            style = 1;
        }
        return;
    }
    GetD3DEngine().SetNormalBlending();
    if (style == 0)
    {
        BuildDiagonal(p);
        DrawDiagonal();
    }
    else
    {
        BuildCircular(p);
        DrawCircular();
    }
}

void GUI_Transition::DrawDiagonal()
{
    D3DEngine& engine = GetD3DEngine();
    platform::GfxDevice* device = engine.Device();
    if (!device)
    {
        return;
    }
    engine.SetTextureByName("rt_transition");
    device->SetVertexFormat(platform::VertexFormat::Textured);
    device->DrawPrimitiveUP(platform::PrimitiveType::TriangleStrip, 2, leftRect.data(),
                            sizeof(GVertex));
    device->DrawPrimitiveUP(platform::PrimitiveType::TriangleList, 1, triangle.data(),
                            sizeof(GVertex));
    device->DrawPrimitiveUP(platform::PrimitiveType::TriangleStrip, 2, fadeStrip.data(),
                            sizeof(GVertex));
}

void GUI_Transition::DrawCircular()
{
    D3DEngine& engine = GetD3DEngine();
    platform::GfxDevice* device = engine.Device();
    if (!device)
    {
        return;
    }
    using platform::StageArg;
    using platform::StageOp;
    using platform::TextureArg;
    using platform::TextureOp;
    engine.SetTextureByName("rt_transition");
    device->SetVertexFormat(platform::VertexFormat::Textured);
    for (const auto& strip : borderStrips)
    {
        device->DrawPrimitiveUP(platform::PrimitiveType::TriangleStrip, 2, strip.data(),
                                sizeof(GVertex));
    }

    // Colour from the captured screen, alpha from the mask, so the mask's clear middle lets
    // the new screen through.
    device->SetTexture(1, mask ? mask->texture : nullptr);
    device->SetStageTexCoordIndex(1, 1);
    device->SetStageOp(0, StageOp::Color, TextureOp::SelectArg1);
    device->SetStageArg(0, StageArg::Color1, TextureArg::Texture);
    // Stage 1 hands the picture's colour on unchanged. Its colour operation cannot stay disabled,
    // since that would end the chain before the mask's alpha is applied.
    device->SetStageOp(1, StageOp::Color, TextureOp::SelectArg1);
    device->SetStageArg(1, StageArg::Color1, TextureArg::Current);
    device->SetStageOp(1, StageOp::Alpha, TextureOp::SelectArg1);
    device->SetStageArg(1, StageArg::Alpha1, TextureArg::Texture);
    device->SetSamplerFilter(1, platform::SamplerState::MinFilter, platform::TextureFilter::Linear);
    device->SetSamplerFilter(1, platform::SamplerState::MagFilter, platform::TextureFilter::Linear);
    device->SetSamplerFilter(1, platform::SamplerState::MipFilter, platform::TextureFilter::Linear);
    device->SetSamplerAddress(1, platform::TextureAddress::Clamp, platform::TextureAddress::Clamp);
    device->SetVertexFormat(platform::VertexFormat::Textured2);
    device->DrawPrimitiveUP(platform::PrimitiveType::TriangleStrip, 2, maskSquare.data(),
                            sizeof(GVertex2));

    // Stage 1 would otherwise go on applying the mask to whatever is drawn next.
    device->SetStageOp(1, StageOp::Color, TextureOp::Disable);
    device->SetStageOp(1, StageOp::Alpha, TextureOp::Disable);
    device->SetTexture(1, nullptr);
    // Stage 0 goes back to texture times colour: left selecting the texture alone, every
    // filled rectangle drawn after this wipe came out white (text fields, scroll bars, lists).
    device->SetStageOp(0, StageOp::Color, TextureOp::Modulate);
    device->SetStageArg(0, StageArg::Color1, TextureArg::Texture);
    device->SetStageArg(0, StageArg::Color2, TextureArg::Diffuse);
    device->SetVertexFormat(platform::VertexFormat::Textured);
    engine.SetTexture(nullptr);
}

GUI_Transition& GetTransition()
{
    static GUI_Transition transition;
    return transition;
}
