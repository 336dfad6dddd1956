#pragma once
#include <vector>

#include "engine/GHook.h"

class SIM_CampaignEncounter;
class SIM_CampaignFleet;
class SIM_CampaignShip;
class SIM_CampaignState;

// Everything the campaign model asks of its screens: counters, map refreshes, window closes
// at the turn's change, the layout memory. The model never includes a window; the campaign
// interface installs itself here. The null answer does nothing, which is what a headless
// campaign wants.
class SIM_CampaignScreens
{
public:
    virtual ~SIM_CampaignScreens() = default;
    virtual void SetCashCounter(int cash, bool animate) = 0;
    virtual void SetCrewCounter(int crew) = 0;
    virtual void SetPilotsCounter(int pilots) = 0;
    virtual void RefreshCounters() = 0;
    virtual void RefreshFleetManager() = 0;
    virtual void InvalidateFleetIcons() = 0;
    virtual void RefreshWorld(SIM_CampaignEncounter& world) = 0;
    virtual void CloseFleetWindow(SIM_CampaignFleet& fleet) = 0;
    // Ships were built, scrapped, moved or renamed: the fleet windows show them again.
    virtual void RefreshFleetDetails() = 0;
    // A fleet split off by the player shows itself at once.
    virtual void OpenFleetDetails(SIM_CampaignFleet& fleet) = 0;
    // The ships the player has picked in the fleet windows (they move together).
    virtual std::vector<SIM_CampaignShip*> SelectedShips() = 0;
    // The shipyard closes at the turn's start; the world, manager, ship and fleet windows
    // after the turn's update.
    virtual void CloseShipyard() = 0;
    virtual void CloseTurnWindows() = 0;
    // The calls below name the campaign they are about: the screens show that one.
    virtual void SaveLayoutMemory(SIM_CampaignState& campaign) = 0;
    virtual void RefreshBattleIcons(SIM_CampaignState& campaign) = 0;
    // A won battle took ships: the captured-ships dialog would open.
    virtual void OfferCapturedShips(SIM_CampaignState& campaign) = 0;
};

GHook<SIM_CampaignScreens>& CampaignScreensHook();
