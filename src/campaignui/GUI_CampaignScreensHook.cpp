#include "campaignui/GUI_CampaignScreensHook.h"

#include "campaignui/GUI_CampaignFleetManager.h"
#include "campaignui/GUI_CampaignUIMemory.h"
#include "campaignui/GUI_Shipyard.h"

// Counters.
void GUI_CampaignScreensHook::SetCashCounter(int, bool) {}

void GUI_CampaignScreensHook::SetCrewCounter(int) {}

void GUI_CampaignScreensHook::SetPilotsCounter(int) {}

void GUI_CampaignScreensHook::RefreshCounters() {}

// Managers.
void GUI_CampaignScreensHook::RefreshFleetManager()
{
    GUI_CampaignFleetManager::Refresh();
}

// Fleet icons.
void GUI_CampaignScreensHook::InvalidateFleetIcons() {}

// Worlds.
void GUI_CampaignScreensHook::RefreshWorld(SIM_CampaignEncounter&) {}

// Fleet windows.
void GUI_CampaignScreensHook::CloseFleetWindow(SIM_CampaignFleet& fleet)
{
    GUI_Shipyard::FleetGone(&fleet);
}

// Shipyard.
void GUI_CampaignScreensHook::CloseShipyard()
{
    GUI_Shipyard::Close();
}

// Windows that close when a turn ends.
void GUI_CampaignScreensHook::CloseTurnWindows() {}

void GUI_CampaignScreensHook::SaveLayoutMemory()
{
    GetCampaignUIMemory().Save();
}

// Markers.
void GUI_CampaignScreensHook::RefreshBattleIcons() {}

// Captures.
void GUI_CampaignScreensHook::OfferCapturedShips() {}

void GUI_CampaignScreensHook::Install()
{
    static GUI_CampaignScreensHook hook;
    CampaignScreensHook().Install(&hook);
}

void GUI_CampaignScreensHook::Uninstall()
{
    CampaignScreensHook().InstallNull();
}
