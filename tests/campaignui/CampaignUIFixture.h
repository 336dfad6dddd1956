#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "GuiTestSupport.h"
#include "StarterDataSupport.h"
#include "campaign/SIM_CampaignLocalOpponents.h"
#include "campaign/SIM_CampaignMapManager.h"
#include "campaign/SIM_CampaignOnline.h"
#include "campaign/SIM_CampaignOptions.h"
#include "campaign/SIM_CampaignState.h"
#include "campaign/SIM_CampaignTurnDriver.h"
#include "campaignui/GUI_AIMovesManager.h"
#include "campaignui/GUI_Campaign.h"
#include "campaignui/GUI_CampaignBattleHandover.h"
#include "campaignui/GUI_CampaignScreensHook.h"
#include "gui/GUI_GameModeBase.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameNavigation.h"

// The headless screen with the starter data, the five-world fixture map and the local
// opponents; a fresh campaign in play and the main menu for every case. State() is where a
// case takes the campaign in play from, as the campaign screen does.
class CampaignUIFixture : public guitest::GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        data_ = std::make_unique<testsupport::StarterData>(UserRoot());
        GetCampaignOptions().UseFile("tests/fixtures/campaign/campaign_opt.ini");
        GetCampaignMapManager().Clear();
        GetCampaignMapManager().ScanMaps("tests/fixtures/campaign/maps/*.txt");
        ReleaseCampaignState();
        State().difficulty.level = 1;
        SIM_CampaignTurnDriver(State()).SeedCampaign(20261215);
        online_.emplace(CampaignOnlineHook(), opponents_);
        // A plain stand-in for the main menu: the real one's sprites belong to the first
        // case's device, and a screen transition draws the mode it leaves.
        Navigation().SwitchMode(15, &MainMenuStandIn());
    }
    void TearDown() override
    {
        Navigation().SwitchMode(15, &MainMenuStandIn());
        // A turn a case began stops with the campaign, as when the player leaves it.
        GetAIMovesManager().Reset();
        // So does a fleet upload, and the campaign screen's hooks do not answer the next case.
        GetCampaignScreen().JoinUploadWorker();
        GUI_CampaignScreensHook::Uninstall();
        GUI_CampaignBattleHandover::Uninstall();
        GetWindowManager().DeleteAllWindows();
        ReleaseCampaignState();
        online_.reset();
        GetCampaignMapManager().Clear();
        GetCampaignOptions().UseFile(SIM_CampaignOptions::kDefaultPath);
        data_.reset();
        GuiFixture::TearDown();
    }
    // The campaign in play; a load replaces it, so a case takes it anew after one.
    static SIM_CampaignState& State() { return GetCampaignState(); }
    std::string CampaignsRoot() const { return UserRoot() + "/campaignprogress"; }
    std::string Folder(const std::string& name) const { return CampaignsRoot() + "/" + name; }
    static void WriteFile(const std::string& path, const std::string& text)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string ReadFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Outlives every case: the game keeps pointing at the mode it shows.
    static GUI_GameModeBase& MainMenuStandIn()
    {
        static GUI_GameModeBase mode;
        return mode;
    }
    std::unique_ptr<testsupport::StarterData> data_;
    SIM_CampaignLocalOpponents opponents_;
    std::optional<ScopedHook<SIM_CampaignOnline>> online_;
};
