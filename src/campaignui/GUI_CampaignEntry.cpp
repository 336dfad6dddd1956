#include "campaignui/GUI_CampaignEntry.h"

#include "app/SIM_Options.h"
#include "campaign/SIM_CampaignProgress.h"
#include "campaign/SIM_CampaignSaveSet.h"
#include "campaign/SIM_CampaignState.h"
#include "campaign/SIM_CampaignTurnDriver.h"
#include "campaignui/GUI_Campaign.h"
#include "campaignui/GUI_CampaignAttackArrow.h"
#include "campaignui/GUI_CampaignBattleHandover.h"
#include "campaignui/GUI_CampaignScreensHook.h"
#include "campaignui/GUI_CampaignUIMemory.h"
#include "engine/GDebugLog.h"
#include "engine/GIniSection.h"
#include "engine/StringTable.h"
#include "engine/SystemFunctions.h"
#include "gui/GUI_ConfirmDialog.h"
#include "gui/GUI_Message.h"
#include "gui/GUI_Transition.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"
#include "platform/BattleSeed.h"

#include <cstdint>
#include <optional>

namespace
{
void ShowLoadFailed(const std::string& name)
{
    GetDebugLog().WriteLine("Campaign could not be loaded: [" + name + "]");
    ShowMessage(GetString("CAMPAIGN_LOADFAILED_TEXT"), "CAMPAIGN_LOADFAILED_TITLE");
}
} // namespace

bool IsUsableCampaignName(const std::string& name)
{
    return SIM_CampaignProgress::IsSafeCampaignName(name);
}

bool CreateCampaign(const std::string& name, const std::string& mapName)
{
    if (!IsUsableCampaignName(name))
    {
        GetDebugLog().WriteLine("Campaign not created: unusable name");
        return false;
    }
    SIM_CampaignTurnDriver driver(GetCampaignScreen().State());
    // A test of the real game may fix the campaign's seed: the same opponents, the same battles.
    if (const std::optional<std::uint32_t> seed = platform::BattleSeedFromEnvironment())
        driver.SeedCampaign(*seed);
    const bool saved = driver.CreateCampaign(name, mapName);
    if (const std::string folder = SIM_CampaignProgress::CampaignFolder(name); !folder.empty())
    {
        EnsureDirectoryExists(folder + "/fleets");
        EnsureDirectoryExists(folder + "/logs");
    }
    return saved;
}

std::string ReadCampaignMapName(const std::string& name)
{
    const std::string folder = SIM_CampaignProgress::CampaignFolder(name);
    return folder.empty() ? std::string() : SIM_CampaignSaveSet::ReadMapName(folder);
}

bool LoadCampaign(const std::string& name)
{
    GUI_ConfirmDialog::CloseLive();
    if (!IsUsableCampaignName(name))
    {
        ShowLoadFailed(name);
        return false;
    }
    // The arrows of the campaign before name worlds that are about to go.
    GetAttackArrows().Clear();
    // A campaign shown now: its star map and the windows on it point at the worlds the load
    // frees, so they go first; the campaign mode, already on, then shows the new map itself.
    GUI_Campaign& screen = GetCampaignScreen();
    const bool campaignShown = Navigation().GetModeId() == MODE_CAMPAIGN;
    if (campaignShown || screen.IsStarMapOpen())
        screen.LetGoOfShownCampaign();
    // The model builds the star map and reads the save into a campaign of its own; a map that
    // is not installed or a damaged file is named in the log there.
    if (!screen.LoadIntoPlay(name))
    {
        GetDebugLog().WriteLine("Campaign [" + name + "] on map [" + ReadCampaignMapName(name) +
                                "] failed to load");
        // Nothing of what was read stays; the difficulty the player chose does.
        screen.ReleaseCampaign();
        GetOptions().RestorePreCampaignRace();
        // No campaign is left to show: back to the main menu, as quitting would.
        if (campaignShown)
        {
            Navigation().SetMode(MODE_MAINMENU);
            GUI_CampaignScreensHook::Uninstall();
            GUI_CampaignBattleHandover::Uninstall();
        }
        ShowLoadFailed(name);
        return false;
    }
    screen.LoadEffects();
    GetTransition().Begin();
    if (campaignShown)
        screen.ShowLoadedCampaign();
    else
        Navigation().SetMode(MODE_CAMPAIGN);
    SIM_CampaignState& campaign = screen.State();
    GetCampaignUIMemory().Load(campaign);
    // A campaign that ended opens on its ending: it is over, not a turn to fight again.
    if (campaign.progress.IsOver())
        GUI_Campaign::ShowEnding(campaign);
    return true;
}
