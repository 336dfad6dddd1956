// Every step of the shipped tutorial, shown on the screen that raises it, at the sizes the
// game is played at: a step stays on its screen (leaving the screen closes it and its
// highlight), its box lies on the screen, and it covers neither what it highlights nor any
// other box on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "../campaignui/CampaignUIFixture.h"
#include "app/UserFolderService.h"
#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleView.h"
#include "battle/SIM_DeployedFleet.h"
#include "battleui/GUI_BattleGUI.h"
#include "battleui/GUI_BattleHud.h"
#include "battleui/GUI_BattleStatsScreen.h"
#include "campaignui/GUI_CampaignEntry.h"
#include "data/SIM_Scenario.h"
#include "engine/ScreenSize.h"
#include "fleet/GUI_DeploymentGUI.h"
#include "gui/GUI_Transition.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameModeId.h"
#include "render/GUI_Map.h"
#include "tutorial/GUI_Tutorial.h"
#include "tutorial/GUI_TutorialHighlighter.h"
#include "tutorial/GUI_TutorialStep.h"
#include "tutorial/GUI_TutorialWindow.h"

namespace
{
struct Size
{
    int width;
    int height;
};

// The screens of the game and the steps each raises: on entering it, or from its controls
// and dialogs.
struct Screen
{
    const char* name;
    int mode;
    std::vector<std::string> steps;
};

const std::vector<Screen>& Screens()
{
    static const std::vector<Screen> screens = {
        {"main menu", MODE_MAINMENU, {"MAINMENU_WELCOME", "MAINMENU_CONTROLS"}},
        {"scenario chooser",
         MODE_CHOOSESCENARIO,
         {"CHOOSEBATTLE", "BEATAGAIN", "SUPPLYLIMITS_CHOOSE"}},
        {"race screen", MODE_RACESCREEN, {"CHANGERACE"}},
        {"online name", MODE_LOGIN, {"ONLINE"}},
        {"deployment",
         MODE_DEPLOYMENT,
         {"CHANGEDEPLOYMENT1", "CHANGEDEPLOYMENT2", "TUTORIAL_ORDERS", "ADDED_NEW_SHIP",
          "SHIPDETAILS", "MODULEPOPUP", "SHIPORDERS", "ORDERDETAILS", "ADDORDER", "BEHAVIOR_PICKER",
          "BEHAVIOR_EDITOR", "BEHAVIOR_STICKTOGETHER", "SAVEDEPLOYMENT", "FIGHTBATTLE",
          "DEPICON_RCMENU", "CHANGED_DIFFICULTY", "BUDGET_REACHED", "SUPPLYLIMITS_DEPLOY"}},
        {"battle",
         MODE_BATTLE,
         {"BATTLE_CAMERA", "BATTLE_SPEED", "BATTLE_INSPECT", "SURVIVAL", "RANGEOVERLAY",
          "ECMSHOCKED", "CAMPAIGN_RETREAT", "POSTMORTEM"}},
        {"statistics", MODE_BATTLESTATS, {"STATISTICS", "NEWBATTLESTATS", "STATISTICS_GRAPHS"}},
        {"unlock shop", MODE_UNLOCKSHOP, {"UNLOCK_SHOP"}},
        {"ship designer",
         MODE_SHIPDESIGN,
         {"SHIPDESIGN", "SHIPDESIGN2", "SHIPDESIGN3", "SHIPDESIGN4", "SHIPDESIGN6", "SHIPDESIGN7",
          "HULLPICKER", "MODULEEFFECTIVENESS", "MODULE_STAT_COMPARE"}},
        {"options", MODE_OPTIONS, {"OPTIONS"}},
        {"campaign",
         MODE_CAMPAIGN,
         {"CAMPAIGN_WELCOME1", "CAMPAIGN_HOMEWORLD", "CAMPAIGN_WORMHOLES",
          "CAMPAIGN_FLEET_ENTIRELY_UNMOVABLE", "CAMPAIGN_SCRAP", "CAMPAIGN_UNMOVABLE_FLEET_SPLIT",
          "CAMPAIGN_SHIPYARD", "CAMPAIGN_REPAIRS", "CAMPAIGN_CAPTURE", "CAMPAIGN_CONQUEREDWORLD",
          "CAMPAIGN_ENDTURN", "CAMPAIGN_FLEET_DETAILS", "CAMPAIGN_MERGE_FIGHTERS"}},
        {"challenges", MODE_CHALLENGELIST, {"CHALLENGES", "CHALLENGE_DETAILS"}},
    };
    return screens;
}

bool Overlap(const GRect& a, const GRect& b)
{
    return std::min(a.right, b.right) > std::max(a.left, b.left) &&
           std::min(a.bottom, b.bottom) > std::max(a.top, b.top);
}

SIM_Scenario& Scenario(const std::string& name)
{
    SIM_Scenario* found = testsupport::StarterData::FindScenario(name);
    if (found == nullptr)
        throw std::runtime_error("no scenario " + name);
    return *found;
}

std::string Describe(const GRect& r)
{
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
           std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

class TutorialWalkTest : public CampaignUIFixture
{
protected:
    void SetUp() override
    {
        CampaignUIFixture::SetUp();
        std::filesystem::remove(GUI_Tutorial::SeenFilePath());
        GetTutorial().Load();
    }
    void TearDown() override
    {
        GetTutorial().LeaveScreen();
        Navigation().SwitchMode(MODE_MAINMENU, &MainMenuStandIn());
        GUI_BattleHud::CloseAll();
        GetBattleGUI().SetBattle(nullptr);
        GetDeploymentGUI().SetScenario(nullptr);
        battle_.reset();
        GetTutorial().ClearSteps();
        GUI_Transition& transition = GetTransition();
        transition.active = false;
        transition.mask = nullptr;
        ScreenSize() = {guitest::kScreenWidth, guitest::kScreenHeight};
        CampaignUIFixture::TearDown();
    }

    // Brings the game to the screen as a player reaches it.
    void Enter(const Screen& screen)
    {
        switch (screen.mode)
        {
        case MODE_DEPLOYMENT:
            // The second tutorial leaves room for a ship, so every step can be done.
            GetDeploymentGUI().SetScenario(&Scenario("tutorial2"));
            Navigation().SetMode(MODE_DEPLOYMENT);
            break;
        case MODE_BATTLE:
            StartBattle();
            Navigation().SwitchMode(MODE_BATTLE, &GetBattleGUI());
            break;
        case MODE_BATTLESTATS:
            StartBattle();
            GetBattleStatsScreen().Show(*battle_, 1000.0f);
            break;
        case MODE_CAMPAIGN:
            ASSERT_TRUE(CreateCampaign("walk", "fixture"));
            ASSERT_TRUE(LoadCampaign("walk"));
            break;
        default:
            Navigation().SetMode(screen.mode);
            break;
        }
        ASSERT_EQ(Navigation().GetModeId(), screen.mode) << screen.name;
    }

    void StartBattle()
    {
        BattleViewHook().InstallNull();
        battle_ = std::make_unique<SIM_Battle>();
        player_ = std::make_unique<SIM_DeployedFleet>();
        enemy_ = std::make_unique<SIM_DeployedFleet>();
        SIM_Scenario& scenario = Scenario("skirmish_convoy");
        ASSERT_TRUE(player_->Load("data/sample deployment/deployed.txt", nullptr, false));
        GetBattleMap().Init(scenario);
        battle_->SetSeed(7);
        ASSERT_TRUE(battle_->Start(&scenario, player_.get(), enemy_.get(), false));
        GetBattleGUI().SetBattle(battle_.get());
        GetBattleGUI().SetFixedFrameTime(1000.0f / 60.0f);
    }

    // Shows the step afresh, as on a first visit, over whatever the screen has open.
    static GUI_TutorialWindow* Show(const std::string& id)
    {
        CloseTutorialWindows();
        GUI_Tutorial& tutorial = GetTutorial();
        tutorial.Cancel();
        tutorial.ClearSteps();
        tutorial.LoadFile("data/tutorial.csv");
        if (!tutorial.LaunchTutorial(id))
            return nullptr;
        const auto& open = GUI_TutorialWindow::OpenWindows();
        return open.empty() ? nullptr : open.front();
    }

    // The step's box lies on the screen, alone, off its highlights and off the other boxes.
    static void ExpectPlacedClear(const std::string& id, const Size& size)
    {
        const auto& open = GUI_TutorialWindow::OpenWindows();
        ASSERT_EQ(open.size(), 1u) << id;
        GUI_TutorialWindow& window = *open.front();
        EXPECT_EQ(window.GetName(), id);
        const GRect box{window.rect.left, window.rect.top, window.rect.right, window.rect.bottom};
        EXPECT_GE(box.left, 0) << id << " " << Describe(box);
        EXPECT_GE(box.top, 0) << id << " " << Describe(box);
        EXPECT_LE(box.right, size.width) << id << " " << Describe(box);
        EXPECT_LE(box.bottom, size.height) << id << " " << Describe(box);
        for (const auto& frame : GetTutorialHighlighter().frames)
        {
            // A frame that names the step's own window (whose element name is the step's id).
            const GRect& area = frame->area;
            if (area.left == box.left && area.top == box.top && area.right == box.right &&
                area.bottom == box.bottom)
                continue;
            EXPECT_FALSE(Overlap(box, frame->area))
                << id << " covers what it points at: " << Describe(box) << " over "
                << Describe(frame->area);
        }
        // The other boxes over the screen: modal windows smaller than half of it (a larger
        // one is the screen's own page, which the step explains from on top).
        for (GUI_WindowBase* other : GetWindowManager().ModalWindows())
        {
            if (other == &window || !other->visible ||
                2 * other->width * other->height >= size.width * size.height)
                continue;
            const GRect area{other->rect.left, other->rect.top, other->rect.right,
                             other->rect.bottom};
            EXPECT_FALSE(Overlap(box, area))
                << id << " covers another box: " << Describe(box) << " over " << Describe(area);
        }
    }

    static void ExpectNothingLeft(const std::string& where)
    {
        const GUI_Tutorial& tutorial = GetTutorial();
        EXPECT_TRUE(GUI_TutorialWindow::OpenWindows().empty()) << where;
        EXPECT_TRUE(GetTutorialHighlighter().frames.empty()) << where;
        EXPECT_FALSE(tutorial.blocking) << where;
        EXPECT_TRUE(tutorial.awaitedEvent.empty()) << where;
    }

    std::unique_ptr<SIM_Battle> battle_;
    std::unique_ptr<SIM_DeployedFleet> player_;
    std::unique_ptr<SIM_DeployedFleet> enemy_;
};
} // namespace

TEST_F(TutorialWalkTest, TheWalkCoversEveryShippedStep)
{
    std::set<std::string> walked;
    for (const Screen& screen : Screens())
        walked.insert(screen.steps.begin(), screen.steps.end());
    for (const auto& step : GetTutorial().unseenSteps)
        EXPECT_TRUE(walked.count(step->id)) << step->id << " is shown on no screen of the walk";
}

class TutorialWalkAtSizeTest : public TutorialWalkTest, public ::testing::WithParamInterface<Size>
{
};

TEST_P(TutorialWalkAtSizeTest, EveryStepStaysOnItsScreenClearOfWhatItPointsAt)
{
    const Size size = GetParam();
    ScreenSize() = {size.width, size.height};
    for (const Screen& screen : Screens())
    {
        SCOPED_TRACE(screen.name);
        Enter(screen);
        if (HasFatalFailure())
            return;
        for (const std::string& id : screen.steps)
        {
            GUI_TutorialWindow* window = Show(id);
            ASSERT_NE(window, nullptr) << id << " was not shown on the " << screen.name;
            ExpectPlacedClear(id, size);
        }
        // Leaving the screen with a step open, highlighting and waiting, leaves nothing.
        GUI_TutorialWindow* last = Show(screen.steps.front());
        ASSERT_NE(last, nullptr);
        GetTutorialHighlighter().HighlightByName("GUI_DEPLOYMENT_FIGHT");
        GetTutorial().SetWaitFor("DRAGSHIP");
        GetTutorial().blocking = true;
        Navigation().SwitchMode(MODE_MAINMENU, &MainMenuStandIn());
        ExpectNothingLeft(std::string("after leaving the ") + screen.name);
        GUI_BattleHud::CloseAll();
        GetWindowManager().DeleteAllWindows();
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, TutorialWalkAtSizeTest,
                         ::testing::Values(Size{1280, 800}, Size{1920, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

// The first tutorial's fleet flies every pilot it may: the step that asks for another ship
// is not asked there, and stays to be shown where a ship can be added.
TEST_F(TutorialWalkTest, AStepThatCannotBeDoneIsNotAsked)
{
    ScreenSize() = {1280, 800};
    // As at start-up: both tutorials begin with the sample fleet.
    UserFolders().CopyTutorialDeployments();
    GetDeploymentGUI().SetScenario(&Scenario("tutorial1"));
    Navigation().SetMode(MODE_DEPLOYMENT);
    ASSERT_EQ(Navigation().GetModeId(), MODE_DEPLOYMENT);
    ASSERT_NE(GetDeploymentGUI().playerFleet, nullptr);
    EXPECT_EQ(GetDeploymentGUI().playerFleet->pilots, 8) << "the sample fleet flies all 8 pilots";
    EXPECT_FALSE(GetTutorial().CanHappen("DRAGSHIP"));
    ASSERT_FALSE(GUI_TutorialWindow::OpenWindows().empty());
    EXPECT_EQ(GUI_TutorialWindow::OpenWindows().front()->GetName(), "CHANGEDEPLOYMENT1");
    PressTutorialOk();
    GetWindowManager().DeletePendingWindows();
    EXPECT_TRUE(GUI_TutorialWindow::OpenWindows().empty()) << "no step asks for a ship";
    EXPECT_TRUE(GetTutorial().awaitedEvent.empty());
    EXPECT_NE(GetTutorial().FindUnseenStep("CHANGEDEPLOYMENT2"), nullptr);

    // Where the fleet has room, the same request is asked.
    Navigation().SwitchMode(MODE_MAINMENU, &MainMenuStandIn());
    GetDeploymentGUI().SetScenario(&Scenario("tutorial2"));
    Navigation().SetMode(MODE_DEPLOYMENT);
    EXPECT_TRUE(GetTutorial().CanHappen("DRAGSHIP"));
    ASSERT_FALSE(GUI_TutorialWindow::OpenWindows().empty());
    EXPECT_EQ(GUI_TutorialWindow::OpenWindows().front()->GetName(), "TUTORIAL_ORDERS");
    EXPECT_EQ(GetTutorial().awaitedEvent, "DRAGSHIP");

    // Leaving for the next screen drops the wait: no "Ship Added" in another battle's
    // deployment.
    Navigation().SwitchMode(MODE_MAINMENU, &MainMenuStandIn());
    EXPECT_TRUE(GetTutorial().awaitedEvent.empty());
    EXPECT_TRUE(GUI_TutorialWindow::OpenWindows().empty());
}
