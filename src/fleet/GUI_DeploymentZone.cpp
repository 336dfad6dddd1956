#include "fleet/GUI_DeploymentZone.h"

#include "data/SIM_Scenario.h"
#include "engine/D3DEngine.h"
#include "engine/GRect.h"
#include "engine/MathFunctions.h"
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

bool GUI_DeploymentZone::IsCellFree(const GUI_DeploymentIcon* icon, float x, float y) const
{
    if (!(static_cast<float>(left) < x && x < static_cast<float>(right) &&
          static_cast<float>(top) < y && y < static_cast<float>(bottom)))
    {
        return false;
    }
    const int cx = static_cast<int>(x);
    const int cy = static_cast<int>(y);
    for (const auto& other : GUI_DeploymentIcon::All())
    {
        if (other.get() == icon)
        {
            continue;
        }
        const int ox = static_cast<int>(other->mapX);
        const int oy = static_cast<int>(other->mapY);
        if (std::abs(ox - cx) < 2 && std::abs(oy - cy) < 2)
        {
            return false;
        }
    }
    return true;
}

DeploymentMapPoint GUI_DeploymentZone::FindFreePosition(const GUI_DeploymentIcon* icon, float x,
                                                        float y) const
{
    if (!(static_cast<float>(left) < x && x < static_cast<float>(right) &&
          static_cast<float>(top) < y && y < static_cast<float>(bottom)))
    {
        return {x, y};
    }
    constexpr float step = GUI_DeploymentMap::kGridStep;
    const float gx = step * static_cast<float>(RoundToInt(x / step));
    const float gy = step * static_cast<float>(RoundToInt(y / step));
    if (IsCellFree(icon, gx, gy))
    {
        return {gx, gy};
    }
    for (int j = 1; j < 100; ++j)
    {
        const int side = 2 * j + 1;
        const float reach = step * static_cast<float>(j);
        // Top row, bottom row, left column, right column.
        for (int k = 0; k < side; ++k)
        {
            const float px = gx - reach + step * static_cast<float>(k);
            if (IsCellFree(icon, px, gy - reach))
                return {px, gy - reach};
        }
        for (int k = 0; k < side; ++k)
        {
            const float px = gx - reach + step * static_cast<float>(k);
            if (IsCellFree(icon, px, gy + reach))
                return {px, gy + reach};
        }
        for (int k = 0; k < side; ++k)
        {
            const float py = gy - reach + step * static_cast<float>(k);
            if (IsCellFree(icon, gx - reach, py))
                return {gx - reach, py};
        }
        for (int k = 0; k < side; ++k)
        {
            const float py = gy - reach + step * static_cast<float>(k);
            if (IsCellFree(icon, gx + reach, py))
                return {gx + reach, py};
        }
    }
    return {gx, gy};
}
