#pragma once
#include <cstdint>

#include "battle/SIM_DeploymentGrid.h"

class GUI_DeploymentIcon;
class SIM_Scenario;

struct DeploymentMapPoint
{
    float x = 0.0f;
    float y = 0.0f;
};

// The player's deployment zone: where ships may be placed, on a grid of 96-unit cells, at
// most one ship per cell.
class GUI_DeploymentZone
{
public:
    virtual ~GUI_DeploymentZone() = default;
    virtual void Draw();

    void SetFromScenario(const SIM_Scenario& scenario);
    // The zone in map units; the screen rectangle from the deployment map's scale.
    void SetZone(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
    // The nearest free grid cell (halves rounded up) around a point inside the zone; a point
    // outside it comes back unchanged.
    DeploymentMapPoint FindFreePosition(const GUI_DeploymentIcon* icon, float x, float y) const;
    // True when the point lies strictly inside the zone and no icon but this one stands within
    // 2 units of it on both axes (positions cut to whole units).
    bool IsCellFree(const GUI_DeploymentIcon* icon, float x, float y) const;
    // The free grid cell nearest to the point among those at least `margin` units inside every
    // edge, so that a ship that large centred there lies wholly inside the zone; the point is
    // first brought that far inside. The grid point near it when none is free.
    DeploymentMapPoint FindFittingPosition(const GUI_DeploymentIcon* icon, float x, float y,
                                           float margin) const;
    // The zone's grid, and the test that another icon stands on a point.
    SIM_DeploymentGrid Grid() const;
    static SIM_DeploymentGrid::Taken TakenByOthers(const GUI_DeploymentIcon* icon);

    int screenLeft = 0;
    int screenTop = 0;
    int screenRight = 0;
    int screenBottom = 0;
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

GUI_DeploymentZone& GetDeploymentZone();
