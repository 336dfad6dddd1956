#pragma once
#include <functional>

// The placement grid of a player's deployment zone: cells 96 map units apart, one ship a
// cell. A ship dropped on the deployment screens snaps to it, and the campaign's auto-deploy
// places its ships with the same rule, so both put ships on the same points.
class SIM_DeploymentGrid
{
public:
    static constexpr float kStep = 96.0f;
    // How far the free-cell search looks around the wanted cell, in rings.
    static constexpr int kRings = 99;

    struct Point
    {
        float x = 0.0f;
        float y = 0.0f;
    };
    // True when a ship other than the one being placed stands on that point (whole units).
    using Taken = std::function<bool(int x, int y)>;

    SIM_DeploymentGrid(int zoneLeft, int zoneTop, int zoneRight, int zoneBottom);

    // Strictly inside the zone.
    bool Inside(float x, float y) const;
    // Inside the zone and no other ship within 2 units on both axes.
    bool IsCellFree(float x, float y, const Taken& taken) const;
    // A point outside the zone comes back unchanged; otherwise the grid point nearest to it
    // (halves rounded up) when free, else the first free one in the rings around it: each
    // ring's top row, bottom row, left column, right column. No free cell: the grid point.
    Point FindFreePosition(float x, float y, const Taken& taken) const;
    // Whether another ship stands at (x, y) by the grid's test: within 2 units on both axes.
    static bool SamePlace(int x, int y, int otherX, int otherY);
    // The side of the square a ship takes on the deployment map, in map units: its hull's
    // width, or for a squadron four ranks 1.5 hull widths apart. A ship whose square leaves
    // the zone stands outside it.
    static float Footprint(float hullWidth, int quantity);
    // The same grid with its edges moved in by `margin` on every side, so that a point found
    // in it keeps a square of side 2 * margin inside this zone; this grid when the zone is
    // too small for that.
    SIM_DeploymentGrid Inset(float margin) const;

    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
