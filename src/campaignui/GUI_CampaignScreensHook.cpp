#include "campaignui/GUI_CampaignScreensHook.h"

#include "campaign/SIM_CampaignState.h"
#include "campaignui/GUI_BattleIcon.h"
#include "campaignui/GUI_CampaignAttackArrow.h"
#include "campaignui/GUI_CampaignCaptureManager.h"
#include "campaignui/GUI_CampaignCash.h"
#include "campaignui/GUI_CampaignControlPanelTop.h"
#include "campaignui/GUI_CampaignCrew.h"
#include "campaignui/GUI_CampaignFleetDetails.h"
#include "campaignui/GUI_CampaignFleetManager.h"
#include "campaignui/GUI_CampaignPilots.h"
#include "campaignui/GUI_CampaignShipDetails.h"
#include "campaignui/GUI_CampaignShipRCMenu.h"
#include "campaignui/GUI_CampaignUIMemory.h"
#include "campaignui/GUI_Encounter.h"
#include "campaignui/GUI_IncomeManager.h"
#include "campaignui/GUI_PlayerFleetIcon.h"
#include "campaignui/GUI_RecruitmentManager.h"
#include "campaignui/GUI_ScrapShip.h"
#include "campaignui/GUI_ShipsLog.h"
#include "campaignui/GUI_Shipyard.h"
#include "campaignui/GUI_ShipyardManager.h"
#include "fleet/GUI_ModulePopup.h"
#include "gui/GUI_RCMenuBase.h"
#include "gui/GUI_SoundManager.h"

// Counters.
void GUI_CampaignScreensHook::SetCashCounter(int cash, bool animate)
{
    if (GUI_CampaignCash* counter = GUI_CampaignCash::live)
    {
        counter->SetValue(cash);
        // The turn's change shows the new balance at once.
        if (!animate)
            counter->FinishAnimation();
    }
}

void GUI_CampaignScreensHook::SetCrewCounter(int crew)
{
    if (GUI_CampaignCrew* counter = GUI_CampaignCrew::live)
        counter->SetValue(crew);
}

void GUI_CampaignScreensHook::SetPilotsCounter(int pilots)
{
    if (GUI_CampaignPilots* counter = GUI_CampaignPilots::live)
        counter->SetValue(pilots);
}

void GUI_CampaignScreensHook::RefreshCounters()
{
    GUI_CampaignControlPanelTop::RefreshCounters();
}

// Managers.
void GUI_CampaignScreensHook::RefreshFleetManager()
{
    GUI_CampaignFleetManager::Refresh();
}

// Fleet icons.
void GUI_CampaignScreensHook::InvalidateFleetIcons()
{
    GUI_PlayerFleetIcon::InvalidateAll();
}

// Worlds: the window rebuilds its icons and colours at its next frame.
void GUI_CampaignScreensHook::RefreshWorld(SIM_CampaignEncounter& world)
{
    if (GUI_Encounter* window = GUI_Encounter::WindowOf(&world))
        window->iconsOutOfDate = true;
}

// Fleet windows.
void GUI_CampaignScreensHook::CloseFleetWindow(SIM_CampaignFleet& fleet)
{
    GUI_Shipyard::FleetGone(&fleet);
    GUI_CampaignFleetDetails::FleetGone(&fleet);
}

void GUI_CampaignScreensHook::RefreshFleetDetails()
{
    GUI_CampaignFleetDetails::RefreshAll();
}

void GUI_CampaignScreensHook::OpenFleetDetails(SIM_CampaignFleet& fleet)
{
    GUI_CampaignFleetDetails::Open(&fleet);
    GetSoundManager().PlayGuiSound(4);
}

std::vector<SIM_CampaignShip*> GUI_CampaignScreensHook::SelectedShips()
{
    return GUI_CampaignFleetDetails::SelectedShips();
}

// Shipyard.
void GUI_CampaignScreensHook::CloseShipyard()
{
    GUI_Shipyard::CloseLive();
}

// Windows that close when a turn ends.
void GUI_CampaignScreensHook::CloseTurnWindows()
{
    // The turn may have taken ships the ship windows show; the ship's log and the module card
    // opened from them would stand over the turn's dialogs.
    GUI_ScrapShip::ForgetAndCloseLive();
    GUI_CampaignShipDetails::ForgetAndCloseLive();
    GUI_ShipsLog::CloseLive();
    CloseModulePopup();
    if (dynamic_cast<GUI_CampaignShipRCMenu*>(GUI_RCMenuBase::Live()) != nullptr)
        GUI_RCMenuBase::CloseOpenMenu();
    GUI_CampaignFleetDetails::CloseAll();
    // The managers show the figures of the turn that ended.
    GUI_CampaignFleetManager::CloseLive();
    GUI_IncomeManager::CloseLive();
    GUI_RecruitmentManager::CloseLive();
    GUI_ShipyardManager::CloseLive();
}

void GUI_CampaignScreensHook::SaveLayoutMemory(SIM_CampaignState& campaign)
{
    GetCampaignUIMemory().Save(campaign);
}

// Markers.
void GUI_CampaignScreensHook::RefreshBattleIcons(SIM_CampaignState& campaign)
{
    GUI_BattleIcon::RefreshAll(campaign);
    // The AI's attacks of the turn get their arrows with their markers.
    GetAttackArrows().AddAIAttackArrows(campaign);
}

// Captures.
void GUI_CampaignScreensHook::OfferCapturedShips(SIM_CampaignState& campaign)
{
    if (!campaign.captures.captured.empty())
        GUI_CampaignCaptureManager::Open(campaign);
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
