// What a fought battle leaves in the campaign, as the battle's end hands its outcome in: the
// world a victory takes, and the player's runs of victories and defeats that set the AI's
// mood. Each rule is checked on the model and again after a save and a load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CampaignFixture.h"
#include "FleetDisappearances.h"
#include "campaign/SIM_CampaignDifficulty.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignProgress.h"
#include "campaign/SIM_CampaignState.h"
#include "campaign/SIM_CampaignTurnDriver.h"

namespace
{
using fleetlife::World;

class BattleOutcomeRulesTest : public CampaignFixture
{
protected:
    void SetUp() override
    {
        CampaignFixture::SetUp();
        ASSERT_TRUE(StartFixtureCampaign());
    }
    // A player attack from home on Gatehold (an enemy world again), fought to the result: a
    // victory brings every player ship back and destroys the enemy, a defeat or a retreat
    // loses every player ship.
    static void FightForGatehold(int result)
    {
        World(2)->territory = TERRITORY_ENEMY;
        fleetlife::Scene scene;
        fleetlife::StageAttacking(scene);
        if (result != SIM_CampaignBattleOutcome::VICTORY)
        {
            fleetlife::Fight(scene, result);
            return;
        }
        fleetlife::Fight(scene, result,
                         [](SIM_CampaignBattleOutcome& outcome)
                         {
                             fleetlife::AllCameBack(outcome);
                             outcome.enemyShips.front().destroyed = true;
                             outcome.enemyShips.front().health = 0.0f;
                         });
        State().captures.Clear();
    }
    static bool SaveAndLoad() { return State().progress.Save() && Reload("fixturerun"); }
};

// A world the player held long ago, lost and now takes back counts as freshly conquered: its
// turns since conquest start again from none, in the save as well.
TEST_F(BattleOutcomeRulesTest, AWorldTakenBackIsFreshlyConqueredAgain)
{
    World(2)->turnsSinceConquest = 9;
    FightForGatehold(SIM_CampaignBattleOutcome::VICTORY);
    ASSERT_EQ(World(2)->territory, TERRITORY_PLAYER);
    EXPECT_EQ(World(2)->turnsSinceConquest, 0);
    ASSERT_TRUE(SaveAndLoad());
    EXPECT_EQ(World(2)->territory, TERRITORY_PLAYER);
    EXPECT_EQ(World(2)->turnsSinceConquest, 0);
    EXPECT_LT(World(2)->turnsSinceConquest,
              GetCampaignOptions().GetInt("freshly_conquered_needs_defense"));
}

struct BattleRunCase
{
    const char* name;
    std::vector<int> results; // in the order fought
    int victories;            // the runs after the last one
    int defeats;
};

class BattleRunTest : public BattleOutcomeRulesTest,
                      public ::testing::WithParamInterface<BattleRunCase>
{
};

// A victory ends a run of defeats and a defeat or a retreat a run of victories; a run grows
// by one a battle of its kind.
TEST_P(BattleRunTest, EachResultEndsTheOtherRun)
{
    const BattleRunCase& c = GetParam();
    for (int result : c.results)
    {
        FightForGatehold(result);
        if (HasFatalFailure())
            return;
    }
    for (const char* when : {"after the battles", "after a save and a load"})
    {
        SCOPED_TRACE(when);
        const SIM_CampaignDifficulty& difficulty = State().difficulty;
        EXPECT_EQ(difficulty.met[SIM_CampaignDifficulty::kConsecutiveVictories], c.victories);
        EXPECT_EQ(difficulty.met[SIM_CampaignDifficulty::kConsecutiveDefeats], c.defeats);
        ASSERT_TRUE(SaveAndLoad());
    }
}

constexpr int kWon = SIM_CampaignBattleOutcome::VICTORY;
constexpr int kLost = SIM_CampaignBattleOutcome::DEFEAT;
constexpr int kFled = SIM_CampaignBattleOutcome::RETREAT;

INSTANTIATE_TEST_SUITE_P(
    Runs, BattleRunTest,
    ::testing::Values(BattleRunCase{"AVictoryEndsDefeats", {kLost, kLost, kWon}, 1, 0},
                      BattleRunCase{"AVictoryEndsARetreat", {kFled, kWon}, 1, 0},
                      BattleRunCase{"ADefeatEndsVictories", {kWon, kWon, kLost}, 0, 1},
                      BattleRunCase{"ARetreatEndsVictories", {kWon, kFled}, 0, 1},
                      BattleRunCase{"VictoriesRun", {kWon, kWon, kWon}, 3, 0},
                      BattleRunCase{"DefeatsAndRetreatsRun", {kLost, kFled, kLost}, 0, 3}),
    [](const auto& info) { return std::string(info.param.name); });
} // namespace
