#pragma once
#include <memory>
#include <vector>

#include "battle/SIM_RadiationSource.h"

class SIM_Ship;
class SIM_ShipTargetData;

// The radiation on one ship: every source deals its amount to the ship's modules at each
// slow update (no shield, no armour, no statistics) and fades by its decay factor; a source
// of 100 at 0.5 deals 50, 25, 12.5 ... and ends once its amount is below 1. Made by the ship
// on first use.
class SIM_RadiationManager
{
public:
    explicit SIM_RadiationManager(SIM_Ship& ship) : ship_(ship) {}
    SIM_RadiationManager(const SIM_RadiationManager&) = delete;
    SIM_RadiationManager& operator=(const SIM_RadiationManager&) = delete;

    // A new source dealing damage x decay first.
    void AddSource(float damage, float decay);
    // Every slow update of an active ship.
    void Update();

    const std::vector<std::unique_ptr<SIM_RadiationSource>>& Sources() const { return sources_; }

private:
    SIM_Ship& ship_;
    std::vector<std::unique_ptr<SIM_RadiationSource>> sources_;
    const SIM_ShipTargetData* lastMarkPoint_ = nullptr;
};
