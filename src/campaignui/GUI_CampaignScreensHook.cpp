#include "campaignui/GUI_CampaignScreensHook.h"

#include "campaign/SIM_CampaignState.h"
#include "campaignui/GUI_CampaignCaptureManager.h"
#include "campaignui/GUI_CampaignUIMemory.h"

// Counters.
void GUI_CampaignScreensHook::SetCashCounter(int, bool) {}

void GUI_CampaignScreensHook::SetCrewCounter(int) {}

void GUI_CampaignScreensHook::SetPilotsCounter(int) {}

void GUI_CampaignScreensHook::RefreshCounters() {}

// Managers.
void GUI_CampaignScreensHook::RefreshFleetManager() {}

// Fleet icons.
void GUI_CampaignScreensHook::InvalidateFleetIcons() {}

// Worlds.
void GUI_CampaignScreensHook::RefreshWorld(SIM_CampaignEncounter&) {}

// Fleet windows.
void GUI_CampaignScreensHook::CloseFleetWindow(SIM_CampaignFleet&) {}

// Shipyard.
void GUI_CampaignScreensHook::CloseShipyard() {}

// Windows that close when a turn ends.
void GUI_CampaignScreensHook::CloseTurnWindows() {}

void GUI_CampaignScreensHook::SaveLayoutMemory()
{
    GetCampaignUIMemory().Save();
}

// Markers.
void GUI_CampaignScreensHook::RefreshBattleIcons() {}

// Captures.
void GUI_CampaignScreensHook::OfferCapturedShips()
{
    if (!GetCampaignState().captures.captured.empty())
        GUI_CampaignCaptureManager::Open();
}

void GUI_CampaignScreensHook::Install()
{
    static GUI_CampaignScreensHook hook;
    CampaignScreensHook().Install(&hook);
}

void GUI_CampaignScreensHook::Uninstall()
{
    CampaignScreensHook().InstallNull();
}
