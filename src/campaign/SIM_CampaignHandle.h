#pragma once
#include <cstdint>
#include <memory>

#include "engine/GSlotPool.h"

class SIM_CampaignFleet;
class SIM_CampaignShip;
class SIM_CampaignState;

// Names a fleet or a ship of a campaign without a pointer that could dangle: the campaign
// state owns both in slot pools, and a handle carries its slot's generation and the serial of
// the state that made it. Once the object is gone, or its campaign released, the handle finds
// nothing, even after its slot is reused.
template <class T> struct SIM_CampaignHandle
{
    typename GSlotPool<T>::Handle slot;
    std::uint32_t campaign = 0;

    bool IsNull() const { return slot.IsNull(); }
    friend bool operator==(const SIM_CampaignHandle&, const SIM_CampaignHandle&) = default;
};

// The live object of the state a handle names, or null (gone, or made by another state).
SIM_CampaignFleet* FindCampaignObject(const SIM_CampaignState& state,
                                      const SIM_CampaignHandle<SIM_CampaignFleet>& handle);
SIM_CampaignShip* FindCampaignObject(const SIM_CampaignState& state,
                                     const SIM_CampaignHandle<SIM_CampaignShip>& handle);

// Stands for a campaign state as long as it lives: a holder outside the state keeps it weakly
// and so knows, on every look-up, whether the state its handle belongs to is still there.
using SIM_CampaignLifetime = std::weak_ptr<SIM_CampaignState* const>;
SIM_CampaignLifetime CampaignLifetimeOf(const SIM_CampaignFleet& fleet);
SIM_CampaignLifetime CampaignLifetimeOf(const SIM_CampaignShip& ship);
