/*
 * Keeps the player's zone in map units for placing ships and as a screen rectangle for drawing it.
 * SetZone computes the screen copy once from the deployment map, so the map must be laid out first
 * and the zone set again whenever the map's position or scale changes. The placement queries build
 * a grid from the map units on each call and pass it a test for points held by other icons.
 */
#include "fleet/GUI_DeploymentZone.h"

#include <algorithm>

#include "battle/SIM_DeploymentGrid.h"
#include "data/SIM_Scenario.h"
#include "engine/D3DEngine.h"
#include "engine/GRect.h"
#include "fleet/GUI_DeploymentIcon.h"
#include "fleet/GUI_DeploymentMap.h"

GUI_DeploymentZone& GetDeploymentZone()
{
    static GUI_DeploymentZone zone;
    return zone;
}

void GUI_DeploymentZone::SetFromScenario(const SIM_Scenario& scenario)
{
    SetZone(scenario.playerDeployment.left, scenario.playerDeployment.top,
            scenario.playerDeployment.right, scenario.playerDeployment.bottom);
}

void GUI_DeploymentZone::SetZone(std::int32_t zoneLeft, std::int32_t zoneTop,
                                 std::int32_t zoneRight, std::int32_t zoneBottom)
{
    left = zoneLeft;
    top = zoneTop;
    right = zoneRight;
    bottom = zoneBottom;
    const GUI_DeploymentMap& map = GetDeploymentMap();
    // The casts cut to whole pixels: with the map at 200 and a scale of 0.5, a zone edge at 97
    // gives 248.5 and is stored as 248.
    screenLeft = static_cast<int>(map.ToScreenX(static_cast<float>(left)));
    screenTop = static_cast<int>(map.ToScreenY(static_cast<float>(top)));
    screenRight = static_cast<int>(map.ToScreenX(static_cast<float>(right)));
    screenBottom = static_cast<int>(map.ToScreenY(static_cast<float>(bottom)));
}

void GUI_DeploymentZone::Draw()
{
    D3DEngine& engine = GetD3DEngine();
    const GRect area{screenLeft, screenTop, screenRight, screenBottom};
    engine.DrawFilledRect(0x40C8C8C8u, area);
    engine.DrawRect(0x90E68080u, area);
}

SIM_DeploymentGrid GUI_DeploymentZone::Grid() const
{
    return SIM_DeploymentGrid(left, top, right, bottom);
}

SIM_DeploymentGrid::Taken GUI_DeploymentZone::TakenByOthers(const GUI_DeploymentIcon* icon)
{
    // The icon pointer is copied and only compared, never followed; with null every icon counts as
    // another. The icons are read anew at each call, so the test follows later moves.
    return [icon](int x, int y)
    {
        for (const auto& other : GUI_DeploymentIcon::All())
        {
            if (other.get() != icon &&
                SIM_DeploymentGrid::SamePlace(x, y, static_cast<int>(other->mapX),
                                              static_cast<int>(other->mapY)))
                return true;
        }
        return false;
    };
}

bool GUI_DeploymentZone::IsCellFree(const GUI_DeploymentIcon* icon, float x, float y) const
{
    return Grid().IsCellFree(x, y, TakenByOthers(icon));
}

DeploymentMapPoint GUI_DeploymentZone::FindFittingPosition(const GUI_DeploymentIcon* icon, float x,
                                                           float y, float margin) const
{
    const SIM_DeploymentGrid inner = Grid().Inset(margin);
    // The half unit keeps the point strictly inside the inset zone, since a point on the edge
    // doesn't count as inside: with inner edges at 100 and 400, x = 50 becomes 100.5. std::clamp
    // needs its bounds in order, so the inset zone must be at least one unit wide and high.
    const float cx = std::clamp(x, static_cast<float>(inner.left) + 0.5f,
                                static_cast<float>(inner.right) - 0.5f);
    const float cy = std::clamp(y, static_cast<float>(inner.top) + 0.5f,
                                static_cast<float>(inner.bottom) - 0.5f);
    // The search runs on the inset grid, not the full zone, so the margin also holds for the cell
    // it picks.
    const SIM_DeploymentGrid::Point point = inner.FindFreePosition(cx, cy, TakenByOthers(icon));
    return {point.x, point.y};
}

DeploymentMapPoint GUI_DeploymentZone::FindFreePosition(const GUI_DeploymentIcon* icon, float x,
                                                        float y) const
{
    const SIM_DeploymentGrid::Point point = Grid().FindFreePosition(x, y, TakenByOthers(icon));
    return {point.x, point.y};
}
