#include <gtest/gtest.h>

#include "FrontendDataFixture.h"
#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleSetupHooks.h"
#include "battle/SIM_DeployedFleet.h"
#include "engine/D3DEngine.h"
#include "engine/GHook.h"
#include "frontend/GUI_FrontendHooks.h"
#include "frontend/GUI_LoadingScreen.h"
#include "frontend/GUI_LoadingScreenDriver.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"

class LoadingScreenDriverTest : public FrontendDataFixture
{
};

// A battle set up with the driver in place ends on the finished loading screen, which waits
// for the player and then opens the battle screen; the frames of the set-up are drawn on it.
// The driver switches to that screen: the battle's set-up knows no screens.
TEST_F(LoadingScreenDriverTest, TheSetUpEndsOnAFinishedLoadingScreenThatOpensTheBattle)
{
    // The finished frame is captured for the screen transition.
    if (!GetD3DEngine().HasTexture("rt_transition"))
        GetD3DEngine().CreateGameRenderTargets();
    GUI_LoadingScreenDriver driver;
    ScopedHook<SIM_BattleSetupHooks> installed(BattleSetupHook(), driver);
    GUI_LoadingScreen& screen = GetLoadingScreen();
    screen.nextMode = MODE_MAINMENU;
    screen.finished = 1;
    screen.progress = 0.0f;

    SIM_DeployedFleet player;
    SIM_DeployedFleet enemy;
    ASSERT_TRUE(player.Load("data/sample deployment/deployed.txt", nullptr, false));
    SIM_Battle battle;
    battle.SetSeed(7);
    ASSERT_NE(Navigation().GetModeId(), MODE_LOADING);
    ASSERT_TRUE(battle.Start(&Scenario("skirmish_convoy"), &player, &enemy, false));

    EXPECT_EQ(Navigation().GetModeId(), MODE_LOADING);
    EXPECT_EQ(Navigation().GetMode(), &screen);
    EXPECT_EQ(screen.finished, 1);
    EXPECT_FLOAT_EQ(screen.progress, 1.0f);
    EXPECT_EQ(screen.nextMode, MODE_BATTLE);
    EXPECT_EQ(screen.campaignLayout, 0);
    EXPECT_FALSE(screen.tipText.empty()) << "outside the campaign a tip is picked";
    EXPECT_EQ(screen.titleText, "Convoy Ambush - Easy") << "the screen names the battle";
}

TEST_F(LoadingScreenDriverTest, TheTitleNamesTheScenarioAndASkirmishsDifficulty)
{
    struct Case
    {
        const char* scenario;
        SIM_ScenarioDifficulty difficulty;
        const char* title;
    };
    const Case cases[] = {
        {"skirmish_nebula", SIM_ScenarioDifficulty::EASY, "Veil Nebula - Easy"},
        {"skirmish_nebula", SIM_ScenarioDifficulty::HARD, "Veil Nebula - Hard"},
        {"tutorial1", SIM_ScenarioDifficulty::EASY, "Tutorial: First Battle"},
        {"survival_siege", SIM_ScenarioDifficulty::MEDIUM, "Siege of Kessel Gate"},
    };
    for (const Case& c : cases)
    {
        SIM_Scenario& scenario = Scenario(c.scenario);
        scenario.difficulty = c.difficulty;
        EXPECT_EQ(GUI_LoadingScreen::TitleFor(scenario), c.title);
    }
}

namespace
{
// Counts the campaign panel's draws.
struct CountingHooks final : GUI_FrontendHooks
{
    void SupplyLimitsSaved() override {}
    void CampaignRaceSelectorClosed() override {}
    void DrawCampaignLoadingPanel() override { ++panels; }
    int panels = 0;
};
} // namespace

// A campaign battle's loading screen shows the campaign's opponent panel; a skirmish's does not.
TEST_F(LoadingScreenDriverTest, OnlyACampaignLoadingScreenDrawsTheCampaignPanel)
{
    CountingHooks hooks;
    ScopedHook<GUI_FrontendHooks> installed(FrontendHooks(), hooks);
    GUI_LoadingScreen screen;
    screen.campaignLayout = 0;
    screen.Render();
    screen.DrawProgress();
    EXPECT_EQ(hooks.panels, 0);
    screen.campaignLayout = 1;
    screen.Render();
    screen.DrawProgress();
    EXPECT_EQ(hooks.panels, 2);
}
