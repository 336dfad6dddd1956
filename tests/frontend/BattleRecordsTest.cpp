/*
 * Ends battles by victory, defeat or retreat, or leaves them, and checks what reaches the scenario
 * progress, the honour points and the usage flags. The fixture hooks a BattleRecords into the
 * battle code, so a test drives SIM_Battle and then reads the global stores. SetUpSkirmish has to
 * succeed first, as the tests work on the scenario_ it is run for.
 */
#include "../battle/BattleTestSupport.h"

#include <gtest/gtest.h>

#include "app/APP_UsageMetrics.h"
#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleSession.h"
#include "data/SIM_HighScores.h"
#include "data/SIM_Scenario.h"
#include "frontend/BattleRecords.h"

// The front end writes a finished battle's result into the player's records; the battle
// itself only decides.
class BattleRecordsTest : public BattleTestBase
{
protected:
    BattleRecords records_;
    // Must stay below records_: members are built in order and destroyed in reverse, so the hook's
    // scope lies within the lifetime of the object it refers to.
    ScopedHook<SIM_BattleRecords> installed_{BattleRecordsHook(), records_};
};

TEST_F(BattleRecordsTest, VictoryAwardsTheHonourAboveTheBest)
{
    SIM_BattleSession session;
    SIM_Battle& battle = session.Battle();
    ASSERT_TRUE(SetUpSkirmish(session));
    SIM_ScenarioProgress* progress = GetHighScores().GetProgress(*scenario_);
    ASSERT_NE(progress, nullptr);
    // Honour is the part of the cost limit that the fleet left unspent.
    const int honour = scenario_->fleetcostlimit - static_cast<int>(session.PlayerFleet().cost);
    ASSERT_GT(honour, 100);
    // The old best is set 100 short of the new honour, so the victory may pay only the difference:
    // with 900 honour and a best of 800 it earns 100, not 900. The check above keeps this old best
    // positive.
    progress->HighestHonour(scenario_->difficulty) = honour - 100;
    const int pointsBefore = GetHighScores().GetPoints();
    battle.Victory();
    EXPECT_EQ(battle.pointsEarned, 100);
    EXPECT_EQ(session.Outcome().points, 100);
    EXPECT_EQ(progress->HighestHonour(scenario_->difficulty), honour);
    EXPECT_TRUE(progress->Beaten(scenario_->difficulty));
    EXPECT_EQ(GetHighScores().GetPoints(), pointsBefore + 100);
    EXPECT_TRUE(GetUsageMetrics().GetFlag(scenario_->name + "_won"));
    // The same victory again earns nothing.
    EXPECT_EQ(BattleRecords::AwardHonour(*scenario_, session.PlayerFleet().cost), 0);
}

TEST_F(BattleRecordsTest, DefeatAndRetreatStoreNoProgress)
{
    struct Case
    {
        SIM_BattleResult result;
        bool lostFlag;
    };
    // The retreat first: the usage flags stay set for the rest of the run.
    for (const Case& c :
         {Case{SIM_BattleResult::RETREAT, false}, Case{SIM_BattleResult::DEFEAT, true}})
    {
        SIM_BattleSession session;
        SIM_Battle& battle = session.Battle();
        ASSERT_TRUE(SetUpSkirmish(session));
        const int pointsBefore = GetHighScores().GetPoints();
        // EndBattle is called directly, so the result has to be in place before it; it decides
        // whether the lost flag is set.
        battle.result = c.result;
        battle.EndBattle();
        EXPECT_EQ(battle.pointsEarned, 0);
        EXPECT_FALSE(GetHighScores().GetProgress(*scenario_)->Beaten(scenario_->difficulty));
        EXPECT_EQ(GetHighScores().GetPoints(), pointsBefore);
        EXPECT_EQ(GetUsageMetrics().GetFlag(scenario_->name + "_lost"), c.lostFlag);
    }
}

TEST_F(BattleRecordsTest, AVictoryInAGeneratedScenarioEarnsNoHonour)
{
    SIM_BattleSession session;
    ASSERT_TRUE(SetUpSkirmish(session));
    // Marked only after the set-up, which ran as for an ordinary skirmish; the flag is read when
    // the victory is recorded.
    scenario_->generated = true;
    const int pointsBefore = GetHighScores().GetPoints();
    session.Battle().Victory();
    EXPECT_EQ(session.Outcome().points, 0);
    EXPECT_EQ(GetHighScores().GetPoints(), pointsBefore);
    // A generated scenario keeps no progress record of its own.
    EXPECT_EQ(GetHighScores().GetProgress(*scenario_), nullptr);
    // While the flag is set the progress lookup gives null. Clearing it brings the scenario's
    // record back, which shows that the victory left no mark there.
    scenario_->generated = false;
    EXPECT_FALSE(GetHighScores().GetProgress(*scenario_)->Beaten(scenario_->difficulty));
}

TEST_F(BattleRecordsTest, ATutorialIsBeatenOnceItIsLeft)
{
    SIM_BattleSession session;
    ASSERT_TRUE(SetUpSkirmish(session, "tutorial1"));
    SIM_Battle& battle = session.Battle();
    ASSERT_EQ(scenario_->GetType(), SIM_ScenarioType::TUTORIAL);
    // Even a lost tutorial counts as beaten, but the mark comes from OnLeaveBattle and not from
    // the result, so it must still be missing here.
    battle.Defeat();
    EXPECT_FALSE(GetHighScores().GetProgress(*scenario_)->Beaten(scenario_->difficulty));
    battle.OnLeaveBattle();
    EXPECT_TRUE(GetHighScores().GetProgress(*scenario_)->Beaten(scenario_->difficulty));
}
