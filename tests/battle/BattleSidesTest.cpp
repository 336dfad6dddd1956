#include "BattleTestSupport.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle/SIM_AvoiderIndex.h"
#include "battle/SIM_BattleSetupHooks.h"
#include "battle/SIM_DrawnShip.h"
#include "battle/SIM_HeadlessBattleView.h"
#include "battle/SIM_LooksRandom.h"
#include "battle/SIM_RetreatManager.h"
#include "data/SIM_Scenario.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"

// What the battle shares with the sides around it: the set-up's calls to the loading screen
// and the frame, the looks-only random draws of the drawing side, and the neighbour lookup
// held to the plain walk through whole battles.
namespace
{
class BattleSidesTest : public BattleTestBase
{
protected:
    // The seeded skirmish to its end (a retreat ordered at a fixed frame); its digest.
    std::string RunSkirmish(SIM_AvoiderIndex::Lookup lookup = SIM_AvoiderIndex::Lookup::GRID)
    {
        player_.Clear();
        enemy_.Clear();
        SIM_BattleSession session;
        SIM_Battle& battle = session.Battle();
        battle.Avoiders().SetLookup(lookup);
        SIM_BattleFrame frame;
        if (!SetUpSkirmish(session, "skirmish_convoy", 20261214))
        {
            ADD_FAILURE() << "no battle";
            return {};
        }
        StepFrames(session, frame, 900);
        battle.GetRetreatManager().StartRetreat();
        StepFrames(session, frame, 100000);
        EXPECT_EQ(battle.state, SIM_BattleState::ENDED);
        return Digest(battle, frame);
    }

    // Two blocks of ships facing each other, a quarter of them fighters, as the benchmark's.
    void FillSide(SIM_DeployedFleet& fleet, int n, float x0, float mapHeight, bool player)
    {
        static const char* const kPlayer[4] = {"ai_fed_line", "ai_fed_escort", "ai_fed_raider",
                                               "ai_fed_interceptor"};
        static const char* const kEnemy[4] = {"ai_kor_line", "ai_kor_escort", "ai_kor_raider",
                                              "ai_kor_interceptor"};
        const int rows = std::max(1, static_cast<int>(std::sqrt(static_cast<float>(n))));
        for (int i = 0; i < n; ++i)
        {
            fleet.AddShip(testsupport::DeployedShip(
                (player ? kPlayer : kEnemy)[i % 4], i + 1,
                x0 + static_cast<float>(i / rows) * 60.0f * (player ? 1.0f : -1.0f),
                mapHeight / 2.0f + (static_cast<float>(i % rows) - rows / 2.0f) * 60.0f,
                player ? 90.0f : 270.0f));
        }
    }
};

TEST_F(BattleSidesTest, GridAndWalkAgreeOnEveryRepickOfACrowdedBattle)
{
    SIM_Scenario* scenario = testsupport::StarterData::FindScenario("skirmish_convoy");
    ASSERT_NE(scenario, nullptr);
    const int ships = 240;
    const float side = 60.0f * std::sqrt(static_cast<float>(ships)) * 3.0f + 1000.0f;
    scenario->mapsizex = side * 1.5f;
    scenario->mapsizey = side;
    scenario->generated = true;
    FillSide(player_, ships / 2, 300.0f, side, true);
    FillSide(enemy_, ships / 2, side * 1.5f - 300.0f, side, false);
    SIM_BattleSession session;
    SIM_Battle& battle = session.Battle();
    battle.Avoiders().SetLookup(SIM_AvoiderIndex::Lookup::CHECKED);
    battle.SetSeed(99);
    ASSERT_TRUE(battle.Start(scenario, &player_, &enemy_, false));
    SIM_BattleFrame frame;
    // Long enough for every ship to re-pick a few times as the blocks pass through each other.
    StepFrames(session, frame, 2400);
    EXPECT_GT(battle.Avoiders().Lookups(), 3u * battle.Avoiders().size());
    EXPECT_EQ(battle.Avoiders().Mismatches(), 0u);
}

TEST_F(BattleSidesTest, GridAndWalkEndTheSkirmishTheSameWay)
{
    const std::string walked = RunSkirmish(SIM_AvoiderIndex::Lookup::BRUTE_FORCE);
    ASSERT_FALSE(walked.empty());
    EXPECT_EQ(RunSkirmish(SIM_AvoiderIndex::Lookup::GRID), walked);
}

// A drawing side that draws random numbers every frame and for every ship it draws.
class DrawingView : public SIM_HeadlessBattleView
{
public:
    explicit DrawingView(bool fromSimulation) : fromSimulation_(fromSimulation) {}

    std::unique_ptr<SIM_DrawnShip> CreateDrawnShip(SIM_Ship& ship) override
    {
        Draw(ship.GetBattle(), 3);
        return SIM_HeadlessBattleView::CreateDrawnShip(ship);
    }
    void UpdateEffects(SIM_Battle& battle, const SIM_BattleFrame& frame) override
    {
        Draw(battle, 1 + frames_++ % 7);
        SIM_HeadlessBattleView::UpdateEffects(battle, frame);
    }
    int draws = 0;

private:
    void Draw(SIM_Battle& battle, int n)
    {
        for (int i = 0; i < n; ++i, ++draws)
        {
            // Sparks: where they fly and how long they glow.
            if (fromSimulation_)
            {
                battle.GetRandom().Next();
            }
            else
            {
                battle.GetLooksRandom().Range(0.0f, 360.0f);
            }
        }
    }
    bool fromSimulation_;
    int frames_ = 0;
};

TEST_F(BattleSidesTest, LooksOnlyDrawsLeaveTheBattleAsItWas)
{
    const std::string undrawn = RunSkirmish();
    ASSERT_FALSE(undrawn.empty());
    {
        DrawingView looks(false);
        ScopedHook<SIM_BattleView> installed(BattleViewHook(), looks);
        EXPECT_EQ(RunSkirmish(), undrawn);
        EXPECT_GT(looks.draws, 1000);
    }
    // The same draws from the simulation's ring would change how the battle goes: the test
    // can tell.
    DrawingView simulation(true);
    ScopedHook<SIM_BattleView> installed(BattleViewHook(), simulation);
    EXPECT_NE(RunSkirmish(), undrawn);
}

TEST_F(BattleSidesTest, LooksGeneratorFollowsTheBattleSeedWithoutTouchingTheRings)
{
    auto firstDraws = [&](std::uint32_t seed, float& simulationDraw)
    {
        player_.Clear();
        enemy_.Clear();
        SIM_BattleSession session;
        SIM_Battle& battle = session.Battle();
        EXPECT_TRUE(SetUpSkirmish(session, "skirmish_convoy", seed));
        std::vector<float> draws;
        for (int i = 0; i < 16; ++i)
        {
            const float v = battle.GetLooksRandom().Next();
            EXPECT_GE(v, 0.0f);
            EXPECT_LT(v, 1.0f);
            draws.push_back(v);
        }
        simulationDraw = battle.GetRandom().Next();
        return draws;
    };
    float simA = 0.0f;
    float simB = 0.0f;
    float simC = 0.0f;
    const std::vector<float> a = firstDraws(5, simA);
    EXPECT_EQ(firstDraws(5, simB), a);
    EXPECT_NE(firstDraws(6, simC), a);
    EXPECT_EQ(simA, simB);

    // Looks draws between two simulation draws do not move the simulation's ring.
    player_.Clear();
    enemy_.Clear();
    SIM_BattleSession session;
    SIM_Battle& battle = session.Battle();
    ASSERT_TRUE(SetUpSkirmish(session, "skirmish_convoy", 5));
    for (int i = 0; i < 100; ++i)
    {
        battle.GetLooksRandom().Below(10);
    }
    EXPECT_EQ(battle.GetRandom().Next(), simA);
}

// Records what the set-up tells the screens, with the number of ships at that moment.
class RecordingScreens : public SIM_BattleSetupHooks
{
public:
    explicit RecordingScreens(SIM_Battle& battle) : battle_(battle) {}
    void BeginLoading(bool campaignLayout, const SIM_Scenario&) override
    {
        Log(campaignLayout ? "begin campaign" : "begin");
    }
    void ShowProgress(float progress) override
    {
        progress_.push_back(progress);
        Log("progress");
    }
    void FinishLoading() override { Log("finish"); }

    std::vector<std::string> calls;
    std::vector<std::size_t> shipCounts;
    std::vector<float> progress_;
    bool setUpWhenFinished = false;

private:
    void Log(const std::string& call)
    {
        calls.push_back(call);
        shipCounts.push_back(battle_.AllShips().size());
        if (call == "finish")
        {
            setUpWhenFinished = battle_.setupDone;
        }
    }
    SIM_Battle& battle_;
};

TEST_F(BattleSidesTest, SetUpReportsProgressBetweenItsStepsAndEndsOnTheLoadingScreen)
{
    SIM_BattleSession session;
    SIM_Battle& battle = session.Battle();
    RecordingScreens screens(battle);
    ScopedHook<SIM_BattleSetupHooks> installed(BattleSetupHook(), screens);
    // The screens around decide what shows once the set-up is done; the battle switches none.
    Navigation().SwitchMode(MODE_MAINMENU, nullptr);
    ASSERT_TRUE(SetUpSkirmish(session));
    EXPECT_EQ(Navigation().GetModeId(), MODE_MAINMENU);
    Navigation().SwitchMode(0, nullptr);

    const std::vector<std::string> expected = {"begin",    "progress", "progress", "progress",
                                               "progress", "progress", "finish"};
    EXPECT_EQ(screens.calls, expected);
    EXPECT_EQ(screens.progress_, (std::vector<float>{0.1f, 0.5f, 0.6f, 0.7f, 0.9f}));
    ASSERT_EQ(screens.shipCounts.size(), expected.size());
    // Before any ship, after the player's ships, and with every ship from the enemy's on.
    EXPECT_EQ(screens.shipCounts[0], 0u);
    EXPECT_EQ(screens.shipCounts[1], 0u);
    EXPECT_GT(screens.shipCounts[2], 0u);
    EXPECT_EQ(screens.shipCounts[3], screens.shipCounts[2]);
    EXPECT_GT(screens.shipCounts[4], screens.shipCounts[3]);
    EXPECT_EQ(screens.shipCounts.back(), battle.AllShips().size());
    EXPECT_TRUE(screens.setUpWhenFinished);

    // A second set-up drops the first battle's statistics and tells the campaign layout when
    // it is a campaign battle.
    battle.GetStatsDatabase().AddStrengthSample(1.0f, 1.0f, 0.0f);
    screens.calls.clear();
    SIM_DeployedFleet enemy;
    ASSERT_TRUE(enemy.Load(scenario_->GetAIDeploymentPath(), scenario_, false));
    ASSERT_TRUE(battle.Start(scenario_, &player_, &enemy, true));
    ASSERT_FALSE(screens.calls.empty());
    EXPECT_EQ(screens.calls.front(), "begin campaign");
    EXPECT_TRUE(battle.GetStatsDatabase().StrengthSamples().empty());
}
} // namespace
