/*
 * Supplies the hook the campaign model calls its screens through, backed by an implementation
 * whose calls do nothing and whose ship selection is empty, so model code can call it with no
 * interface present.
 */
#include "campaign/SIM_CampaignScreens.h"

namespace
{
struct NullCampaignScreens final : SIM_CampaignScreens
{
    void SetCashCounter(int, bool) override {}
    void SetCrewCounter(int) override {}
    void SetPilotsCounter(int) override {}
    void RefreshCounters() override {}
    void RefreshFleetManager() override {}
    void InvalidateFleetIcons() override {}
    void RefreshWorld(SIM_CampaignEncounter&) override {}
    void CloseFleetWindow(SIM_CampaignFleet&) override {}
    void RefreshFleetDetails() override {}
    void OpenFleetDetails(SIM_CampaignFleet&) override {}
    std::vector<SIM_CampaignShip*> SelectedShips() override { return {}; }
    void CloseShipyard() override {}
    void CloseTurnWindows() override {}
    void SaveLayoutMemory(SIM_CampaignState&) override {}
    void RefreshBattleIcons(SIM_CampaignState&) override {}
    void OfferCapturedShips(SIM_CampaignState&) override {}
};
} // namespace

GHook<SIM_CampaignScreens>& CampaignScreensHook()
{
    // Headless campaigns (tests, tools) run without screens on purpose.
    static GHook<SIM_CampaignScreens>& hook = []() -> GHook<SIM_CampaignScreens>&
    {
        // Runs once, in the static's initializer on the first call, so later calls return the same
        // hook without putting the null answer in again.
        auto& h = StaticHook<SIM_CampaignScreens, NullCampaignScreens>("campaign screens");
        h.InstallNull();
        return h;
    }();
    return hook;
}
