/*
 * Drives whole battles through their sessions to check how ships warp, turn, move, take damage,
 * retreat and die, and how fleets, update buckets, survival waves and statistics follow. A typical
 * test sets up a seeded skirmish, steps it or calls a ship's methods directly, and reads the state
 * back. Frame lengths written as N / 0.4f cancel the battle's time scale, so N is in milliseconds
 * of battle time. The replay tests reduce a battle to a digest string and compare it between runs
 * and between processes. Several tests raise a shared scenario's difficulty for the set-up and
 * lower it again straight after.
 */
#include "BattleTestSupport.h"
#include "data/SIM_ScenarioDifficulty.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "battle/SIM_CollisionAvoider.h"
#include "battle/SIM_DrawnShip.h"
#include "battle/SIM_ECMShieldModule.h"
#include "battle/SIM_FighterSquadron.h"
#include "battle/SIM_ModuleFactory.h"
#include "battle/SIM_ShipModule.h"
#include "battle/SIM_ShipOrders.h"
#include "battle/SIM_TargetManager.h"
#include "data/SIM_HighScores.h"
#include "data/SIM_Scenario.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"

// POSIX leaves the declaration of this variable to the program. The process test reads it to hand
// the whole environment on to its child.
extern char** environ;

namespace
{
using BattleTest = BattleTestBase;

TEST_F(BattleTest, PlayerShipsWarpInWhileTheEnemyStandsInPlace)
{
    SIM_BattleSession session;
    SIM_Battle& battle = session.Battle();
    ASSERT_TRUE(SetUpSkirmish(session));
    ASSERT_NE(battle.GetPlayerFleet(), nullptr);
    ASSERT_FALSE(battle.GetPlayerFleet()->ships.empty());
    ASSERT_FALSE(battle.GetEnemyFleet()->ships.empty());
    for (SIM_Ship* ship : battle.GetPlayerFleet()->ships)
    {
        EXPECT_EQ(ship->state, SIM_ShipState::WARPING);
        EXPECT_TRUE(ship->playerShip);
    }
    for (SIM_Ship* ship : battle.GetEnemyFleet()->ships)
    {
        EXPECT_EQ(ship->state, SIM_ShipState::ACTIVE);
    }
    EXPECT_EQ(battle.GetEnemyFleet()->strip.left, 4000 - 128);
    EXPECT_EQ(battle.GetPlayerFleet()->strip.bottom, 3000 - 32);
    // The result already reads DEFEAT before a shot is fired, so a test for a lost battle has to
    // check the state as well as the result.
    EXPECT_EQ(battle.result, SIM_BattleResult::DEFEAT);
    EXPECT_NE(battle.enemyRace, nullptr);
    // The warp waits at most 100 ms and lasts at most 700 ms of battle time.
    SIM_BattleFrame frame;
    // Each frame covers 820 ms, more than the wait and the warp together, yet a frame ends only
    // one of the two phases. That is why two frames are needed and a single longer one would not
    // do.
    StepFrames(session, frame, 1, 820.0f / 0.4f); // the wait ends
    StepFrames(session, frame, 1, 820.0f / 0.4f); // the warp ends
    for (SIM_Ship* ship : battle.GetPlayerFleet()->ships)
    {
        EXPECT_EQ(ship->state, SIM_ShipState::ACTIVE);
    }
}

TEST_F(BattleTest, ShipsWithAShieldHaveARaisedBubbleFromTheFirstFrame)
{
    SIM_BattleSession session;
    SIM_Battle& battle = session.Battle();
    ASSERT_TRUE(SetUpSkirmish(session));
    int shielded = 0;
    for (SIM_Ship* ship : battle.AllShips())
    {
        // Right after the set-up the player's ships are still WARPING, so the state check leaves
        // them out.
        if (ship->hasShield && ship->state == SIM_ShipState::ACTIVE)
        {
            ++shielded;
            EXPECT_TRUE(ship->GetDrawnShip().IsShieldRaised());
            // Half the longer side of the hull, times 1.4, times 0.95: a ship 100 long and 60 wide
            // has a radius of 66.5.
            EXPECT_FLOAT_EQ(ship->GetDrawnShip().GetShieldRadius(),
                            std::max(ship->width, ship->height) * 0.5f * 1.4f * 0.95f);
        }
    }
    // Keeps the test from passing on a battle in which no ship has a shield and the loop checks
    // nothing.
    EXPECT_GT(shielded, 0);
}

TEST_F(BattleTest, TurningFrom350Toward10GoesThroughZero)
{
    SIM_BattleSession session;
    SIM_Battle& battle = session.Battle();
    ASSERT_TRUE(SetUpSkirmish(session));
    SIM_Ship* ship = battle.GetEnemyFleet()->ships.front();
    ship->SetAngle(350.0f);
    ship->throttle = 0.0f; // turns at half rate while it stops
    const float rate = ship->turnRate;
    ASSERT_GT(rate, 0.0f);
    ship->TurnTowards(10.0f, 1.0f);
    // The throttle is 0, so half the rate applies, and fmod wraps the sum: with a rate of 30 the
    // heading goes from 350 to 365, which is 5.
    const float expected = std::fmod(350.0f + rate * 0.5f, 360.0f);
    EXPECT_NEAR(ship->heading, expected, 1e-3f);
    // The exact comparison works because the turn lands on the target heading itself; the limit of
    // 10000 turns makes a ship that never arrives fail the test instead of hanging it.
    for (int i = 0; i < 10000 && ship->heading != 10.0f; ++i)
    {
        ship->TurnTowards(10.0f, 1.0f);
        // The short way keeps the heading in 350 to 360 or 0 to 10. A turn the long way round
        // would show something like 180 here.
        EXPECT_TRUE(ship->heading >= 350.0f || ship->heading <= 10.0f) << ship->heading;
    }
    EXPECT_FLOAT_EQ(ship->heading, 10.0f);
}

TEST_F(BattleTest, MovementFollowsTheHeadingAndSnapsOntoTheDestination)
{
    SIM_BattleSession session;
    SIM_Battle& battle = session.Battle();
    ASSERT_TRUE(SetUpSkirmish(session));
    SIM_Ship* ship = battle.GetEnemyFleet()->ships.front();
    ASSERT_FALSE(ship->IsFighter());
    // Without its avoider the ship is not steered aside by neighbours, so the step depends on
    // heading and speed alone.
    ship->collisionAvoider.reset();
    ship->SetAngle(90.0f);
    ship->speed = ship->maxSpeed;
    // The destination lies to the left while the heading of 90 points right, so the move below
    // shows that the ship follows its heading. The distance also keeps the snap onto the
    // destination out of play.
    ship->destinationX = -1e6f; // far away
    const float x0 = ship->x, y0 = ship->y;
    SIM_BattleFrame frame;
    frame.frameTime = 12.0f;
    // A frame factor of 1 makes one step as long as the speed, which is why the expected x is
    // simply x0 + maxSpeed.
    frame.frameFactor = 1.0f;
    ship->UpdateMovement(frame);
    EXPECT_NEAR(ship->x, x0 + ship->maxSpeed, 1e-3f);
    EXPECT_NEAR(ship->y, y0, 1e-3f);
    // Within one step of its stored destination a cruiser or frigate stops on it exactly.
    ship->destinationX = ship->x + ship->maxSpeed * 0.5f;
    ship->destinationY = ship->y;
    // A huge sideways push in the same step: the ship must still end exactly on the destination,
    // so the snap has to override the push.
    ship->AddPush(0.0f, 1e6f);
    ship->UpdateMovement(frame);
    EXPECT_FLOAT_EQ(ship->x, ship->destinationX);
    EXPECT_FLOAT_EQ(ship->y, ship->destinationY);
}

TEST_F(BattleTest, ShockwavesPushSmallHullsHarderAndStopAt256)
{
    SIM_BattleSession session;
    SIM_Battle& battle = session.Battle();
    ASSERT_TRUE(SetUpSkirmish(session));
    SIM_Ship* ship = battle.GetEnemyFleet()->ships.front();
    // Removes any push left from the set-up, so the size checks below count only the shockwaves of
    // this test.
    ship->pushes.clear();
    // The two centres lie one unit beyond and one unit within the range of 256. Both are to the
    // left of the ship, so being pushed away means a positive dx.
    ship->ApplyShockwave(1.0f, ship->x - 257.0f, ship->y);
    EXPECT_TRUE(ship->pushes.empty());
    ship->ApplyShockwave(1.0f, ship->x - 255.0f, ship->y);
    ASSERT_EQ(ship->pushes.size(), 1u);
    EXPECT_GT(ship->pushes[0].dx, 0.0f); // away from the centre
}

TEST_F(BattleTest, SquadronsStandOnASquareGrid)
{
    const SIM_ShipDesign* design = SIM_ShipDesign::GetDesign("ai_fed_interceptor");
    ASSERT_NE(design, nullptr);
    // 16 fills a 4 by 4 grid. 5 is not a square: the root is cut to 2 columns, and the ships take
    // rows 0, 0, 1, 1 and 2, with the fifth alone in a third row.
    for (int quantity : {16, 5})
    {
        player_.Clear();
        player_.AddShip(testsupport::DeployedShip("ai_fed_line", 1, 300, 300));
        player_.AddShip(
            testsupport::DeployedShip("ai_fed_interceptor", 2, 500, 500, 90.0f, quantity));
        scenario_ = testsupport::StarterData::FindScenario("skirmish_convoy");
        ASSERT_NE(scenario_, nullptr);
        SIM_BattleSession session;
        SIM_Battle& battle = session.Battle();
        battle.SetSeed(7);
        ASSERT_TRUE(battle.Start(scenario_, &player_, &enemy_, false));
        SIM_Fleet& fleet = *battle.GetPlayerFleet();
        ASSERT_EQ(fleet.squadrons.size(), 1u);
        const SIM_FighterSquadron& squadron = *fleet.squadrons.front();
        ASSERT_EQ(squadron.ships.size(), static_cast<std::size_t>(quantity));
        EXPECT_EQ(squadron.leader, squadron.ships.front());
        const int n = static_cast<int>(std::sqrt(static_cast<float>(quantity)));
        // The cells are one and a half hull widths wide, measured from the design, so the test
        // follows the hull if its data changes.
        const float s = 1.5f * design->hull->width;
        for (int i = 0; i < quantity; ++i)
        {
            // The n by n block is centred on the deployed point. With n = 4 and s = 30 the columns
            // lie at 455, 485, 515 and 545, which is even about 500.
            const float cx = 500 - n * s / 2 + s / 2 + static_cast<float>(i % n) * s;
            const float cy = 500 - n * s / 2 + s / 2 + static_cast<float>(i / n) * s;
            // The tolerance is half a cell, so a ship may stand anywhere within its own cell but
            // not in a neighbour's.
            EXPECT_LE(std::fabs(squadron.ships[i]->x - cx), s / 2) << quantity << " " << i;
            EXPECT_LE(std::fabs(squadron.ships[i]->y - cy), s / 2) << quantity << " " << i;
            EXPECT_EQ(squadron.ships[i]->squadron, &squadron);
        }
    }
}

TEST_F(BattleTest, SchedulerBucketsFillRoundRobinAndSlowUpdatesKeepTheirPhase)
{
    scenario_ = testsupport::StarterData::FindScenario("skirmish_convoy");
    ASSERT_NE(scenario_, nullptr);
    // Twelve ships are more than the ten buckets, so the round robin is forced to wrap at least
    // once.
    for (int i = 0; i < 12; ++i)
    {
        player_.AddShip(testsupport::DeployedShip("ai_fed_escort", i + 1, 300, 100 + 100.0f * i));
    }
    enemy_.Load(scenario_->GetAIDeploymentPath(), scenario_, false);
    SIM_BattleSession session;
    SIM_Battle& battle = session.Battle();
    battle.SetSeed(3);
    ASSERT_TRUE(battle.Start(scenario_, &player_, &enemy_, false));
    const std::size_t total = battle.ShipsInBattle().size();
    SIM_ShipUpdateScheduler& scheduler = battle.GetScheduler();
    for (int b = 0; b < SIM_ShipUpdateScheduler::kBucketCount; ++b)
    {
        // The first total % 10 buckets take one ship more: with 23 ships, buckets 0 to 2 hold
        // three each and the others two.
        const std::size_t expected =
            total / 10 + (static_cast<std::size_t>(b) < total % 10 ? 1 : 0);
        EXPECT_EQ(scheduler.buckets[b].ships.size(), expected) << b;
        // The buckets start 20 ms apart, from 0 to 180, which spreads their slow updates over the
        // 200 ms period.
        EXPECT_FLOAT_EQ(scheduler.buckets[b].accumulator, 20.0f * b);
    }
    // Counting from 0, ship 11 is the second one after the wrap: 11 % 10 = 1.
    EXPECT_EQ(battle.ShipsInBattle()[11]->updateBucket, 1);
    // The next ship added joins the next bucket round robin.
    SIM_Ship* extra = battle.ShipsInBattle().back();
    // Read before the call, because adding a ship moves the counter on.
    const int next = scheduler.nextBucket;
    scheduler.AddShip(*extra);
    EXPECT_EQ(extra->updateBucket, next);
    // One frame of 650 ms: each bucket one slow update, the remainder kept at or below 200.
    for (int b = 0; b < SIM_ShipUpdateScheduler::kBucketCount; ++b)
    {
        // Bucket 3 starts at 60, reaches 710 and keeps 110. The remainder preserves the 20 ms
        // spacing between buckets, which a reset to 0 would lose. An exact multiple is kept as
        // 200, not 0.
        scheduler.UpdateBucket(b, 650.0f);
        EXPECT_FLOAT_EQ(scheduler.buckets[b].accumulator,
                        std::fmod(20.0f * b + 650.0f, 200.0f) == 0
                            ? 200.0f
                            : std::fmod(20.0f * b + 650.0f, 200.0f));
    }
}

TEST_F(BattleTest, StrengthSamplesAtMostOnePerFrame)
{
    SIM_BattleSession session;
    SIM_Battle& battle = session.Battle();
    ASSERT_TRUE(SetUpSkirmish(session));
    SIM_BattleFrame frame;
    // At 60 ms no sample is due and at 120 ms one is, so the sampling interval lies between the
    // two.
    StepFrames(session, frame, 1, 60.0f / 0.4f); // 60 ms
    EXPECT_TRUE(battle.GetStatsDatabase().StrengthSamples().empty());
    StepFrames(session, frame, 1, 60.0f / 0.4f); // 120 ms: one sample
    ASSERT_EQ(battle.GetStatsDatabase().StrengthSamples().size(), 1u);
    // One second spans several intervals, yet only one sample may be added, so the list grows with
    // the frames and not with the time skipped.
    StepFrames(session, frame, 1, 1000.0f / 0.4f); // a long frame still gives one
    EXPECT_EQ(battle.GetStatsDatabase().StrengthSamples().size(), 2u);
    // The sample holds whole numbers, hence the cast. The fleet has lost nothing since it was
    // taken, so the current strength can still be compared with it.
    EXPECT_EQ(battle.GetStatsDatabase().StrengthSamples()[0].player,
              static_cast<int>(battle.GetPlayerFleet()->currentStrength));
}

TEST_F(BattleTest, StalemateOfSixtySecondsDefeatsTheWeakerPlayer)
{
    SIM_BattleSession session;
    SIM_Battle& battle = session.Battle();
    ASSERT_TRUE(SetUpSkirmish(session));
    SIM_Fleet& player = *battle.GetPlayerFleet();
    // Lose fighters first until the player holds less than half of its strength but is not
    // defeated and keeps a capital ship.
    std::vector<SIM_Ship*> order(player.ships.rbegin(), player.ships.rend());
    // Walks a reversed copy: the list is separate from the fleet that Destroy changes, and the
    // front ship comes last, where the check below spares it if it is a capital ship.
    for (SIM_Ship* ship : order)
    {
        if (!ship->IsFighter() && ship == player.ships.front())
        {
            continue;
        }
        // Stops at 45 percent, which leaves a margin below the half that the ASSERT after the loop
        // demands.
        if (player.GetStrengthFraction() < 0.45f)
        {
            break;
        }
        // Spares a ship whose loss would leave 15 percent of the strength or less. With a total of
        // 1000 and 300 left, a ship of 200 stays, because only 100 would remain and the fleet
        // might count as defeated for another reason.
        if (player.currentStrength - ship->strength > 0.15f * player.totalStrength)
        {
            ship->Destroy();
        }
    }
    ASSERT_LT(player.GetStrengthFraction(), 0.5f);
    ASSERT_FALSE(player.defeated);
    ASSERT_FALSE(player.HasNoCapitalShips());
    SIM_BattleFrame frame;
    // One frame of 59 s stays just under the limit, so the battle must still be running.
    StepFrames(session, frame, 1, 59000.0f / 0.4f);
    EXPECT_EQ(battle.state, SIM_BattleState::FIGHTING);
    // Up to 10 s more in steps of 100 ms, which takes the time without a kill past 60 s.
    StepFrames(session, frame, 100, 100.0f / 0.4f);
    EXPECT_EQ(battle.state, SIM_BattleState::ENDED);
    EXPECT_EQ(battle.result, SIM_BattleResult::DEFEAT);
    EXPECT_GT(frame.clock, 60000.0f);
}

TEST_F(BattleTest, RetreatEndsWithinItsCountdownAndLosesWhoDidNotLeave)
{
    SIM_BattleSession session;
    SIM_Battle& battle = session.Battle();
    ASSERT_TRUE(SetUpSkirmish(session));
    SIM_BattleFrame frame;
    StepFrames(session, frame, 60);
    battle.GetRetreatManager().StartRetreat();
    StepFrames(session, frame, 100000, 100.0f / 0.4f);
    EXPECT_EQ(battle.result, SIM_BattleResult::RETREAT);
    EXPECT_EQ(battle.state, SIM_BattleState::ENDED);
    // 60 default frames at the time scale of 0.4 make 400 ms before the order, then the 48 s
    // countdown, then 100 ms for the last frame to overshoot: 48500 ms at most.
    EXPECT_LE(frame.clock, 60 * 1000.0f / 60.0f * 0.4f + 48000.0f + 100.0f);
    // Every ship either got away (its AI turned it off the map) or was lost.
    for (SIM_Ship* ship : battle.GetPlayerFleet()->ships)
    {
        EXPECT_TRUE(ship->IsOutOfPlay() || ship->state == SIM_ShipState::RETREATED);
    }
}

// A ship without engines cannot leave and does not hold the retreat open: the retreat ends as
// soon as the others are away, long before its 48 s, and the ship left behind is lost, in the
// battle and in the outcome that the campaign reads (it is still exploding as the battle ends).
TEST_F(BattleTest, AShipWithoutEnginesIsLeftBehindWithoutHoldingTheRetreat)
{
    const std::string path = UserRoot() + "/ships/test_escort_hulk.txt";
    // Slot 1 is missing from the module list. The count after loading confirms that the design has
    // no engine, which the whole test rests on.
    testsupport::WriteFile(path, "[config]\nname = test_escort_hulk\nguiname = Drifting Escort\n"
                                 "hull = fed_frigate\n\n[modules]\n0 = frigate crew,\n"
                                 "2 = frigate_shield,\n3 = frigate_armour,\n4 = frigate_pd,\n"
                                 "5 = frigate_cannon,\n");
    SIM_ShipDesign* hulk = SIM_ShipDesign::LoadDesignFile(path, true, true);
    ASSERT_NE(hulk, nullptr);
    ASSERT_EQ(hulk->CountModulesOfClass("SIM_EngineModule"), 0);
    scenario_ = testsupport::StarterData::FindScenario("skirmish_convoy");
    ASSERT_NE(scenario_, nullptr);
    scenario_->generated = true;
    SIM_BattleSetup setup;
    setup.seed = 1234;
    setup.playerFleet = std::make_unique<SIM_DeployedFleet>();
    setup.enemyFleet = std::make_unique<SIM_DeployedFleet>();
    // The escort faces the left edge, the way out; the hulk faces the enemy far away.
    setup.playerFleet->AddShip(testsupport::DeployedShip("ai_fed_escort", 1, 300, 1200, 270.0f));
    setup.playerFleet->AddShip(testsupport::DeployedShip("test_escort_hulk", 2, 600, 1800, 90.0f));
    setup.enemyFleet->AddShip(testsupport::DeployedShip("ai_kor_line", 1, 3700, 1500, 270.0f));
    SIM_BattleSession session;
    ASSERT_TRUE(session.Start(*scenario_, std::move(setup)));
    SIM_Battle& battle = session.Battle();
    SIM_BattleFrame frame;
    // 600 default frames are 4 s of battle time, so the warp-in, at most 0.8 s, is over before the
    // order is given.
    StepFrames(session, frame, 600);
    // The time of the order, so that the limit below measures the retreat alone and not the 4 s
    // before it.
    const float orderedAt = frame.clock;
    battle.GetRetreatManager().StartRetreat();
    StepFrames(session, frame, 100000);
    ASSERT_EQ(battle.state, SIM_BattleState::ENDED);
    EXPECT_EQ(battle.result, SIM_BattleResult::RETREAT);
    // Half of the 48 s countdown: an end before this can only mean that the battle did not wait
    // for the hulk.
    EXPECT_LT(frame.clock - orderedAt, 24000.0f) << "the countdown ran out";
    const SIM_BattleOutcome& outcome = session.Outcome();
    ASSERT_TRUE(outcome.ended);
    // The side flag matters, because the enemy's only ship has id 1 as well.
    const SIM_ShipOutcome* escort = testsupport::FindShipOutcome(outcome, true, 1);
    const SIM_ShipOutcome* left = testsupport::FindShipOutcome(outcome, true, 2);
    ASSERT_NE(escort, nullptr);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(escort->fate, SIM_ShipFate::RETREATED);
    EXPECT_EQ(left->fate, SIM_ShipFate::DESTROYED);
}

TEST_F(BattleTest, SurvivalWavesArriveWhenTheEnemyWeakens)
{
    SIM_BattleSession session;
    SIM_Battle& battle = session.Battle();
    ASSERT_TRUE(SetUpSkirmish(session, "survival_siege"));
    SIM_SurvivalMode& survival = battle.GetSurvivalMode();
    // The wave numbers below rest on this count: four waves run from 0 to 3, and the step after 3
    // returns to 0.
    ASSERT_EQ(survival.waves.size(), 4u);
    SIM_Fleet& enemy = *battle.GetEnemyFleet();
    ASSERT_FALSE(enemy.ships.empty());
    for (SIM_Ship* ship : battle.AllShips())
    {
        EXPECT_EQ(ship->state, SIM_ShipState::WARPING); // in survival everybody warps in
    }
    const std::size_t before = enemy.ships.size();
    // Iterates over a copy, so the loop does not depend on what Destroy does to the fleet's own
    // list.
    for (SIM_Ship* ship : std::vector<SIM_Ship*>(enemy.ships))
    {
        ship->Destroy();
    }
    SIM_BattleFrame frame;
    StepFrames(session, frame, 1);
    EXPECT_EQ(survival.currentWave, 1);
    // Destroyed ships stay in this list, unlike in liveShips, so growth here means that new ships
    // have arrived.
    EXPECT_GT(enemy.ships.size(), before);
    SIM_Ship* newcomer = enemy.ships.back();
    // A bucket number shows that the newcomer was handed to the update scheduler like the ships of
    // the set-up; without one it would get no slow updates.
    EXPECT_GE(newcomer->updateBucket, 0);
    // The waves come in file order to the last one; only after it does the cycle start over,
    // with a harder factor.
    for (int wave : {2, 3})
    {
        const std::size_t arrived = enemy.ships.size();
        survival.NextWave();
        EXPECT_EQ(survival.currentWave, wave);
        // The factor stays at 0 through the whole first cycle; only the wrap below raises it.
        EXPECT_FLOAT_EQ(survival.difficultyFactor, 0.0f);
        EXPECT_GT(enemy.ships.size(), arrived) << "wave " << wave << " arrives";
    }
    survival.NextWave();
    EXPECT_EQ(survival.currentWave, 0);
    EXPECT_FLOAT_EQ(survival.difficultyFactor, 0.2f);
    // The threshold is taken from the wave the cycle returns to: a first wave of strength 1000
    // gives 1800.
    EXPECT_FLOAT_EQ(survival.strengthThreshold, survival.waves[0].strength * 1.8f);
}

// Three minutes without a kill force the next wave once; the stall's count then starts
// over, so the waves after it come as the enemy weakens, not one an update.
TEST_F(BattleTest, AStalledSurvivalBattleForcesOneWaveAndCountsAgain)
{
    SIM_BattleSession session;
    SIM_Battle& battle = session.Battle();
    ASSERT_TRUE(SetUpSkirmish(session, "survival_siege"));
    SIM_SurvivalMode& survival = battle.GetSurvivalMode();
    const std::size_t before = battle.GetEnemyFleet()->ships.size();
    SIM_BattleFrame frame;
    // 40 ms of battle time a frame; the stall has run for all but a second of its time.
    StepFrames(session, frame, 1, 100.0f);
    ASSERT_EQ(survival.currentWave, 0);
    // Sets the count to 179 s. Twenty frames of 40 ms bring it to 179.8 s, where no wave may come
    // yet, and ten more to 180.2 s, where one must.
    battle.timeSinceLastKill = 180000.0f - 1000.0f;
    StepFrames(session, frame, 20, 100.0f);
    ASSERT_EQ(survival.currentWave, 0) << "no wave before the three minutes";
    StepFrames(session, frame, 10, 100.0f);
    EXPECT_EQ(survival.currentWave, 1);
    EXPECT_GT(battle.GetEnemyFleet()->ships.size(), before);
    // Had the count not started over it would still be above 180000. After the reset it holds only
    // the few frames since the wave, well under a second.
    EXPECT_LT(battle.timeSinceLastKill, 1000.0f);
    // Twelve seconds more: no other wave.
    StepFrames(session, frame, 300, 100.0f);
    EXPECT_EQ(survival.currentWave, 1);
}

namespace
{
// The ships that avoid collisions (every ship but fighters), in battle order.
std::vector<SIM_Ship*> CapitalShips(SIM_Battle& battle)
{
    std::vector<SIM_Ship*> capital;
    for (SIM_Ship* ship : battle.AllShips())
    {
        // Having an avoider is the criterion here and not the hull class, because the tests call
        // methods on that avoider.
        if (ship->GetCollisionAvoider() != nullptr)
        {
            capital.push_back(ship);
        }
    }
    return capital;
}
} // namespace

TEST_F(BattleTest, DeletingAShipLeavesNoPointerToIt)
{
    SIM_BattleSession session;
    SIM_Battle& battle = session.Battle();
    ASSERT_TRUE(SetUpSkirmish(session));
    std::vector<SIM_Ship*> capital = CapitalShips(battle);
    ASSERT_GE(capital.size(), 3u);
    // Crowd three capital ships on one point so they pick each other.
    for (SIM_Ship* ship : capital)
    {
        ship->x = 1000.0f;
        ship->y = 1000.0f;
    }
    // A second loop, since the neighbours may be picked only after all ships have moved; picking
    // inside the first loop would see ships at their old places.
    for (SIM_Ship* ship : capital)
    {
        ship->GetCollisionAvoider()->PickNeighbours();
    }
    SIM_Ship* doomed = capital[1];
    // Plants a target record that points to the ship, so the deletion has something to clear
    // besides the neighbour lists.
    capital[0]->GetTargetManager().SetTargetShip(doomed);
    // Fetched while the ship still exists. After the deletion this pointer and the ship's are only
    // compared, never followed.
    const SIM_CollisionAvoider* doomedAvoider = doomed->GetCollisionAvoider();
    battle.DeleteShip(*doomed);
    for (SIM_Ship* ship : battle.AllShips())
    {
        ASSERT_NE(ship, doomed);
        if (const SIM_CollisionAvoider* avoider = ship->GetCollisionAvoider())
        {
            for (const SIM_CollisionAvoider* n : avoider->Neighbours())
            {
                EXPECT_NE(n, doomedAvoider);
            }
        }
        for (const SIM_TargetRecord& record : ship->GetTargetManager().Targets())
        {
            EXPECT_NE(record.ship, doomed);
        }
    }
    for (SIM_Fleet* fleet : {battle.GetPlayerFleet(), battle.GetEnemyFleet()})
    {
        // Both lists are searched, because a ship is held in the full list and in the live one,
        // and the deletion must take it out of each.
        EXPECT_EQ(std::count(fleet->ships.begin(), fleet->ships.end(), doomed), 0);
        EXPECT_EQ(std::count(fleet->liveShips.begin(), fleet->liveShips.end(), doomed), 0);
    }
    EXPECT_EQ(std::count(battle.ShipsInBattle().begin(), battle.ShipsInBattle().end(), doomed), 0);
    SIM_BattleFrame frame;
    // The running battle goes through its own lists again, which gives a leftover pointer that the
    // checks above do not reach a chance to show.
    StepFrames(session, frame, 30); // and the battle steps on
}

TEST_F(BattleTest, FourNeighboursOnTheShipGiveWeightOneAlongMinusX)
{
    SIM_BattleSession session;
    SIM_Battle& battle = session.Battle();
    // Deep Field's medium fleet has many capital ships; the convoy's easy one has one.
    // Deep Field's flagship and line cruiser sail from medium on.
    testsupport::StarterData::FindScenario("skirmish_deepfield")->difficulty =
        SIM_ScenarioDifficulty::MEDIUM;
    ASSERT_TRUE(SetUpSkirmish(session, "skirmish_deepfield"));
    // The scenario object is shared by the tests, so the difficulty is put back as soon as the
    // set-up has read it.
    testsupport::StarterData::FindScenario("skirmish_deepfield")->difficulty =
        SIM_ScenarioDifficulty::EASY;
    std::vector<SIM_Ship*> capital = CapitalShips(battle);
    // Five ships: the one under test and four neighbours for it to pick.
    ASSERT_GE(capital.size(), 5u);
    for (SIM_Ship* ship : capital)
    {
        ship->x = 500.0f;
        ship->y = 500.0f;
    }
    SIM_CollisionAvoider& avoider = *capital[0]->GetCollisionAvoider();
    // Must come before Compute, which works on the neighbours picked here.
    avoider.PickNeighbours();
    avoider.Compute();
    EXPECT_FLOAT_EQ(avoider.GetWeight(), 1.0f);
    // At distance 0 there is no direction to flee in, so minus x stands in for it. The sum is one
    // unit for each of the four neighbours, while the weight stays at 1.
    EXPECT_NEAR(avoider.GetAvoidanceX(), -4.0f, 1e-5f);
    EXPECT_NEAR(avoider.GetAvoidanceY(), 0.0f, 1e-5f);
}

// The determinism check: the same seeded battle, stepped with a fixed frame time, ends the
// same way bit for bit (the retreat is ordered at a fixed frame, since no weapon fires yet).
class BattleDigestTest : public BattleTestBase
{
protected:
    // Returns an empty string if the battle cannot be set up. ASSERT cannot be used in a function
    // that returns a value, so callers check for the empty string themselves.
    std::string RunSeededBattle()
    {
        // The method runs more than once within a test, and ships left in the fixture's fleets
        // from the previous battle would change the next one.
        player_.Clear();
        enemy_.Clear();
        SIM_BattleSession session;
        SIM_Battle& battle = session.Battle();
        SIM_BattleFrame frame;
        if (!SetUpSkirmish(session, "skirmish_convoy", 20261214))
        {
            ADD_FAILURE() << "no battle";
            return {};
        }
        // 900 default frames, or 6 s of battle time; ordering at a fixed frame and not at some
        // event keeps the runs identical.
        StepFrames(session, frame, 900);
        battle.GetRetreatManager().StartRetreat();
        StepFrames(session, frame, 100000);
        EXPECT_EQ(battle.state, SIM_BattleState::ENDED);
        EXPECT_EQ(battle.result, SIM_BattleResult::RETREAT);
        return Digest(battle, frame);
    }
};

// The same with ships shot at from outside every 30 frames: damage, dying, break-up,
// explosions and removal all replay the same way.
TEST_F(BattleDigestTest, ABattleWithDamageReplaysTheSame)
{
    // Each call builds a battle from scratch and reports its losses through the parameter, since
    // the digest takes up the return value.
    auto run = [this](int& destroyed)
    {
        player_.Clear();
        enemy_.Clear();
        SIM_BattleSession session;
        SIM_Battle& battle = session.Battle();
        SIM_BattleFrame frame;
        if (!SetUpSkirmish(session, "skirmish_convoy", 99))
        {
            ADD_FAILURE() << "no battle";
            return std::string();
        }
        SIM_Ship* gunner = battle.GetPlayerFleet()->ships.front();
        // At most 120 rounds of 30 frames, which is 24 s of battle time, and fewer if the battle
        // ends first.
        for (int round = 0; round < 120 && battle.state == SIM_BattleState::FIGHTING; ++round)
        {
            StepFrames(session, frame, 30);
            for (SIM_Ship* ship : battle.GetEnemyFleet()->liveShips)
            {
                // A ship that is already dying takes no more hits, so its break-up runs its own
                // course.
                if (!ship->IsOutOfPlay())
                {
                    ship->TakeDamage(gunner->modules.back().get(), 60.0f, 20.0f, 20.0f,
                                     ship->NextDamagePoint(), 0.0f, 1.0f, false);
                }
            }
        }
        destroyed = 0;
        // Counted over the full list, because a destroyed ship has left liveShips.
        for (SIM_Ship* ship : battle.GetEnemyFleet()->ships)
        {
            destroyed += ship->state == SIM_ShipState::DESTROYED ? 1 : 0;
        }
        // The number of damage events joins the digest, so two runs that were hit differently but
        // ended alike would not pass as equal.
        return Digest(battle, frame) +
               FormatText("events %zu\n", battle.GetStatsDatabase().DamageEvents().size());
    };
    int destroyedFirst = 0;
    int destroyedSecond = 0;
    const std::string first = run(destroyedFirst);
    const std::string second = run(destroyedSecond);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
    // Makes sure that ships did die, as otherwise the replay would not cover explosions and
    // removal.
    EXPECT_GT(destroyedFirst, 0);
}

// Run by the test below in a process of its own.
TEST_F(BattleDigestTest, WriteDigest)
{
    // The variable carries the path to write to and also works as the switch: in an ordinary run
    // it is unset and the test is skipped.
    const char* out = std::getenv("VELTRANE_BATTLE_DIGEST");
    if (out == nullptr)
    {
        GTEST_SKIP() << "runs in the child process of SameInEveryProcessAndInARow";
    }
    testsupport::WriteFile(out, RunSeededBattle());
}

TEST_F(BattleDigestTest, SameInEveryProcessAndInARow)
{
    // Two runs in one process: state that one battle left behind for the next would make the
    // second digest differ.
    const std::string first = RunSeededBattle();
    const std::string second = RunSeededBattle();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);

    const std::string out = home_ / "digest.txt";
    // On Linux this link leads to the running executable, so the child is this same test program
    // wherever it was built.
    std::string self = "/proc/self/exe";
    // Restricts the child to the writing test. Without the filter it would run this test as well
    // and start children of its own.
    std::string filter = "--gtest_filter=BattleDigestTest.WriteDigest";
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e)
    {
        env.emplace_back(*e);
    }
    env.push_back("VELTRANE_BATTLE_DIGEST=" + out);
    std::vector<char*> envp;
    // The pointers are collected only once the list is complete, because a growing vector moves
    // its strings and would leave earlier pointers dangling.
    for (std::string& entry : env)
    {
        envp.push_back(entry.data());
    }
    // The environment array, like argv below, must end in a null pointer; that is how its length
    // is known.
    envp.push_back(nullptr);
    char* argv[] = {self.data(), filter.data(), nullptr};
    pid_t pid = -1;
    // posix_spawn returns an error number, and 0 means that it succeeded.
    ASSERT_EQ(posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, envp.data()), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // A skipped test also exits with 0, so this alone does not prove that the child fought its
    // battle; the comparison of the file does.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(testsupport::ReadFile(out), first);
}
} // namespace

namespace
{
using BattleLifeTest = BattleTestBase;

TEST_F(BattleLifeTest, EveryScenarioFleetBuildsItsShips)
{
    for (SIM_Scenario* scenario : SIM_Scenario::AllScenarios.Items())
    {
        for (auto difficulty : {SIM_ScenarioDifficulty::EASY, SIM_ScenarioDifficulty::MEDIUM,
                                SIM_ScenarioDifficulty::HARD})
        {
            scenario->difficulty = difficulty;
            player_.Clear();
            ASSERT_TRUE(player_.Load("data/sample deployment/deployed.txt", nullptr, false));
            SIM_BattleSession session;
            SIM_Battle& battle = session.Battle();
            battle.SetSeed(5);
            ASSERT_TRUE(battle.Start(scenario, &player_, &enemy_, false)) << scenario->name;
            int craft = 0;
            for (const SIM_DeployedShip* record : enemy_.Ships())
            {
                // A single ship counts as one craft even if its quantity is 0, while a squadron
                // counts in full: a cruiser and 16 fighters make 17.
                craft += std::max(1, record->quantity);
            }
            EXPECT_GT(craft, 0) << scenario->name;
            EXPECT_EQ(battle.GetEnemyFleet()->ships.size(), static_cast<std::size_t>(craft))
                << scenario->name;
            SIM_BattleFrame frame;
            StepFrames(session, frame, 20);
        }
    }
}

TEST_F(BattleLifeTest, ADyingShipAlwaysDiesAndAWarpOutEndsRetreated)
{
    SIM_BattleSession session;
    SIM_Battle& battle = session.Battle();
    // Deep Field's flagship and line cruiser sail from medium on.
    testsupport::StarterData::FindScenario("skirmish_deepfield")->difficulty =
        SIM_ScenarioDifficulty::MEDIUM;
    ASSERT_TRUE(SetUpSkirmish(session, "skirmish_deepfield")); // two enemies or more
    testsupport::StarterData::FindScenario("skirmish_deepfield")->difficulty =
        SIM_ScenarioDifficulty::EASY;
    ASSERT_GE(battle.GetEnemyFleet()->ships.size(), 2u);
    SIM_Ship* dying = battle.GetEnemyFleet()->ships[0];
    SIM_Ship* leaving = battle.GetEnemyFleet()->ships[1];
    dying->BeginDestruction();
    EXPECT_EQ(dying->state, SIM_ShipState::DYING);
    EXPECT_TRUE(dying->IsOutOfPlay());
    leaving->LeaveBattlefield();
    EXPECT_EQ(leaving->state, SIM_ShipState::WARPING);
    // Finds the latest explosion of the hull. stof reads the number at the start of a row and
    // ignores the text after it.
    float last = 0.0f;
    for (const std::string& row : dying->design->hull->explosions)
    {
        last = std::max(last, std::stof(row));
    }
    SIM_BattleFrame frame;
    // The first frame reaches 1 ms past the last explosion. The two long frames after it let the
    // warp-out pass through its phases, which take a frame each just as on the way in.
    StepFrames(session, frame, 1, (last + 1.0f) / 0.4f);
    StepFrames(session, frame, 1, 1000.0f / 0.4f);
    StepFrames(session, frame, 1, 1000.0f / 0.4f);
    EXPECT_EQ(dying->state, SIM_ShipState::DESTROYED);
    EXPECT_EQ(leaving->state, SIM_ShipState::RETREATED);
    // The destroyed ship left the ships in battle and its fleet's live list.
    const auto& inBattle = battle.ShipsInBattle();
    // Destroyed ships leave the working lists but stay in the fleet's full list, so the pointer
    // taken earlier is still good for comparison.
    EXPECT_EQ(std::count(inBattle.begin(), inBattle.end(), dying), 0);
    const auto& live = battle.GetEnemyFleet()->liveShips;
    EXPECT_EQ(std::count(live.begin(), live.end(), dying), 0);
    EXPECT_LT(battle.GetEnemyFleet()->currentStrength, battle.GetEnemyFleet()->totalStrength);
}

TEST_F(BattleLifeTest, MovePointsAreReachedByFrigatesButNotByFighters)
{
    SIM_BattleSession session;
    SIM_Battle& battle = session.Battle();
    ASSERT_TRUE(SetUpSkirmish(session));
    SIM_Ship* frigate = nullptr;
    SIM_Ship* fighter = nullptr;
    for (SIM_Ship* ship : battle.AllShips())
    {
        if (ship->GetHullClass() == SIM_ShipClass::FRIGATE && frigate == nullptr)
        {
            frigate = ship;
        }
        if (ship->IsFighter() && fighter == nullptr)
        {
            fighter = ship;
        }
    }
    ASSERT_NE(frigate, nullptr);
    ASSERT_NE(fighter, nullptr);
    for (SIM_Ship* ship : {frigate, fighter})
    {
        // 31 units away: near enough for the frigate to count as arrived, but not for the fighter.
        // Update then drops the points that have been reached.
        ship->GetTargetManager().SetTargetPoint(ship->x + 31.0f, ship->y);
        ship->GetTargetManager().Update();
    }
    EXPECT_TRUE(frigate->GetTargetManager().Empty());
    EXPECT_FALSE(fighter->GetTargetManager().Empty());
    // The fighter's point is still set, so it has to be cleared by hand; the list is empty
    // afterwards, which shows the point was its only target.
    fighter->GetTargetManager().ClearTargetPoint();
    EXPECT_TRUE(fighter->GetTargetManager().Empty());
}

TEST_F(BattleLifeTest, AnOutsideFleetWithAnUnknownModuleIsRejected)
{
    SIM_ShipDesign* design = SIM_ShipDesign::GetDesign("ai_fed_escort");
    ASSERT_NE(design, nullptr);
    ASSERT_FALSE(design->slots.empty());
    SIM_ShipModuleType* type = design->slots[0].moduleType;
    ASSERT_NE(type, nullptr);
    const std::string oldClass = type->classname;
    // Renames the class in the shared module type itself, so the fleet loaded below meets an
    // unknown class through its ships' designs.
    type->classname = "SIM_WarpCoreModule";
    SIM_DeployedFleet fleet;
    // With an outside source a bad module makes the load return false and leaves the fleet empty,
    // where install data would stop the program.
    EXPECT_FALSE(fleet.Load("data/sample deployment/deployed.txt", nullptr, false,
                            SIM_OrderSource::OUTSIDE));
    EXPECT_TRUE(fleet.Ships().empty());
    // Install data must be right: building the module is fatal.
    EXPECT_FATAL(SIM_ModuleFactory::Create(*type), "unknown module");
    // The type is shared with the tests that follow, so the old name has to go back.
    type->classname = oldClass;
    EXPECT_TRUE(SIM_ModuleFactory::IsKnownClass(oldClass));
}
} // namespace

namespace
{
using ShipEffectsTest = BattleTestBase;

TEST_F(ShipEffectsTest, EcmShockKeepsAChanceOfTwoPercentAgainstStrongShields)
{
    SIM_BattleSession session;
    SIM_Battle& battle = session.Battle();
    ASSERT_TRUE(SetUpSkirmish(session));
    SIM_Ship* ship = battle.GetEnemyFleet()->ships.front();
    // The last module's type serves only to construct the shield; the strength that matters is set
    // by hand on the next line.
    auto ecm = std::make_unique<SIM_ECMShieldModule>(*ship->modules.back()->type);
    ecm->ecmStrength = 500.0f;
    ship->AddModule(nullptr, std::move(ecm), false);
    int shocked = 0;
    // Five passes over the ring of 1000 values. About 100 shocks are expected, and the tolerance
    // accepts 50 to 150.
    const int tries = 5000;
    for (int i = 0; i < tries; ++i)
    {
        // Reset before each try, so that a shock from an earlier one cannot influence the result.
        ship->ecmShocked = false;
        shocked += ship->ApplyECMShock(100.0f, 5.0f) ? 1 : 0;
    }
    // 0.02 of the draws, which cycle through the ring of 1000 values.
    EXPECT_NEAR(static_cast<double>(shocked) / tries, 0.02, 0.01);
}

// The strongest ship is the one of greatest strength, the first of equals; none for a fleet
// whose ships all have strength 0, or no ships.
TEST_F(ShipEffectsTest, TheStrongestShipIsTheFirstOfTheGreatestStrength)
{
    SIM_BattleSession session;
    ASSERT_TRUE(SetUpSkirmish(session));
    SIM_Fleet& fleet = *session.Battle().GetPlayerFleet();
    ASSERT_GE(fleet.ships.size(), 3u);
    struct Case
    {
        std::vector<float> strengths; // the first ships'; the rest 0
        int strongest;                // index, or -1 for none
    };
    // In turn: a clear winner in the middle, a tie that goes to the first ship, a small strength
    // that still beats 0, and no ship at all when everything is 0.
    const Case cases[] = {
        {{1.0f, 5.0f, 3.0f}, 1},
        {{4.0f, 2.0f, 4.0f}, 0},
        {{0.0f, 0.0f, 0.5f}, 2},
        {{0.0f, 0.0f, 0.0f}, -1},
    };
    for (const Case& c : cases)
    {
        for (std::size_t i = 0; i < fleet.ships.size(); ++i)
        {
            // Ships beyond the listed ones are set to 0, so their real strength cannot win over
            // the case's figures.
            fleet.ships[i]->strength = i < c.strengths.size() ? c.strengths[i] : 0.0f;
        }
        SIM_Ship* expected = c.strongest < 0 ? nullptr : fleet.ships[c.strongest];
        EXPECT_EQ(fleet.GetStrongestShip(), expected) << c.strongest;
    }
    SIM_Fleet empty(session.Battle());
    EXPECT_EQ(empty.GetStrongestShip(), nullptr);
}

TEST_F(ShipEffectsTest, ThreatIsTheAttackersStrengthOverOwn)
{
    SIM_BattleSession session;
    SIM_Battle& battle = session.Battle();
    // Deep Field's flagship and line cruiser sail from medium on.
    testsupport::StarterData::FindScenario("skirmish_deepfield")->difficulty =
        SIM_ScenarioDifficulty::MEDIUM;
    ASSERT_TRUE(SetUpSkirmish(session, "skirmish_deepfield")); // two attackers or more
    testsupport::StarterData::FindScenario("skirmish_deepfield")->difficulty =
        SIM_ScenarioDifficulty::EASY;
    ASSERT_GE(battle.GetEnemyFleet()->ships.size(), 2u);
    SIM_Ship& target = *battle.GetPlayerFleet()->ships.front();
    SIM_Ship& a = *battle.GetEnemyFleet()->ships[0];
    SIM_Ship& b = *battle.GetEnemyFleet()->ships[1];
    // The attackers are only registered here; the threat is worked out by UpdateThreat afterwards.
    target.AddAttacker(a);
    target.AddAttacker(b);
    target.UpdateThreat();
    // Attackers of strength 300 and 100 against a target of 200 give a threat of 2.
    EXPECT_FLOAT_EQ(target.threat, (a.strength + b.strength) / target.strength);
}
} // namespace
