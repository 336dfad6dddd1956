/*
 * Snaps a wanted position to a grid of points 96 units apart and, when that point is taken or
 * outside the zone, searches outward in square rings for a free one. The grid knows only the
 * zone's edges; the caller's Taken test tells it where other ships stand, so a search changes
 * nothing.
 */
#include "battle/SIM_DeploymentGrid.h"

#include <cmath>
#include <cstdlib>

#include "engine/MathFunctions.h"

SIM_DeploymentGrid::SIM_DeploymentGrid(int zoneLeft, int zoneTop, int zoneRight, int zoneBottom)
    : left(zoneLeft), top(zoneTop), right(zoneRight), bottom(zoneBottom)
{
}

bool SIM_DeploymentGrid::Inside(float x, float y) const
{
    return static_cast<float>(left) < x && x < static_cast<float>(right) &&
           static_cast<float>(top) < y && y < static_cast<float>(bottom);
}

bool SIM_DeploymentGrid::SamePlace(int x, int y, int otherX, int otherY)
{
    return std::abs(otherX - x) < 2 && std::abs(otherY - y) < 2;
}

// A hull 40 wide takes 40 alone, but 4 * 1.5 * 40 = 240 as a squadron.
float SIM_DeploymentGrid::Footprint(float hullWidth, int quantity)
{
    return quantity > 1 ? 4.0f * 1.5f * hullWidth : hullWidth;
}

SIM_DeploymentGrid SIM_DeploymentGrid::Inset(float margin) const
{
    // Rounded up so that whole-unit edges never give less than the margin: 20.5 moves each edge by
    // 21.
    const int m = static_cast<int>(std::ceil(margin));
    if (m <= 0 || right - left <= 2 * m || bottom - top <= 2 * m)
        return *this;
    return {left + m, top + m, right - m, bottom - m};
}

bool SIM_DeploymentGrid::IsCellFree(float x, float y, const Taken& taken) const
{
    // The zone test comes first, so the Taken test is asked only about points inside, cut to whole
    // units.
    return Inside(x, y) && !taken(static_cast<int>(x), static_cast<int>(y));
}

SIM_DeploymentGrid::Point SIM_DeploymentGrid::FindFreePosition(float x, float y,
                                                               const Taken& taken) const
{
    if (!Inside(x, y))
        return {x, y};
    // Grid points are multiples of 96 from the map's origin, not from the zone's edge: 150 / 96 is
    // about 1.56, which gives 192. In a zone ending at 180 that point fails IsCellFree and the
    // rings take over.
    const float gx = kStep * static_cast<float>(RoundToInt(x / kStep));
    const float gy = kStep * static_cast<float>(RoundToInt(y / kStep));
    if (IsCellFree(gx, gy, taken))
        return {gx, gy};
    for (int j = 1; j <= kRings; ++j)
    {
        // Ring 1 has rows of 3 points at offsets -96, 0 and 96. The first hit wins, so a free
        // corner of the top row beats a nearer point straight below.
        const int side = 2 * j + 1;
        const float reach = kStep * static_cast<float>(j);
        // Top row, bottom row, left column, right column.
        for (int k = 0; k < side; ++k)
        {
            const float px = gx - reach + kStep * static_cast<float>(k);
            if (IsCellFree(px, gy - reach, taken))
                return {px, gy - reach};
        }
        for (int k = 0; k < side; ++k)
        {
            const float px = gx - reach + kStep * static_cast<float>(k);
            if (IsCellFree(px, gy + reach, taken))
                return {px, gy + reach};
        }
        for (int k = 0; k < side; ++k)
        {
            const float py = gy - reach + kStep * static_cast<float>(k);
            if (IsCellFree(gx - reach, py, taken))
                return {gx - reach, py};
        }
        for (int k = 0; k < side; ++k)
        {
            const float py = gy - reach + kStep * static_cast<float>(k);
            if (IsCellFree(gx + reach, py, taken))
                return {gx + reach, py};
        }
    }
    return {gx, gy};
}
