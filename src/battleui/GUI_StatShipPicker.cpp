/*
 * Fills a graph filter with a fleet's ships and keeps the list of those selected. Ships outside
 * squadrons come first, then one icon per squadron, so three such ships and two squadrons give
 * five icons. Fill selects them all; later clicks add or remove one pointer through OnIconToggled.
 */
#include "battleui/GUI_StatShipPicker.h"

#include <algorithm>

#include "battle/SIM_FighterSquadron.h"
#include "battle/SIM_Fleet.h"
#include "battle/SIM_Ship.h"
#include "battleui/GUI_StatPickerIcon.h"
#include "battleui/StatsGraphSeries.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "engine/ErrorFunctions.h"

namespace
{
std::unique_ptr<GUI_StatPickerIcon> ShipIcon(GUI_StatPicker& picker, const SIM_Ship& ship)
{
    const SIM_ShipDesign* design = ship.design;
    const std::string picture =
        design != nullptr && design->hull != nullptr ? design->hull->GetSprite() : std::string();
    auto icon = std::make_unique<GUI_StatPickerIcon>(
        picker, picture, ship.name, design != nullptr ? design->guiname : std::string());
    icon->ship = &ship;
    return icon;
}
} // namespace

void GUI_StatShipPicker::Fill(const SIM_Fleet& fleet)
{
    icons.clear();
    selection.clear();
    for (const SIM_Ship* ship : fleet.ships)
    {
        if (ship->squadron == nullptr)
        {
            icons.push_back(ShipIcon(*this, *ship));
        }
    }
    for (const auto& squadron : fleet.squadrons)
    {
        // An empty squadron has no ship to stand for it, so it gets no icon.
        VLT_ASSERT(!squadron->ships.empty());
        if (!squadron->ships.empty())
        {
            icons.push_back(ShipIcon(*this, *squadron->ships.front()));
        }
    }
    for (const auto& icon : icons)
    {
        selection.push_back(icon->ship);
    }
    FinishFill();
}

bool GUI_StatShipPicker::IsSelected(const SIM_Ship& ship) const
{
    // Not a plain search of the list: it holds just the first ship of a squadron, so the others
    // must be matched through their squadron.
    return StatsGraphSeries::IsShipSelected(ship, selection);
}

void GUI_StatShipPicker::OnIconToggled(GUI_StatPickerIcon& icon)
{
    if (icon.selected)
    {
        selection.push_back(icon.ship);
    }
    else
    {
        // The icon's state has already flipped; for a squadron this one pointer drops the whole
        // group.
        std::erase(selection, icon.ship);
    }
    changed = true;
}
