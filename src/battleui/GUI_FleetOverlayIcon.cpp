/*
 * Shows one ship or squadron in the fleet strip and reacts to the mouse. The ship is held by
 * handle and looked up through the battle at each use, so its deletion leaves an icon with an
 * empty health bar instead of a dangling pointer. Update refreshes the tooltip under the mouse,
 * while the overlay calls AddHealthBars for its shown icons first and DrawPicture after flushing
 * the batch.
 */
#include "battleui/GUI_FleetOverlayIcon.h"

#include <algorithm>

#include "app/APP_UsageMetrics.h"
#include "battle/SIM_Battle.h"
#include "battle/SIM_FighterSquadron.h"
#include "battleui/GUI_ShipInspector.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "engine/GVertexBuffer.h"
#include "engine/TextFunctions.h"
#include "gui/CInput.h"
#include "gui/GUI_CursorSet.h"
#include "gui/GUI_Tooltip.h"
#include "render/GUI_Map.h"

GUI_FleetOverlayIcon::GUI_FleetOverlayIcon(SIM_Battle& battle, SIM_Ship* shown,
                                           SIM_FighterSquadron* shownSquadron)
    : squadron(shownSquadron), battle_(battle)
{
    // Without a ship the name stays empty and the picture has no texture, which DrawPicture checks
    // for.
    if (shown != nullptr)
    {
        ship = shown->GetHandle();
        name = shown->name;
        if (shown->design != nullptr && shown->design->hull != nullptr)
        {
            picture.SetTexture(shown->design->hull->GetSprite());
        }
    }
    picture.width = 24.0f;
    picture.height = 24.0f;
    picture.SetColor(0x80, 0xFF, 0xFF, 0xFF);
    // Only the width is fixed here; height, texture part and alpha depend on the health and are
    // set in AddHealthBars.
    for (BaseSprite* bar : {&healthSprite, &damageSprite})
    {
        bar->width = kBarWidth;
    }
    healthSprite.SetColor(0, 0x20, 0xFF, 0x20);
    damageSprite.SetColor(0, 0xFF, 0x20, 0x20);
    tooltip = std::make_unique<GUI_Tooltip>(name, 20);
}

GUI_FleetOverlayIcon::~GUI_FleetOverlayIcon() = default;

SIM_Ship* GUI_FleetOverlayIcon::GetShip() const
{
    return battle_.GetShip(ship);
}

// A deleted ship counts as 0, so its bar turns fully red, whereas an empty squadron has no value
// at all. The early return also avoids dividing by zero.
std::optional<float> GUI_FleetOverlayIcon::Health() const
{
    if (squadron != nullptr)
    {
        if (squadron->ships.empty())
        {
            return std::nullopt;
        }
        float total = 0.0f;
        for (const SIM_Ship* fighter : squadron->ships)
        {
            // Clamped per fighter, so a value out of range can't distort the average: 1.0, 0.5 and
            // 0 give 0.5.
            total += std::clamp(fighter->integrity, 0.0f, 1.0f);
        }
        return total / static_cast<float>(squadron->ships.size());
    }
    const SIM_Ship* shown = GetShip();
    return shown != nullptr ? std::clamp(shown->integrity, 0.0f, 1.0f) : 0.0f;
}

// Adds up to two quads to the global batch and leaves the flush to the caller.
void GUI_FleetOverlayIcon::AddHealthBars(bool highlighted)
{
    const std::optional<float> health = Health();
    if (health.has_value())
    {
        const float h = *health;
        const int alpha = highlighted ? 0x80 : 0x40;
        const float cx = static_cast<float>(rect.left + rect.right) / 2.0f;
        const float cy = static_cast<float>(rect.top + rect.bottom) / 2.0f;
        GVertexBuffer& batch = GlobalVertexBuffer();
        // Green from the bottom for what is left, red from the top for what is lost; the
        // bar picture is shared between the two, split where the health is.
        if (h > 0.0f)
        {
            // kBarWidth serves as the full height too, the bar being square. At health 0.75 green
            // is 21 high, from cy - 7 to cy + 14, and red is 7 high, from cy - 14 to cy - 7. The
            // texture is split at the matching place, v = 0.125, so the two parts join without a
            // seam.
            healthSprite.height = kBarWidth * h;
            healthSprite.SetTextureCoords(0.0f, 0.5f - 0.5f * h, 0.5f, 0.5f);
            healthSprite.SetColor(alpha, 0x20, 0xFF, 0x20);
            healthSprite.SetPosition(cx, cy + 14.0f - healthSprite.height / 2.0f);
            batch.AddVertices(healthSprite.vertices.data(), 4);
        }
        // At full health the red part would have no height, so it is left out, as green is at 0.
        if (h < 1.0f)
        {
            damageSprite.height = kBarWidth * (1.0f - h);
            damageSprite.SetTextureCoords(0.0f, 0.0f, 0.5f, 0.5f - 0.5f * h);
            damageSprite.SetColor(alpha, 0xFF, 0x20, 0x20);
            damageSprite.SetPosition(cx, cy - 14.0f + damageSprite.height / 2.0f);
            batch.AddVertices(damageSprite.vertices.data(), 4);
        }
    }
    tooltip->Draw();
}

void GUI_FleetOverlayIcon::DrawPicture()
{
    if (picture.texture == nullptr)
    {
        return;
    }
    // Read from the rectangle at each draw, because the overlay's Layout moves the icon when it
    // scrolls.
    picture.SetPosition(static_cast<float>(rect.left + rect.right) / 2.0f,
                        static_cast<float>(rect.top + rect.bottom) / 2.0f);
    picture.Draw();
}

void GUI_FleetOverlayIcon::Update()
{
    CInput& input = GetInput();
    if (visible && !input.mouseTaken && IsInside(input.MouseX(), input.MouseY()))
    {
        // The name was copied at creation, so it is still there after the ship has gone. Health
        // 0.75 reads as "[75%]", and an empty squadron as "[0%]".
        const std::string text = FormatText("%s [%.0f%%]", name.c_str(),
                                            static_cast<double>(Health().value_or(0.0f) * 100.0f));
        // The tooltip is marked for a new layout when the text differs, not on each frame the
        // mouse rests here.
        if (tooltip->lines.size() != 1 || tooltip->lines.front() != text)
        {
            tooltip->lines = {text};
            tooltip->laidOut = false;
        }
        tooltip->CheckDelay();
        SetHandCursor();
    }
    GUI_WindowBase::Update();
}

bool GUI_FleetOverlayIcon::OnClick(float x, float y)
{
    if (!visible || !IsInside(x, y))
    {
        return false;
    }
    SIM_Ship* shown = GetShip();
    if (shown == nullptr)
    {
        // The click is still used up when the ship is gone, so it isn't offered to whatever lies
        // beneath the icon.
        return true;
    }
    GetBattleMap().CentreOn(shown->x, shown->y);
    GetUsageMetrics().SetFlag("overlayclick", true);
    GUI_ShipInspector::Create(*shown);
    return true;
}
