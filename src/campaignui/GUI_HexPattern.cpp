/*
 * Lays the hexagon grid over the campaign map, with Place fitting it to the map's size and zoom.
 * DrawWithBackdrop, when it can, paints backdrop and grid in one pass where they overlap and
 * leaves that rectangle in merged_; Draw then paints only the rest of the grid. It must therefore
 * run before Draw in a frame. When it returns false it has drawn nothing, so the backdrop still
 * needs its own draw and Draw paints the whole grid.
 */
#include "campaignui/GUI_HexPattern.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "campaign/SIM_Campaign.h"
#include "campaignui/GUI_CampaignMap.h"
#include "engine/D3DEngine.h"
#include "engine/GVertex.h"
#include "platform/GfxDevice.h"

GUI_HexPattern::GUI_HexPattern()
{
    takesMouse = false;
    swallowsClicks = false;
    frontOnClick = false;
    sprite.SetTexture("hexpattern.dds");
    sprite.SetColor(kAlpha, 190, 190, 255);
}

bool GUI_HexPattern::Shown(float zoom)
{
    // f rises from 0 at zoom 4 to 1 at zoom 12 and only decides whether the grid shows: at 8 it is
    // 0.5 and the grid is drawn, from 12 on nothing is left and it is not. Place keeps the full
    // kAlpha.
    const float f = std::clamp((zoom - 4.0f) * 0.125f, 0.0f, 1.0f);
    return kAlpha - static_cast<int>(kAlpha * f) > 0;
}

bool GUI_HexPattern::Place()
{
    const GUI_CampaignMap* map = GUI_CampaignMap::Live();
    if (map == nullptr || map->campaign == nullptr || !Shown(map->zoom))
        return false;
    const float mapWidth = map->campaign->mapSizeX;
    const float mapHeight = map->campaign->mapSizeY;
    sprite.width = map->zoom * mapWidth;
    sprite.height = map->zoom * mapHeight;
    // Coordinates above 1 repeat the texture: a map three times kRepeat wide gets u up to 3, so
    // the pattern keeps its size in map units at any zoom.
    sprite.SetTextureCoords(0.0f, 0.0f, mapWidth / kRepeat, mapHeight / kRepeat);
    sprite.SetColor(kAlpha, 190, 190, 255);
    sprite.SetPosition(GUI_CampaignMap::MapToScreenX(mapWidth / 2.0f),
                       GUI_CampaignMap::MapToScreenY(mapHeight / 2.0f));
    return true;
}

void GUI_HexPattern::Draw()
{
    // Taken and cleared before any return, so a rectangle from this frame cannot blank out part of
    // the grid in a later one.
    const std::optional<GUIRect> merged = merged_;
    merged_.reset();
    if (!Place())
        return;
    platform::GfxDevice* device = GetD3DEngine().Device();
    if (device == nullptr)
        return;
    // The repeat needs wrapping; clamping is put back at the end for the draws that follow.
    device->SetSamplerAddress(0, platform::TextureAddress::Wrap, platform::TextureAddress::Wrap);
    // Where the backdrop's pass drew the grid already, it is left out.
    const std::vector<platform::PixelRect> before = device->Occluders().Rects();
    if (merged)
    {
        std::vector<platform::PixelRect> rects = before;
        rects.push_back({merged->left, merged->top, merged->right, merged->bottom});
        device->SetOccluders(std::move(rects));
    }
    sprite.Draw();
    if (merged)
        device->SetOccluders(before);
    device->SetSamplerAddress(0, platform::TextureAddress::Clamp, platform::TextureAddress::Clamp);
}

bool GUI_HexPattern::DrawWithBackdrop(CTexturedSprite& backdrop)
{
    merged_.reset();
    platform::GfxDevice* device = GetD3DEngine().Device();
    const platform::GfxTexture* grid =
        sprite.texture != nullptr ? sprite.texture->texture : nullptr;
    const platform::GfxTexture* picture =
        backdrop.texture != nullptr ? backdrop.texture->texture : nullptr;
    // One pass matches two separate draws only if the backdrop hides what lies under it: an opaque
    // texture, full vertex alpha, no rotation and ordinary alpha blending. Place comes last, so
    // the sprite is fitted only when the rest holds.
    if (device == nullptr || !device->LayerShortcuts() || grid == nullptr || picture == nullptr ||
        !picture->IsOpaque() || (backdrop.vertices[0].color >> 24) != 0xFF ||
        backdrop.angle != 0.0f || device->SourceBlend() != platform::BlendFactor::SrcAlpha ||
        device->DestinationBlend() != platform::BlendFactor::InvSrcAlpha || !Place())
        return false;
    // Both quads are upright: where they overlap, in whole pixels, goes in one pass.
    const auto& b = backdrop.vertices;
    const auto& g = sprite.vertices;
    // Vertex 0 is the top left corner and 3 the bottom right. Rounding inward keeps to pixels
    // inside both quads: left edges 10.2 and 8 give 11, right edges 99.7 and 120 give 99.
    const GUIRect both{static_cast<int>(std::ceil(std::max(b[0].x, g[0].x))),
                       static_cast<int>(std::ceil(std::max(b[0].y, g[0].y))),
                       static_cast<int>(std::floor(std::min(b[3].x, g[3].x))),
                       static_cast<int>(std::floor(std::min(b[3].y, g[3].y)))};
    if (both.right <= both.left || both.bottom <= both.top)
        return false;
    // The backdrop elsewhere.
    const std::vector<platform::PixelRect> before = device->Occluders().Rects();
    // The overlap is masked while the backdrop draws, then the old list returns so that the joint
    // pass can fill it.
    std::vector<platform::PixelRect> rects = before;
    rects.push_back({both.left, both.top, both.right, both.bottom});
    device->SetOccluders(std::move(rects));
    backdrop.Draw();
    device->SetOccluders(before);

    // Stage 0 the grid as its own draw makes it (texture times colour, wrapped); stage 1 the
    // backdrop, with the grid laid over it by the grid's alpha.
    const auto along = [](const std::array<GVertex, 4>& quad, float x, float y)
    {
        // Linear steps along the quad's edges: for x from 100 to 300, x 150 gives 0.25, and u from
        // 0 to 2 becomes 0.5. The overlap is not empty, so neither divisor is zero.
        const float fx = (x - quad[0].x) / (quad[1].x - quad[0].x);
        const float fy = (y - quad[0].y) / (quad[2].y - quad[0].y);
        return std::pair{quad[0].u + (quad[1].u - quad[0].u) * fx,
                         quad[0].v + (quad[2].v - quad[0].v) * fy};
    };
    GVertex2 corners[4];
    for (int k = 0; k < 4; ++k)
    {
        // Bit 0 of k picks right, bit 1 bottom, giving top left, top right, bottom left, bottom
        // right, the order a two-triangle strip needs.
        const float x = static_cast<float>((k & 1) != 0 ? both.right : both.left);
        const float y = static_cast<float>((k & 2) != 0 ? both.bottom : both.top);
        const auto [gu, gv] = along(g, x, y);
        const auto [bu, bv] = along(b, x, y);
        corners[k].x = x;
        corners[k].y = y;
        corners[k].color = g[0].color;
        corners[k].u = gu;
        corners[k].v = gv;
        corners[k].u2 = bu;
        corners[k].v2 = bv;
    }
    using platform::StageArg;
    using platform::StageOp;
    using platform::TextureArg;
    using platform::TextureOp;
    CLoadedTexture::Bind(sprite.texture);
    device->SetTexture(1, backdrop.texture->texture);
    device->SetSamplerAddress(0, platform::TextureAddress::Wrap, platform::TextureAddress::Wrap);
    device->SetSamplerAddress(1, platform::TextureAddress::Clamp, platform::TextureAddress::Clamp);
    for (platform::SamplerState which :
         {platform::SamplerState::MinFilter, platform::SamplerState::MagFilter,
          platform::SamplerState::MipFilter})
        device->SetSamplerFilter(1, which, platform::TextureFilter::Linear);
    // Stage 1 reads the second coordinate pair, u2 and v2, which holds the backdrop's place.
    device->SetStageTexCoordIndex(1, 1);
    // The result is grid times alpha plus backdrop times the remainder: a grid alpha of 0.25
    // leaves three quarters of the backdrop.
    device->SetStageOp(1, StageOp::Color, TextureOp::BlendCurrentAlpha);
    device->SetStageArg(1, StageArg::Color1, TextureArg::Current);
    device->SetStageArg(1, StageArg::Color2, TextureArg::Texture);
    // Alpha comes from the opaque backdrop, so the blend into the frame does not thin the mixed
    // colour a second time.
    device->SetStageOp(1, StageOp::Alpha, TextureOp::SelectArg1);
    device->SetStageArg(1, StageArg::Alpha1, TextureArg::Texture);
    device->SetVertexFormat(platform::VertexFormat::Textured2);
    device->DrawPrimitiveUP(platform::PrimitiveType::TriangleStrip, 2, corners, sizeof(GVertex2));
    // Later draws use one texture and the plain vertex format, so the second stage must not stay
    // on.
    GetD3DEngine().SetPlainStages();
    device->SetVertexFormat(platform::VertexFormat::Textured);
    device->SetSamplerAddress(0, platform::TextureAddress::Clamp, platform::TextureAddress::Clamp);
    // Set only once the pass is drawn, as Draw leaves the grid out of this rectangle.
    merged_ = both;
    return true;
}
