/*
 * Draws half of a ring gauge around a player's world and shows a tooltip when the mouse rests on
 * it. PlaceSprites works out fade, size and value from the map's zoom and lays out the two
 * sprites; Draw and the hover test then read what it left. Draw therefore places first, tests the
 * mouse against that place, and places again in the brighter colour if it is hit. The tooltip's
 * delay is counted in Update, its drawing done in Draw.
 */
#include "campaignui/GUI_PlanetIndicator.h"

#include <algorithm>
#include <cmath>

#include "campaign/SIM_CampaignAIManager.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignTerritory.h"
#include "campaignui/GUI_CampaignMap.h"
#include "campaignui/GUI_Encounter.h"
#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "gui/CInput.h"
#include "gui/GUI_Tooltip.h"

GUI_PlanetIndicator::GUI_PlanetIndicator(GUI_Encounter* window, int gaugeKind, int gaugeStyle)
    : owner(window), kind(gaugeKind), style(gaugeStyle),
      tooltip(std::make_unique<GUI_Tooltip>("", kTooltipDelay))
{
    VLT_ASSERT(owner != nullptr && owner->world != nullptr);
    // A null owner leaves world null, and the methods that read world test for that.
    world = owner != nullptr ? owner->world : nullptr;
    swallowsClicks = false;
    takesMouse = false;
    const int h = ScreenSize().height;
    // The two cases meet at height 852, where both give 512; a height of 768 gives 428.
    const float closeUp = static_cast<float>(h < 852 ? h - 340 : 512);
    const float iconSize = world != nullptr ? world->mapIconSize : 0.0f;
    // The zoom at which the icon measures closeUp pixels: 512 with an icon size of 25 gives 20.48.
    // The test also keeps a size of 0 out of the division.
    scale = iconSize > 0.0f ? closeUp / iconSize : closeUp;
    const char* texture = style == kPlanetGauge ? "planet_indicator.dds" : "map_indicator.dds";
    background.SetTexture(texture);
    fill.SetTexture(texture);
    RefreshTooltip();
}

GUI_PlanetIndicator::~GUI_PlanetIndicator() = default;

float GUI_PlanetIndicator::Value() const
{
    if (world == nullptr)
        return 0.0f;
    float v = 0.0f;
    if (kind == kThreat)
        v = world->aiManager != nullptr ? world->aiManager->threat.value : 0.0f;
    else
        v = world->loyalty.value;
    // The clamp matters beyond the display: PlaceSprites uses the value as a share of the height
    // and as a texture coordinate, and both must stay within 0..1.
    return std::clamp(v, 0.0f, 1.0f);
}

void GUI_PlanetIndicator::RefreshTooltip()
{
    const char* key =
        kind == kThreat ? "PLANET_INDICATOR_THREAT_TOOLTIP" : "PLANET_INDICATOR_LOYALTY_TOOLTIP";
    tooltip->lines.clear();
    tooltip->laidOut = false;
    // The percentage is fixed as text here, so a later change of the value shows only after
    // another call.
    tooltip->AddLine(FormatText("%s (%.0f%%)", GetString(key).c_str(), Value() * 100.0f));
}

uint32_t GUI_PlanetIndicator::GetColour(bool hovered) const
{
    const uint32_t strong = hovered ? 240u : 200u;
    const uint32_t weak = hovered ? 72u : 32u;
    // A hovered threat planet gauge at full fade gives alpha 250, red 240, green 72 and blue 72,
    // or 0xFAF04848. The map gauge halves the alpha, 220 becoming 110.
    uint32_t alpha = static_cast<uint32_t>(fade * (hovered ? 250.0f : 220.0f));
    if (style == kMapGauge)
        alpha /= 2;
    const uint32_t red = kind == kThreat ? strong : weak;
    const uint32_t green = kind == kThreat ? weak : strong;
    return (alpha << 24) | (red << 16) | (green << 8) | weak;
}

bool GUI_PlanetIndicator::PlaceSprites(bool hovered)
{
    const GUI_CampaignMap* map = GUI_CampaignMap::Live();
    if (world == nullptr || owner == nullptr || map == nullptr ||
        world->territory != TERRITORY_PLAYER)
        return false;
    const float z = map->zoom;
    // With a scale of 20 this is 0 at zoom 10, 0.5 at 15 and 1 from 20 on. The planet gauge takes
    // it as its fade and the map gauge takes the remainder, which makes the crossfade.
    const float closeness = std::clamp((z - (scale - 10.0f)) / 10.0f, 0.0f, 1.0f);
    if (style == kPlanetGauge)
    {
        if (z < scale - 10.0f)
            return false;
        fade = closeness;
        size = static_cast<float>(owner->height) * 1.3f;
    }
    else
    {
        fade = 1.0f - closeness;
        // An unlit gauge is capped, not set, so one that has already faded below 0.4 does not grow
        // brighter.
        if (!lit)
            fade = std::min(fade, 0.4f);
        size = world->mapIconSize * 2.0f * z;
    }
    const float s = size;
    // Each half is s / 2 wide, so a centre s / 4 to the side puts its inner edge on the world's
    // centre.
    const float cx = owner->GetCentreX() + (kind == kThreat ? -s / 4.0f : s / 4.0f);
    const float cy = owner->GetCentreY();
    background.width = s / 2.0f;
    background.height = s;
    // The loyalty gauge is the threat gauge mirrored.
    if (kind == kThreat)
        background.SetTextureCoords(0.0f, 0.0f, 0.5f, 1.0f);
    else
        background.SetTextureCoords(0.5f, 0.0f, 0.0f, 1.0f);
    background.SetPosition(cx, cy);
    // The test needs the size and position set above. Leaving here keeps the value of the last
    // placing that was on screen.
    if (!background.IsOnScreen())
        return false;
    value = Value();
    fill.width = s / 2.0f;
    // The picture is cut by the same share as the quad, so it is revealed and not squashed. A
    // value of 0.25 with s at 400 gives a fill 100 high showing the lowest quarter, centred 150
    // below the middle so that its foot stays at 200.
    fill.height = value * s;
    if (kind == kThreat)
        fill.SetTextureCoords(0.5f, 1.0f - value, 1.0f, 1.0f);
    else
        fill.SetTextureCoords(1.0f, 1.0f - value, 0.5f, 1.0f);
    fill.SetPosition(cx, cy + s / 2.0f - fill.height / 2.0f);
    // The halves meet on the world's centre line exactly: placed from their own centres their
    // edges could round past it, and the column both then covered drew brighter.
    const float middle = owner->GetCentreX();
    for (CTexturedSprite* sprite : {&background, &fill})
    {
        const size_t inner = kind == kThreat ? 1 : 0; // the corners on the centre line
        // Corners 1 and 3 are the right edge and 0 and 2 the left. This must follow SetPosition
        // and the sizes, as it adjusts the finished quad.
        sprite->vertices[inner].x = sprite->vertices[inner + 2].x = middle;
    }
    const uint32_t colour = GetColour(hovered);
    for (CTexturedSprite* sprite : {&background, &fill})
        sprite->SetColor(static_cast<int>(colour >> 24), static_cast<int>((colour >> 16) & 0xFF),
                         static_cast<int>((colour >> 8) & 0xFF), static_cast<int>(colour & 0xFF));
    return true;
}

bool GUI_PlanetIndicator::IsMouseOverGauge() const
{
    // The size stays 0 until the first successful placing, so nothing can be hit before that.
    if (owner == nullptr || size <= 0.0f)
        return false;
    const float mx = GetInput().MouseX();
    const float my = GetInput().MouseY();
    const float w = size / 2.0f;
    const float centreX = owner->GetCentreX();
    const float centreY = owner->GetCentreY();
    const float left = kind == kThreat ? centreX - w : centreX;
    const float right = left + w;
    if (mx < left || mx >= right || my < centreY - size / 2.0f || my >= centreY + size / 2.0f)
        return false;
    // Counts only the part of the half nearest its outer edge. With size 400 the half is 200 wide
    // and the planet gauge reacts within about 110 pixels of that edge, so the ring's ends near
    // the centre line do not.
    const float band = w * (style == kPlanetGauge ? 281.0f : 397.0f) / 512.0f;
    const float fromOuterEdge = kind == kThreat ? mx - left : right - mx;
    if (fromOuterEdge > band)
        return false;
    // The second condition is the ring itself: for a planet gauge of size 400, a distance from the
    // centre between about 173 and 200.
    const float inner = w * (style == kPlanetGauge ? kPlanetGaugeInner : kMapGaugeInner);
    const float d = std::hypot(mx - centreX, my - centreY);
    return d > inner && d < w;
}

void GUI_PlanetIndicator::Update()
{
    if (!visible || world == nullptr || world->territory != TERRITORY_PLAYER)
        return;
    // While something else has the mouse the tooltip's delay is not advanced.
    if (!GetInput().mouseTaken && IsMouseOverGauge())
        tooltip->CheckDelay();
}

void GUI_PlanetIndicator::Draw()
{
    if (!visible)
        return;
    // A first pass finds the gauge's place, the second colours it for the hover.
    if (!PlaceSprites(false))
        return;
    if (IsMouseOverGauge())
        PlaceSprites(true);
    // Additive blending holds for both sprites and must be switched back below, or whatever is
    // drawn next would inherit it.
    GetD3DEngine().SetAdditiveBlending();
    // Only the ring of the pictures shows: the rest of the quads is left out.
    const float radius = size / 2.0f;
    const float inner = radius * (style == kPlanetGauge ? kPlanetGaugeInner : kMapGaugeInner);
    const float centreX = owner->GetCentreX();
    const float centreY = owner->GetCentreY();
    for (CTexturedSprite* sprite : {&background, &fill})
    {
        // At value 0 the fill has no height, so there is nothing to draw.
        if (sprite == &fill && value <= 0.0f)
            continue;
        const platform::GfxTexture* picture =
            sprite->texture != nullptr ? sprite->texture->texture : nullptr;
        // The picture's width is a divisor below, so a missing or zero-width picture takes the
        // plain drawing instead. A radius of 200 with a picture 512 wide gives a ratio of 0.78.
        if (picture != nullptr && picture->Width() > 0)
            sprite->DrawInRing(centreX, centreY, inner, radius,
                               radius / (static_cast<float>(picture->Width()) / 2.0f));
        else
            sprite->Draw();
    }
    GetD3DEngine().SetNormalBlending();
    tooltip->Draw();
}
