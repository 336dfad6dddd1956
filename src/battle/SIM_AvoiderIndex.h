#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "battle/SIM_SpatialGrid.h"

class SIM_CollisionAvoider;

// Every live collision avoider of a battle, in creation order, and the lookup of a ship's
// neighbours: the first four avoiders in that order whose ship lies within their own radius
// of the ship. Walking every avoider for each re-pick costs the square of the fleet size, so
// the lookup goes through a grid over the map and gives exactly the answer of the walk.
//
// The grid only says which avoiders to test; the test reads the ships' live positions, as the
// walk does. A ship (not a fighter) is moved only by its own per-frame update, after which
// the scheduler reports it, and the grid places it again once it is more than a small slack
// away from where it was placed; lookups reach the slack further. Outside the ships' updates
// (set-up, tests) and after avoiders join, a lookup first takes every position afresh. The
// checked lookup runs both ways and counts differences, which the tests use to hold the grid
// to the walk in whole battles.
class SIM_AvoiderIndex
{
public:
    static constexpr std::size_t kNeighbourCount = 4;
    // About the widest hull's radius, so a lookup reads a few cells around the ship.
    static constexpr float kCellSize = 128.0f;
    // How far a ship may step from where it was last placed in the grid before it is placed
    // again; lookups reach that much further. Most frames a ship only compares its position.
    static constexpr float kSlack = 16.0f;
    using Neighbours = std::array<SIM_CollisionAvoider*, kNeighbourCount>;
    enum class Lookup
    {
        GRID,
        BRUTE_FORCE, // the plain walk over every avoider
        CHECKED,     // both; the walk's answer is used and differences are counted
    };

    SIM_AvoiderIndex() = default;
    SIM_AvoiderIndex(const SIM_AvoiderIndex&) = delete;
    SIM_AvoiderIndex& operator=(const SIM_AvoiderIndex&) = delete;

    // Lays the grid over a map of that size (a new battle).
    void Layout(float mapWidth, float mapHeight);
    void Add(SIM_CollisionAvoider& avoider);
    void Remove(SIM_CollisionAvoider& avoider);

    // The ships' per-frame updates begin and end.
    void BeginShipUpdates();
    void EndShipUpdates();
    // The avoider's ship has had its per-frame update (and stepped): its cell follows it.
    void ShipStepped(SIM_CollisionAvoider& avoider);

    // The neighbours of the avoider, in list order, null-padded; returns how many.
    std::size_t FindNeighbours(const SIM_CollisionAvoider& avoider, Neighbours& out);
    std::size_t FindNeighboursBruteForce(const SIM_CollisionAvoider& avoider,
                                         Neighbours& out) const;
    std::size_t FindNeighboursInGrid(const SIM_CollisionAvoider& avoider, Neighbours& out);

    std::size_t size() const { return all_.size(); }
    void SetLookup(Lookup lookup) { lookup_ = lookup; }
    // Lookups of the checked mode whose grid answer differed from the walk's.
    std::size_t Mismatches() const { return mismatches_; }
    std::size_t Lookups() const { return lookups_; }

private:
    using Grid = SIM_SpatialGrid<SIM_CollisionAvoider>;

    void Refresh(SIM_CollisionAvoider& avoider);
    void RefreshAll();

    std::vector<SIM_CollisionAvoider*> all_;
    Grid grid_;
    std::uint64_t nextOrder_ = 0;
    float maxRadius_ = 0.0f;
    bool inShipUpdates_ = false;
    bool stale_ = true;
    Lookup lookup_ = Lookup::GRID;
    std::size_t mismatches_ = 0;
    std::size_t lookups_ = 0;
};
