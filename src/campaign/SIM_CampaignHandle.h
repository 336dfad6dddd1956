#pragma once
#include <cstdint>

#include "engine/GSlotPool.h"

class SIM_CampaignFleet;
class SIM_CampaignShip;

// Names a fleet or a ship of the campaign in play without a pointer that could dangle: the
// campaign state owns both in slot pools, and a handle carries its slot's generation and the
// serial of the state that made it. Once the object is gone, or its campaign released, the
// handle finds nothing, even after its slot is reused.
template <class T> struct SIM_CampaignHandle
{
    typename GSlotPool<T>::Handle slot;
    std::uint32_t campaign = 0;

    bool IsNull() const { return slot.IsNull(); }
    friend bool operator==(const SIM_CampaignHandle&, const SIM_CampaignHandle&) = default;
};

// The live object of the campaign in play a handle names, or null.
SIM_CampaignFleet* FindCampaignObject(const SIM_CampaignHandle<SIM_CampaignFleet>& handle);
SIM_CampaignShip* FindCampaignObject(const SIM_CampaignHandle<SIM_CampaignShip>& handle);
