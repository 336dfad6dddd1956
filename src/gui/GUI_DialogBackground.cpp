/*
 * Paints a dialog's background picture and border, and offers a shortcut for the middle of its
 * client panel. There the background, border, panel and scan lines would be four layers; when the
 * border and panel pictures are flat in their middles, their two blends reduce to one, and a
 * single two-texture draw gives the whole stack. PanelMiddle decides whether and where this can be
 * done, the caller leaves that area out of the ordinary layers, and DrawPanelMiddle then fills it.
 */
#include "gui/GUI_DialogBackground.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/CLoadedTexture.h"
#include "engine/D3DEngine.h"
#include "engine/GUI_BaseElement.h"
#include "engine/GVertex.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_BattleTextures.h"
#include "gui/GUI_Interlace.h"
#include "platform/GfxDevice.h"

namespace
{
// The one colour of a box picture's middle cell and a margin round it (what the stretched
// middle of a nine-slice box samples), read back from the device; nothing when it varies.
struct FlatColour
{
    // Channels run from 0 to 1, and the colour is not multiplied by its alpha.
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    float alpha = 0.0f;
};

std::optional<FlatColour> MeasureFlatMiddle(const platform::GfxTexture& texture)
{
    platform::GfxDevice* device = GetD3DEngine().Device();
    std::vector<uint8_t> rgba;
    // Without a device or a successful read there is no colour, and callers treat that like a
    // picture that varies.
    if (device == nullptr || device->ReadTexture(texture, rgba) != platform::GfxResult::Ok)
        return std::nullopt;
    const int width = texture.Width();
    const int height = texture.Height();
    const auto at = [&](int x, int y)
    { return (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4; };
    // The middle cell is the second quarter; an eighth more each side covers the filtering.
    const size_t first = at(width / 8, height / 8);
    // Every pixel is compared in all four bytes with the first one. A 64-pixel picture is checked
    // from 8 to 39 in each direction, and one differing pixel rejects it.
    for (int y = height / 8; y < height * 5 / 8; ++y)
    {
        for (int x = width / 8; x < width * 5 / 8; ++x)
        {
            if (!std::equal(rgba.begin() + static_cast<std::ptrdiff_t>(at(x, y)),
                            rgba.begin() + static_cast<std::ptrdiff_t>(at(x, y) + 4),
                            rgba.begin() + static_cast<std::ptrdiff_t>(first)))
                return std::nullopt;
        }
    }
    return FlatColour{rgba[first] / 255.0f, rgba[first + 1] / 255.0f, rgba[first + 2] / 255.0f,
                      rgba[first + 3] / 255.0f};
}

// A battle texture slot's flat middle, measured once per texture the slot holds.
std::optional<FlatColour> FlatMiddleOf(int slot)
{
    struct Measured
    {
        // The texture the colour was measured from; a different pointer in the slot causes a new
        // measurement.
        const platform::GfxTexture* texture = nullptr;
        std::optional<FlatColour> colour;
    };
    // Indexed directly by slot, so the slot must be from 0 to kCount - 1.
    static Measured measured[GUI_BattleTextures::kCount];
    const CLoadedTexture* handle = GetBattleTextures().Get(slot);
    const platform::GfxTexture* texture = handle != nullptr ? handle->texture : nullptr;
    if (texture == nullptr)
        return std::nullopt;
    Measured& entry = measured[slot];
    // Reading a texture back is costly, so a failed or varying result is remembered as well and is
    // not tried again while the slot keeps the same texture.
    if (entry.texture != texture)
        entry = {texture, MeasureFlatMiddle(*texture)};
    return entry.colour;
}

// Over the middle: the frame's flat middle and then the panel's, each blended on, make one
// blend towards one colour.
struct CombinedBlend
{
    FlatColour towards;
    // The share of the combined colour in the result; the background keeps the rest.
    float amount = 0.0f;
};

CombinedBlend Combine(const FlatColour& frame, const FlatColour& panel)
{
    // What shows through both layers is the product of what each lets through. With both alphas
    // 0.5 the amount is 0.75, and a frame red of 1 under a panel red of 0 gives 0.25 / 0.75, a
    // third. Over black that ends at 0.25, the same as blending the two in turn.
    const float amount = 1.0f - (1.0f - frame.alpha) * (1.0f - panel.alpha);
    const auto mixed = [&](float first, float second)
    { return (first * frame.alpha * (1.0f - panel.alpha) + second * panel.alpha) / amount; };
    return {FlatColour{mixed(frame.red, panel.red), mixed(frame.green, panel.green),
                       mixed(frame.blue, panel.blue), 1.0f},
            amount};
}

uint32_t Byte(float value)
{
    // Clamps before rounding to the nearest step, so 0.5 becomes 128 and no channel can spill into
    // its neighbour when packed.
    return static_cast<uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}
} // namespace

GUI_DialogBackground::GUI_DialogBackground()
{
    sprite.SetTexture("box_background.jpg");
}

bool GUI_DialogBackground::Draw(const GUI_BaseElement& box)
{
    const float width = static_cast<float>(box.width);
    const float height = static_cast<float>(box.height);
    sprite.width = width;
    sprite.height = height;
    // The divisor is fixed, so a larger box shows more of the picture instead of stretching it: a
    // 512-pixel box spans coordinates 0 to 0.5.
    sprite.SetTextureCoords(0.0f, 0.0f, width / 1024.0f, height / 1024.0f);
    sprite.SetColor(0xFF, 255, 255, 255);
    sprite.SetPosition(static_cast<float>(box.rect.left) + width / 2.0f,
                       static_cast<float>(box.rect.top) + height / 2.0f);
    sprite.Draw();
    const platform::GfxDevice* device = GetD3DEngine().Device();
    // Asked before the border is drawn, because afterwards the device's last draw would be a
    // different one.
    const bool opaque = sprite.texture != nullptr && device != nullptr && device->LastDrawOpaque();
    DrawBox(GUI_BattleTextures::kBorderDepth, 32.0f, 1.0f, true, box.rect.left, box.rect.top,
            box.rect.right, box.rect.bottom);
    return opaque;
}

std::optional<GUIRect> GUI_DialogBackground::PanelMiddle(const GUI_BaseElement& box,
                                                         const GUIRect& client) const
{
    constexpr int kCorner = 32;
    constexpr int kTitleHeight = 42;
    const platform::GfxDevice* device = GetD3DEngine().Device();
    // The shortcut replaces what lies beneath it, so the background must be opaque. Combine's
    // arithmetic also assumes ordinary alpha blending, so any other blend factors rule it out.
    if (device == nullptr || !device->LayerShortcuts() || sprite.texture == nullptr ||
        sprite.texture->texture == nullptr || !sprite.texture->texture->IsOpaque() ||
        device->SourceBlend() != platform::BlendFactor::SrcAlpha ||
        device->DestinationBlend() != platform::BlendFactor::InvSrcAlpha)
        return std::nullopt;
    // The panel's own 32-pixel edges stay with the ordinary drawing. In a box from 100 to 500, a
    // client from 116 to 484 gives a middle from 148 to 452, within the allowed 132 to 468.
    const GUIRect middle{client.left + kCorner, client.top + kCorner, client.right - kCorner,
                         client.bottom - kCorner};
    // Big enough to draw the panel's middle texel for texel or larger, inside the frame's
    // middle and below the title bar.
    if (middle.right - middle.left < kCorner || middle.bottom - middle.top < kCorner ||
        middle.left < box.rect.left + kCorner || middle.right > box.rect.right - kCorner ||
        middle.top < box.rect.top + std::max(kCorner, kTitleHeight) ||
        middle.bottom > box.rect.bottom - kCorner)
        return std::nullopt;
    // DrawPanelMiddle needs these same textures and draws nothing without them. The caller leaves
    // the middle out of the other layers once it is returned, so they are checked before that
    // happens.
    if (!FlatMiddleOf(GUI_BattleTextures::kBorderDepth) ||
        !FlatMiddleOf(GUI_BattleTextures::kDialogClient) ||
        GetBattleTextures().Get(GUI_BattleTextures::kClientInterlace) == nullptr ||
        GetBattleTextures().Get(GUI_BattleTextures::kClientInterlace)->texture == nullptr)
        return std::nullopt;
    return middle;
}

// Builds one quad for each visible scan line strip, carrying the blend amount and line strength in
// the vertex colour, then draws them all in one call. The middle must come from PanelMiddle for
// the same box and client.
void GUI_DialogBackground::DrawPanelMiddle(const GUI_BaseElement& box, const GUIRect& middle,
                                           const GUIRect& client, const GUI_Interlace& interlace)
{
    platform::GfxDevice* device = GetD3DEngine().Device();
    const std::optional<FlatColour> frame = FlatMiddleOf(GUI_BattleTextures::kBorderDepth);
    const std::optional<FlatColour> panel = FlatMiddleOf(GUI_BattleTextures::kDialogClient);
    const CLoadedTexture* lines = GetBattleTextures().Get(GUI_BattleTextures::kClientInterlace);
    if (device == nullptr || !frame || !panel || lines == nullptr || lines->texture == nullptr)
        return;
    const CombinedBlend blend = Combine(*frame, *panel);
    // The scan lines' strips as GUI_Interlace lays them, cut to the middle: the background's
    // coordinates as its picture lies on the box, the lines' as their strip's.
    const float stripLeft = static_cast<float>((client.left + client.right) / 2) -
                            static_cast<float>(client.right - client.left - 4) / 2.0f;
    // The strips are 4 pixels narrower than the client: from 116 to 484 they are 364 wide and
    // start at 118.
    const float stripWidth = static_cast<float>(client.right - client.left - 4);
    const float left = static_cast<float>(middle.left);
    const float right = static_cast<float>(middle.right);
    const auto corner = [&](float x, float y, float stripTop, uint32_t colour)
    {
        GVertex2 v;
        v.x = x;
        v.y = y;
        v.color = colour;
        // Uses the same divisor as Draw, so the picture continues without a seam across the edge
        // of the middle.
        v.u = (x - static_cast<float>(box.rect.left)) / 1024.0f;
        v.v = (y - static_cast<float>(box.rect.top)) / 1024.0f;
        v.u2 = (x - stripLeft) / stripWidth;
        // A full strip of 3 pixels covers 0 to 0.75 of the line picture. Measuring from the uncut
        // strip top makes a strip cut by 1 pixel start at 0.25 instead of being squeezed.
        v.v2 = 0.75f * (y - stripTop) / 3.0f;
        return v;
    };
    std::vector<GVertex2> triangles;
    int strip = 0;
    // The strip number advances for skipped strips too, because the line strength depends on it.
    // With a client top of 146 and a middle top of 178, strips 0 to 9 are skipped and strip 10,
    // from 177.5 to 180.5, is cut to start at 178.
    for (int y = client.top + 3; y < client.bottom - 3; y += 3, ++strip)
    {
        const float stripTop = static_cast<float>(y) - 1.5f;
        const float top = std::max(stripTop, static_cast<float>(middle.top));
        const float bottom = std::min(stripTop + 3.0f, static_cast<float>(middle.bottom));
        if (bottom <= top)
            continue;
        const uint32_t lineAlpha = static_cast<uint32_t>(std::clamp(
            GUI_Interlace::StripAlpha(strip, interlace.highlight, interlace.fade), 0, 255));
        // The alpha byte is the blend amount for stage 0, while the three equal colour bytes scale
        // the lines in stage 1.
        const uint32_t colour =
            Byte(blend.amount) << 24 | lineAlpha << 16 | lineAlpha << 8 | lineAlpha;
        const GVertex2 quad[4] = {
            corner(left, top, stripTop, colour), corner(right, top, stripTop, colour),
            corner(left, bottom, stripTop, colour), corner(right, bottom, stripTop, colour)};
        // Corners 1 and 2 are shared by both triangles, which turn the same way round.
        for (int index : {0, 1, 2, 2, 1, 3})
            triangles.push_back(quad[index]);
    }
    if (triangles.empty())
        return;
    // Stage 0: the background blended towards the combined colour by the diffuse alpha, opaque;
    // stage 1: the scan lines times their strength (the diffuse colour) added.
    using platform::StageArg;
    using platform::StageOp;
    using platform::TextureArg;
    using platform::TextureOp;
    CLoadedTexture::Bind(sprite.texture);
    device->SetTexture(1, lines->texture);
    // The combined colour is the same for every strip, so it goes in as a constant and leaves the
    // vertex colour free.
    device->SetTextureFactor(0xFF000000u | Byte(blend.towards.red) << 16 |
                             Byte(blend.towards.green) << 8 | Byte(blend.towards.blue));
    // This operation weighs the first argument by the diffuse alpha and the second by the
    // remainder, so swapping the two arguments would invert the blend.
    device->SetStageOp(0, StageOp::Color, TextureOp::BlendDiffuseAlpha);
    device->SetStageArg(0, StageArg::Color1, TextureArg::Constant);
    device->SetStageArg(0, StageArg::Color2, TextureArg::Texture);
    // Taking alpha from the opaque background picture keeps the blend amount out of the output
    // alpha, where it would be applied a second time against the screen.
    device->SetStageOp(0, StageOp::Alpha, TextureOp::SelectArg1);
    device->SetStageArg(0, StageArg::Alpha1, TextureArg::Texture);
    // The lines read the second coordinate set; the first belongs to the background.
    device->SetStageTexCoordIndex(1, 1);
    // Computes the first stage's colour plus line texture times diffuse, so Color0 is the term
    // added.
    device->SetStageOp(1, StageOp::Color, TextureOp::MultiplyAdd);
    device->SetStageArg(1, StageArg::Color0, TextureArg::Current);
    device->SetStageArg(1, StageArg::Color1, TextureArg::Texture);
    device->SetStageArg(1, StageArg::Color2, TextureArg::Diffuse);
    device->SetStageOp(1, StageOp::Alpha, TextureOp::Disable);
    device->SetSamplerFilter(1, platform::SamplerState::MinFilter, platform::TextureFilter::Linear);
    device->SetSamplerFilter(1, platform::SamplerState::MagFilter, platform::TextureFilter::Linear);
    device->SetSamplerFilter(1, platform::SamplerState::MipFilter, platform::TextureFilter::Linear);
    device->SetSamplerAddress(1, platform::TextureAddress::Clamp, platform::TextureAddress::Clamp);
    // The format must match GVertex2, which carries two coordinate sets.
    device->SetVertexFormat(platform::VertexFormat::Textured2);
    device->DrawPrimitiveUP(platform::PrimitiveType::TriangleList,
                            static_cast<int>(triangles.size() / 3), triangles.data(),
                            sizeof(GVertex2));
    // Stage operations and the vertex format stay set on the device after this call, so both are
    // put back for the draws that follow.
    GetD3DEngine().SetPlainStages();
    device->SetVertexFormat(platform::VertexFormat::Textured);
}
