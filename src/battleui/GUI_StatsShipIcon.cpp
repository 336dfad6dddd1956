/*
 * Shows one ship as a framed hull picture and passes a click on it to the open details window.
 * Draw works out the hover state afresh each frame from the mouse position, which selects the
 * frame and drives the tooltip. The ship is held by address and not owned, so it must outlive the
 * icon.
 */
#include "battleui/GUI_StatsShipIcon.h"

#include "battle/SIM_Ship.h"
#include "battleui/GUI_ShipStatsDetails.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "engine/ErrorFunctions.h"
#include "gui/CInput.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GUI_Tooltip.h"

GUI_StatsShipIcon::GUI_StatsShipIcon(const SIM_Ship* shown) : ship(shown)
{
    // The failure is reported but construction goes on: without a ship the icon has no hull
    // texture and an empty tooltip.
    ReportAssertFailure(ship != nullptr, "GUI_ShipStatsBrowser", 28);
    frame_.SetTexture("square_box.dds");
    highlightFrame_.SetTexture("square_box_h.dds");
    if (ship != nullptr && ship->design != nullptr && ship->design->hull != nullptr)
    {
        hull_.SetTexture(ship->design->hull->GetSprite());
    }
    tooltip_ = std::make_unique<GUI_Tooltip>(ship != nullptr ? ship->name : std::string(), 30);
}

GUI_StatsShipIcon::~GUI_StatsShipIcon() = default;

bool GUI_StatsShipIcon::OnClick(float x, float y)
{
    if (!IsInside(x, y))
    {
        return false;
    }
    if (GUI_ShipStatsDetails::Live() != nullptr && ship != nullptr)
    {
        GUI_ShipStatsDetails::Live()->SetShip(*ship);
        GetSoundManager().PlaySound("data/sounds/gui_button.ogg", 0, 1.0f, false);
    }
    // A click inside the cell counts as handled even when no details window is open to receive the
    // ship.
    return true;
}

void GUI_StatsShipIcon::Draw()
{
    CInput& input = GetInput();
    const float x = GetCentreX();
    const float y = GetCentreY();
    if (IsInside(input.MouseX(), input.MouseY()))
    {
        highlightFrame_.width = static_cast<float>(width);
        highlightFrame_.height = static_cast<float>(height);
        highlightFrame_.SetPosition(x, y);
        highlightFrame_.Draw();
        tooltip_->CheckDelay();
    }
    else
    {
        frame_.width = static_cast<float>(width - 2);
        frame_.height = static_cast<float>(height - 2);
        frame_.SetPosition(x, y);
        frame_.Draw();
    }
    // Sizes follow the cell: one 64 wide has a plain frame of 62, a highlighted frame of 64 and a
    // hull of 44.
    hull_.width = static_cast<float>(width - 20);
    hull_.height = static_cast<float>(height - 20);
    hull_.SetPosition(x, y);
    hull_.Draw();
    tooltip_->Draw();
}
