#pragma once
#include "campaign/SIM_CampaignScreens.h"

// The campaign interface's answer to the model's calls into its screens: each call reaches the
// window it concerns when that window is open, and does nothing otherwise. Installed while the
// campaign mode is active.
class GUI_CampaignScreensHook : public SIM_CampaignScreens
{
public:
    void SetCashCounter(int cash, bool animate) override;
    void SetCrewCounter(int crew) override;
    void SetPilotsCounter(int pilots) override;
    void RefreshCounters() override;
    void RefreshFleetManager() override;
    void InvalidateFleetIcons() override;
    void RefreshWorld(SIM_CampaignEncounter& world) override;
    void CloseFleetWindow(SIM_CampaignFleet& fleet) override;
    void RefreshFleetDetails() override;
    void OpenFleetDetails(SIM_CampaignFleet& fleet) override;
    std::vector<SIM_CampaignShip*> SelectedShips() override;
    void CloseShipyard() override;
    void CloseTurnWindows() override;
    void SaveLayoutMemory(SIM_CampaignState& campaign) override;
    void RefreshBattleIcons(SIM_CampaignState& campaign) override;
    void OfferCapturedShips(SIM_CampaignState& campaign) override;

    static void Install();
    static void Uninstall();
};
