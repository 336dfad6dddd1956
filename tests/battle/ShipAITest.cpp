/*
 * Exercises the ship AI and the modules it leans on, such as carrier bays, cloaks, decoy
 * projectors and repair drones, in real battles. One fixture fills two fleets ship by ship and
 * starts a battle; tests then set fields by hand and call single AI or module steps, or run whole
 * frames until something happens. Timings are exact where a step is called directly and capped
 * where frames are run. A second fixture plays a starter scenario from a fixed seed and compares
 * digests of the outcome.
 */
#include "BattleTestSupport.h"

#include <algorithm>
#include <cmath>

#include "battle/SIM_CamoflageShieldModule.h"
#include "battle/SIM_CarrierModule.h"
#include "battle/SIM_CommsManager.h"
#include "battle/SIM_DecoyProjector.h"
#include "battle/SIM_DecoyShip.h"
#include "battle/SIM_ModuleFactory.h"
#include "battle/SIM_RepairModule.h"
#include "battle/SIM_ShipModule.h"
#include "battle/SIM_ShipOrders.h"
#include "battle/SIM_TacticalModule.h"
#include "battle/SIM_TargetManager.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/ErrorFunctions.h"
#include "engine/MathFunctions.h"

namespace
{
// One entry of a fleet given to SetUpFleets. The defaults let a test name just the design, place
// and orders, which leaves the quantity at 1.
struct Craft
{
    std::string design;
    float x = 0.0f;
    float y = 0.0f;
    // Behaviour name, float1, float2.
    std::vector<std::tuple<std::string, float, float>> orders;
    int quantity = 1;
};

// Small battles on the convoy map (4000 x 3000) with fleets given ship by ship. They are set
// up as campaign battles, so the enemy is the fleet given here rather than the scenario's;
// every ship starts active, facing east.
class ShipAITest : public BattleTestBase
{
protected:
    // The battle gets pointers to the fixture's two fleets, so they must outlive it and must not
    // be refilled while it is in use. False means that the scenario is missing or the battle did
    // not start; callers assert on it before touching any ship.
    bool SetUpFleets(SIM_Battle& battle, const std::vector<Craft>& ours,
                     const std::vector<Craft>& theirs, std::uint32_t seed = 99)
    {
        scenario_ = testsupport::StarterData::FindScenario("skirmish_convoy");
        if (scenario_ == nullptr)
        {
            return false;
        }
        player_.Clear();
        enemy_.Clear();
        Fill(player_, ours);
        Fill(enemy_, theirs);
        // The seed is set before Start so that random draws made while starting follow it as well.
        battle.SetSeed(seed);
        if (!battle.Start(scenario_, &player_, &enemy_, true))
        {
            return false;
        }
        for (SIM_Ship* ship : battle.AllShips())
        {
            ship->state = SIM_ShipState::ACTIVE;
        }
        return true;
    }

    // Gives null for a missing fleet or an index past the end, so a fleet that came out too small
    // can be caught by an assertion instead of a read out of bounds.
    static SIM_Ship* Ship(SIM_Fleet* fleet, std::size_t i)
    {
        return fleet != nullptr && i < fleet->ships.size() ? fleet->ships[i] : nullptr;
    }

    // The factor counts the frame in units of 12 ms, so a frame of 1500 ms has a factor of 125.
    // Modules can thus be moved on by any span in one call.
    static SIM_BattleFrame Frame(float frameTime)
    {
        SIM_BattleFrame frame;
        frame.frameTime = frameTime;
        frame.frameFactor = frameTime / 12.0f;
        return frame;
    }

private:
    // Ids count from 1 in each fleet, so the same id can occur on both sides. Orders go onto the
    // record before the move, because afterwards the fleet owns it and the local pointer is empty.
    static void Fill(SIM_DeployedFleet& fleet, const std::vector<Craft>& crafts)
    {
        int id = 1;
        for (const Craft& craft : crafts)
        {
            auto record = testsupport::DeployedShip(craft.design, id++, craft.x, craft.y, 90.0f,
                                                    craft.quantity);
            for (const auto& [name, f1, f2] : craft.orders)
            {
                record->orders->AddOrder(name, f1, f2);
            }
            fleet.AddShip(std::move(record));
        }
    }
};

// An opponent near the far corner of the map, some 3300 units from a ship at (1000, 1000). It
// gives the enemy side a live ship, since ships that find no enemy leave the battle, without
// standing close enough to disturb the scene.
const Craft kFarEscort{"ai_fed_escort", 3800.0f, 2800.0f, {}};

// The band of a 300 range: the ship closes to 150 short of a far target, backs off from a
// near one by at least 33 units, and holds still inside the band.
TEST_F(ShipAITest, EngagementBandClosesBacksOffAndHolds)
{
    struct Case
    {
        float distance;
        float expectedX; // where the ship goes; the target is east of it at (1000 + distance)
        bool holds;
    };
    const Case cases[] = {
        {350.0f, 1200.0f, false}, // 150 short of the target
        {100.0f, 950.0f, false},  // backs off 150 - 100 = 50
        {140.0f, 967.0f, false},  // 150 - 140 = 10, but at least 33
        {200.0f, 1000.0f, true},  // inside the band: holds and fights
    };
    for (const Case& c : cases)
    {
        // The session lives for one case, so the battle that points at the two fleets is gone
        // before the next SetUpFleets clears them.
        SIM_BattleSession session;
        SIM_Battle& battle = session.Battle();
        ASSERT_TRUE(SetUpFleets(
            battle, {{"ai_fed_escort", 1000.0f, 1000.0f, {{"ATTACK_FRIGATES", 0.8f, 300.0f}}}},
            {{"ai_fed_escort", 1000.0f + c.distance, 1000.0f, {}}, kFarEscort}));
        SIM_Ship* ship = Ship(battle.GetPlayerFleet(), 0);
        SIM_Ship* near = Ship(battle.GetEnemyFleet(), 0);
        ASSERT_NE(ship, nullptr);
        ASSERT_NE(near, nullptr);
        SIM_TacticalModule& ai = *ship->tacticalModule;
        ship->destinationX = ship->x; // arrived: the next fight step looks again
        ship->destinationY = ship->y;
        ai.FightStep();
        EXPECT_EQ(ai.target, near) << c.distance;
        // The order's second number becomes the engagement range and half of it the closing
        // distance, which is where the 150 in the cases comes from.
        EXPECT_FLOAT_EQ(ai.engageRange, 300.0f);
        EXPECT_FLOAT_EQ(ai.closeRange, 150.0f);
        EXPECT_NEAR(ship->destinationX, c.expectedX, 0.01f) << c.distance;
        EXPECT_NEAR(ship->destinationY, 1000.0f, 0.01f) << c.distance;
        EXPECT_EQ(ship->movingToDestination, !c.holds) << c.distance;
        EXPECT_FLOAT_EQ(ship->throttle, c.holds ? 0.0f : 1.0f) << c.distance;
        EXPECT_FLOAT_EQ(ai.moveTimer, 0.0f);
    }
}

// Near targets all count as 400 away, so the attack priorities decide between them; the
// class filter is dropped only when no ordered class is left.
TEST_F(ShipAITest, TargetChoiceWeighsPriorityAndFallsBackToAnyClass)
{
    SIM_BattleSession session;
    SIM_Battle& battle = session.Battle();
    ASSERT_TRUE(SetUpFleets(
        battle,
        {{"ai_fed_escort",
          1000.0f,
          1000.0f,
          {{"ATTACK_FRIGATES", 0.2f, 300.0f}, {"ATTACK_CRUISERS", 0.9f, 800.0f}}}},
        {{"ai_fed_escort", 1300.0f, 1000.0f, {}}, {"ai_fed_line", 1000.0f, 1390.0f, {}}}));
    // The frigate stands 300 away and the cruiser 390, both under 400, so distance does not
    // separate them. The cruiser's 0.9 beats the frigate's 0.2 although it is farther off.
    SIM_TacticalModule& ai = *Ship(battle.GetPlayerFleet(), 0)->tacticalModule;
    SIM_Ship* cruiser = Ship(battle.GetEnemyFleet(), 1);
    EXPECT_EQ(ai.FindBestTarget(true), cruiser);
    // Clearing the flags takes the classes out of the filter but leaves the priorities of the
    // orders in place, which is why the open search still prefers the cruiser.
    ai.attackCruisers = false;
    ai.attackFrigates = false;
    // Without ordered classes the filtered search finds nobody and the open search goes by
    // the same scores.
    EXPECT_EQ(ai.FindBestTarget(true), nullptr);
    EXPECT_EQ(ai.FindBestTarget(false), cruiser);
}

// The second ship has no order and goes through the same steps, which shows that the order, not
// the damage, causes the retreat.
TEST_F(ShipAITest, CautiousShipLeavesOnceHalfItsIntegrityIsGone)
{
    SIM_BattleSession session;
    SIM_Battle& battle = session.Battle();
    ASSERT_TRUE(SetUpFleets(battle,
                            {{"ai_fed_escort", 1000.0f, 1000.0f, {{"CAUTIOUS", 0.5f, 0.0f}}},
                             {"ai_fed_escort", 1000.0f, 1500.0f, {}}},
                            {kFarEscort}));
    SIM_Ship* cautious = Ship(battle.GetPlayerFleet(), 0);
    SIM_Ship* brave = Ship(battle.GetPlayerFleet(), 1);
    ASSERT_NE(brave, nullptr);
    EXPECT_FLOAT_EQ(cautious->GetOrders().cautiousLevel, 0.5f);
    for (SIM_Ship* ship : {cautious, brave})
    {
        // The two values bracket the limit: at 0.51 both ships fight on, and at exactly 0.5 the
        // cautious one leaves, so the limit itself counts as reached.
        ship->integrity = 0.51f;
        ship->tacticalModule->ChooseState();
        EXPECT_EQ(ship->tacticalModule->state, SIM_AIState::FIGHT);
        ship->integrity = 0.5f;
        ship->tacticalModule->ChooseState();
    }
    EXPECT_EQ(brave->tacticalModule->state, SIM_AIState::FIGHT);
    ASSERT_EQ(cautious->tacticalModule->state, SIM_AIState::RETREAT);
    EXPECT_EQ(cautious->tacticalModule->target, nullptr);
    // Back to the right edge of its own deployment strip, at the same height.
    EXPECT_FLOAT_EQ(cautious->destinationX, 128.0f);
    EXPECT_FLOAT_EQ(cautious->destinationY, 1000.0f);
    EXPECT_TRUE(cautious->movingToDestination);
    EXPECT_FLOAT_EQ(cautious->throttle, 1.0f);
    // Once there it stops.
    cautious->x = 130.0f;
    // Two units from the goal of 128 is near enough to count as arrived, so the slow update cuts
    // the throttle and ends the move.
    cautious->tacticalModule->SlowUpdate(10.0f);
    EXPECT_FLOAT_EQ(cautious->throttle, 0.0f);
    EXPECT_FALSE(cautious->movingToDestination);
}

// Both ships lose all their weapons in the same way; the LASTSTAND order is the one difference
// between them that decides who leaves.
TEST_F(ShipAITest, DisarmedShipRetreatsUnlessItMakesALastStand)
{
    SIM_BattleSession session;
    SIM_Battle& battle = session.Battle();
    ASSERT_TRUE(SetUpFleets(battle,
                            {{"ai_fed_escort", 1000.0f, 1000.0f, {}},
                             {"ai_fed_escort", 1000.0f, 1500.0f, {{"LASTSTAND", 0.0f, 0.0f}}}},
                            {kFarEscort}));
    for (SIM_Ship* ship : battle.GetPlayerFleet()->ships)
    {
        EXPECT_FALSE(ship->tacticalModule->disarmed);
        int weapons = 0;
        for (const auto& module : ship->modules)
        {
            if (module->type->category == SIM_ModuleCategory::WEAPONS)
            {
                ++weapons;
                // One point more than the maximum destroys the module whatever it had left. The
                // disarmed flag follows from the damage itself; the test does not ask for an
                // update.
                module->Damage(module->maxHitPoints + 1.0f);
            }
        }
        // Guards the check below: a ship without a weapon to lose would not become disarmed at
        // all.
        ASSERT_GT(weapons, 0);
        EXPECT_TRUE(ship->tacticalModule->disarmed);
        ship->tacticalModule->ChooseState();
    }
    EXPECT_EQ(Ship(battle.GetPlayerFleet(), 0)->tacticalModule->state, SIM_AIState::RETREAT);
    EXPECT_EQ(Ship(battle.GetPlayerFleet(), 1)->tacticalModule->state, SIM_AIState::FIGHT);
    // The crew of the one that leaves says why, once.
    SIM_CommsManager& comms = battle.GetCommsManager();
    ASSERT_EQ(comms.QueueSize(), 1u);
    // Choosing the state again while already retreating must not queue a second report, or a ship
    // that keeps losing its nerve would flood the queue.
    Ship(battle.GetPlayerFleet(), 0)->tacticalModule->ChooseState();
    ASSERT_EQ(comms.QueueSize(), 1u);
    std::unique_ptr<SIM_CommsMessage> message = comms.PopMessage();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->id, static_cast<int>(SIM_CommsMessageId::COM_RETREATWEAPONSDESTROYED));
    EXPECT_EQ(message->ship, Ship(battle.GetPlayerFleet(), 0));
    // A repaired weapon arms the ship again.
    SIM_Ship* ship = Ship(battle.GetPlayerFleet(), 0);
    for (const auto& module : ship->modules)
    {
        if (module->type->category == SIM_ModuleCategory::WEAPONS)
        {
            // A single point on a single weapon is enough to arm the ship again, so the loop stops
            // at the first one. Just the flag is checked afterwards, as no new state is chosen.
            module->Repair(1.0f);
            break;
        }
    }
    EXPECT_FALSE(ship->tacticalModule->disarmed);
}

TEST_F(ShipAITest, AShipThatNeverHadWeaponsIsNeverDisarmed)
{
    SIM_BattleSession session;
    SIM_Battle& battle = session.Battle();
    ASSERT_TRUE(SetUpFleets(battle, {{"fed support", 1000.0f, 1000.0f, {}}}, {kFarEscort}));
    SIM_Ship* support = Ship(battle.GetPlayerFleet(), 0);
    for (const auto& module : support->modules)
    {
        ASSERT_NE(module->type->category, SIM_ModuleCategory::WEAPONS);
    }
    // Called directly because no module is damaged here that could bring the update about. Having
    // no working weapon is not enough to be disarmed; there must have been one.
    support->UpdateDisarmed();
    EXPECT_FALSE(support->tacticalModule->disarmed);
    support->tacticalModule->ChooseState();
    EXPECT_EQ(support->tacticalModule->state, SIM_AIState::FIGHT);
}

TEST_F(ShipAITest, ShipsWithoutEnemiesLeaveAndFightersHeadForTheirCarrier)
{
    SIM_BattleSession session;
    SIM_Battle& battle = session.Battle();
    ASSERT_TRUE(SetUpFleets(battle,
                            {{"ai_fed_carrier", 1500.0f, 1000.0f, {}},
                             {"ai_fed_interceptor", 1800.0f, 1200.0f, {}},
                             {"ai_fed_escort", 1000.0f, 2000.0f, {}}},
                            {kFarEscort}));
    // The live list is emptied while the ships themselves stay in the fleet, so this is the list
    // that decides whether a fight step finds an enemy.
    battle.GetEnemyFleet()->liveShips.clear(); // everybody on the other side is gone
    SIM_Ship* carrier = Ship(battle.GetPlayerFleet(), 0);
    SIM_Ship* fighter = Ship(battle.GetPlayerFleet(), 1);
    SIM_Ship* escort = Ship(battle.GetPlayerFleet(), 2);
    ASSERT_NE(escort, nullptr);
    // The same lack of enemies leads to two states: the fighter has a carrier with a usable bay
    // and takes its position as destination, while the escort has no such home and retreats.
    fighter->tacticalModule->FightStep();
    escort->tacticalModule->FightStep();
    EXPECT_EQ(escort->tacticalModule->state, SIM_AIState::RETREAT);
    EXPECT_EQ(fighter->tacticalModule->state, SIM_AIState::TO_CARRIER);
    EXPECT_EQ(fighter->tacticalModule->carrier, carrier);
    EXPECT_FLOAT_EQ(fighter->destinationX, carrier->x);
    EXPECT_FLOAT_EQ(fighter->destinationY, carrier->y);
}

// A damaged fighter with a CAUTIOUS order flies home, docks, is mended from the bay's
// supplies and goes back out whole, to fight again.
TEST_F(ShipAITest, FighterReturnsDocksIsRepairedAndRelaunched)
{
    SIM_BattleSession session;
    SIM_Battle& battle = session.Battle();
    ASSERT_TRUE(SetUpFleets(battle,
                            {{"ai_fed_carrier", 1500.0f, 1000.0f, {}},
                             {"ai_fed_interceptor",
                              2000.0f,
                              1400.0f,
                              {{"ATTACK_FRIGATES", 0.5f, 200.0f}, {"CAUTIOUS", 0.5f, 0.0f}}}},
                            {kFarEscort}));
    SIM_Ship* carrier = Ship(battle.GetPlayerFleet(), 0);
    SIM_Ship* fighter = Ship(battle.GetPlayerFleet(), 1);
    ASSERT_NE(fighter, nullptr);
    ASSERT_TRUE(fighter->IsFighter());
    // The lookup gives the bay that docking and repair will use. The result is null when the
    // carrier has none that is usable, so it is checked before the supplies are read.
    SIM_CarrierModule* bay = SIM_TacticalModule::GetUsableCarrierModule(*carrier);
    ASSERT_NE(bay, nullptr);
    const float suppliesBefore = bay->supplies;
    for (const auto& module : fighter->modules)
    {
        // Each module loses 60% of its hit points and keeps 40%, which puts the fighter under the
        // 0.5 of its CAUTIOUS order. The integrity is brought up to date by RecalculateStats
        // before it is checked.
        module->Damage(module->maxHitPoints * 0.6f);
    }
    fighter->RecalculateStats();
    ASSERT_LT(fighter->integrity, 0.5f);

    SIM_BattleFrame frame;
    bool sawDocked = false;
    bool sawHeading = false;
    int frames = 0;
    // The counter is declared outside the loop because it tells the two ways out apart: a break
    // leaves it below 40000, while a fighter that does not come back out runs it up to the limit.
    for (; frames < 40000; ++frames)
    {
        frame = frame.Next(1000.0f / 60.0f, 1.0f);
        session.Battle().Step(frame);
        const SIM_AIState state = fighter->tacticalModule->state;
        // The state is read once per frame and soon replaced by the next, so what has been seen is
        // remembered for the checks after the loop.
        sawHeading = sawHeading || state == SIM_AIState::TO_CARRIER;
        if (state == SIM_AIState::DOCKED)
        {
            sawDocked = true;
            EXPECT_TRUE(fighter->docked);
            // Checked in every docked frame: the fighter must stand in the bay's list exactly
            // once, as a second entry could have it repaired or launched twice.
            EXPECT_EQ(std::count(bay->dockedFighters.begin(), bay->dockedFighters.end(), fighter),
                      1);
        }
        // The first frame in which a fighter seen docked has another state is taken as its launch,
        // and the checks below look at the battle at that moment.
        if (sawDocked && state != SIM_AIState::DOCKED)
        {
            break;
        }
    }
    EXPECT_TRUE(sawHeading);
    ASSERT_TRUE(sawDocked);
    ASSERT_LT(frames, 40000) << "never relaunched";
    EXPECT_EQ(fighter->tacticalModule->state, SIM_AIState::FIGHT);
    EXPECT_FALSE(fighter->docked);
    EXPECT_TRUE(bay->dockedFighters.empty());
    EXPECT_FLOAT_EQ(fighter->integrity, 1.0f);
    EXPECT_LT(bay->supplies, suppliesBefore);
    // It is launched from the bay.
    float bx = 0.0f;
    float by = 0.0f;
    bay->GetWorldPosition(bx, by);
    // The margin of 50 leaves room for the fighter to have moved a little from the bay by the end
    // of the frame that launched it.
    EXPECT_LT(Distance(fighter->x, fighter->y, bx, by), 50.0f);
}

TEST_F(ShipAITest, CarrierOutOfSuppliesLaunchesItsFightersAsTheyAre)
{
    SIM_BattleSession session;
    SIM_Battle& battle = session.Battle();
    ASSERT_TRUE(SetUpFleets(
        battle,
        {{"ai_fed_carrier", 1500.0f, 1000.0f, {}}, {"ai_fed_interceptor", 1500.0f, 1000.0f, {}}},
        {kFarEscort}));
    SIM_Ship* carrier = Ship(battle.GetPlayerFleet(), 0);
    SIM_Ship* fighter = Ship(battle.GetPlayerFleet(), 1);
    SIM_CarrierModule* bay = SIM_TacticalModule::GetUsableCarrierModule(*carrier);
    ASSERT_NE(bay, nullptr);
    // The fighter needs some damage, or leaving the bay unrepaired could not be told from leaving
    // it whole.
    fighter->modules.back()->Damage(5.0f);
    fighter->RecalculateStats();
    // Docking is done by hand in two parts: the AI gets its state and the bay takes the fighter.
    // Emptying the supplies comes afterwards, so the bay finds itself with a damaged guest and
    // nothing to mend it with.
    fighter->tacticalModule->SetState(SIM_AIState::DOCKED);
    bay->DockFighter(*fighter);
    bay->supplies = 0.0f;
    EXPECT_FLOAT_EQ(bay->GetSuppliesRatio(), 0.0f);
    bay->SlowUpdate(200.0f);
    EXPECT_TRUE(bay->dockedFighters.empty());
    EXPECT_FALSE(fighter->docked);
    EXPECT_LT(fighter->integrity, 1.0f);
    // With no usable bay left, a fighter that wants to go home retreats instead.
    fighter->tacticalModule->carrier = carrier;
    fighter->tacticalModule->SetState(SIM_AIState::TO_CARRIER);
    fighter->tacticalModule->SlowUpdate(200.0f);
    EXPECT_EQ(fighter->tacticalModule->state, SIM_AIState::RETREAT);
    // There it patrols its own deployment strip at quarter throttle.
    fighter->x = fighter->destinationX;
    fighter->y = fighter->destinationY;
    fighter->tacticalModule->SlowUpdate(10.0f);
    EXPECT_FLOAT_EQ(fighter->throttle, 0.25f);
    const SIM_Fleet::Strip& strip = battle.GetPlayerFleet()->strip;
    EXPECT_GE(fighter->destinationX, static_cast<float>(strip.left));
    EXPECT_LE(fighter->destinationX, static_cast<float>(strip.right));
    EXPECT_GE(fighter->destinationY, static_cast<float>(strip.top));
    EXPECT_LE(fighter->destinationY, static_cast<float>(strip.bottom));
    EXPECT_TRUE(fighter->movingToDestination);
}

TEST_F(ShipAITest, DestroyedBayTakesItsDockedFightersWithIt)
{
    SIM_BattleSession session;
    SIM_Battle& battle = session.Battle();
    ASSERT_TRUE(SetUpFleets(
        battle,
        {{"ai_fed_carrier", 1500.0f, 1000.0f, {}}, {"ai_fed_interceptor", 1500.0f, 1000.0f, {}}},
        {kFarEscort}));
    SIM_Ship* fighter = Ship(battle.GetPlayerFleet(), 1);
    SIM_CarrierModule* bay =
        SIM_TacticalModule::GetUsableCarrierModule(*Ship(battle.GetPlayerFleet(), 0));
    ASSERT_NE(bay, nullptr);
    // The fighter goes straight into the bay without flying there, since the test is about what
    // the bay does with its list when it is destroyed: the guests are destroyed and the list is
    // emptied.
    bay->DockFighter(*fighter);
    bay->Damage(bay->maxHitPoints + 1.0f);
    EXPECT_TRUE(bay->dockedFighters.empty());
    EXPECT_EQ(fighter->state, SIM_ShipState::DESTROYED);
}

// A bay whose type has no supplies has nothing to give: its ratio is 0, not 0 / 0.
TEST_F(ShipAITest, SuppliesRatioOfABayWithoutMaximumIsZero)
{
    SIM_ShipModuleType* type = SIM_ShipModuleType::GetModuleType("cruiser_carrier", false);
    ASSERT_NE(type, nullptr);
    // A bay made directly from its type, without a ship around it, is enough here because the
    // ratio depends on its two supply fields.
    SIM_CarrierModule bay(*type);
    bay.maxSupplies = 0.0f;
    bay.supplies = 0.0f;
    EXPECT_EQ(bay.GetSuppliesRatio(), 0.0f);
    // The zero maximum is also reported as an assertion that names the class, so the case returns
    // a usable number but does not pass unnoticed.
    EXPECT_NE(GetLastAssertionText().find("SIM_CarrierModule"), std::string::npos);
    bay.maxSupplies = 100.0f;
    // 150 of 100 would be 1.5; the ratio is capped at 1.
    bay.supplies = 150.0f;
    EXPECT_EQ(bay.GetSuppliesRatio(), 1.0f);
}

TEST_F(ShipAITest, MoveOrderEndsWithin32UnitsButNotForFighters)
{
    SIM_BattleSession session;
    SIM_Battle& battle = session.Battle();
    ASSERT_TRUE(SetUpFleets(
        battle,
        {{"ai_fed_escort", 1000.0f, 1000.0f, {}}, {"ai_fed_interceptor", 1000.0f, 2000.0f, {}}},
        {kFarEscort}));
    SIM_Ship* frigate = Ship(battle.GetPlayerFleet(), 0);
    SIM_Ship* fighter = Ship(battle.GetPlayerFleet(), 1);
    for (SIM_Ship* ship : {frigate, fighter})
    {
        // The goals are (1600, 700) for the frigate and (1600, 1700) for the fighter. The point
        // and the orderedMove flag are set together, and both must be gone when the order ends.
        ship->GetTargetManager().SetTargetPoint(ship->x + 600.0f, ship->y - 300.0f);
        ship->tacticalModule->orderedMove = 1;
    }
    SIM_BattleFrame frame;
    bool frigateArrived = false;
    // The emptied target manager is the sign of arrival. The limit of 6000 frames keeps a ship
    // that does not get there from hanging the test.
    for (int i = 0; i < 6000 && !frigateArrived; ++i)
    {
        frame = frame.Next(1000.0f / 60.0f, 1.0f);
        session.Battle().Step(frame);
        frigateArrived = frigate->GetTargetManager().Empty();
    }
    ASSERT_TRUE(frigateArrived);
    // The squared distance is compared with 32 * 32 = 1024, which saves the square root.
    EXPECT_LT(DistanceSquared(frigate->x, frigate->y, 1600.0f, 700.0f), 1024.0f);
    EXPECT_EQ(frigate->tacticalModule->orderedMove, 0);
    // The fighter got there too and keeps its order until it is cancelled.
    StepFrames(session, frame, 600);
    // A fighter flies on around its point instead of stopping there, so it is allowed to be up to
    // 200 away when the frames end.
    EXPECT_LT(Distance(fighter->x, fighter->y, 1600.0f, 1700.0f), 200.0f);
    EXPECT_FALSE(fighter->GetTargetManager().Empty());
    EXPECT_EQ(fighter->tacticalModule->orderedMove, 1);
    // Cancelling the point also resets the ordered move, so callers need not clear the flag
    // themselves.
    fighter->GetTargetManager().ClearTargetPoint();
    EXPECT_EQ(fighter->tacticalModule->orderedMove, 0);
}

TEST_F(ShipAITest, FormationMemberTurnsBeforeItThrustsAndSlowsNearItsPlace)
{
    SIM_BattleSession session;
    SIM_Battle& battle = session.Battle();
    ASSERT_TRUE(SetUpFleets(
        battle, {{"ai_fed_escort", 1000.0f, 1000.0f, {}}, {"ai_fed_escort", 1200.0f, 1000.0f, {}}},
        {kFarEscort}));
    SIM_Ship* leader = Ship(battle.GetPlayerFleet(), 0);
    SIM_Ship* member = Ship(battle.GetPlayerFleet(), 1);
    SIM_ShipOrder& order = member->GetOrders().AddOrder("FORMATION", 0.0f, 0.0f);
    // The leader's id must be in the order before RefreshOrders reads it, because the offset is
    // measured from that ship: 1200 - 1000 = 200 along x.
    order.targetId = leader->shipid;
    member->tacticalModule->RefreshOrders();
    ASSERT_TRUE(member->tacticalModule->inFormation);
    EXPECT_FLOAT_EQ(order.float1, 200.0f); // its offset from the leader, measured now
    leader->x += 500.0f;                   // the leader moves off east
    member->SetAngle(270.0f);              // facing west, away from its place
    member->tacticalModule->SlowUpdate(200.0f);
    // The place moves with the leader: 1500 + 200 = 1700. The member stands 500 short of it but
    // faces the wrong way, so it turns first with the throttle at zero.
    EXPECT_FLOAT_EQ(member->destinationX, 1700.0f);
    EXPECT_FLOAT_EQ(member->throttle, 0.0f);
    // Now it faces its place, still 500 away, and the same update gives full throttle.
    member->SetAngle(90.0f);
    member->tacticalModule->SlowUpdate(200.0f);
    EXPECT_FLOAT_EQ(member->throttle, 1.0f);
    const float w = member->width;
    // Half its own width short of the place, the throttle has come down to a quarter. The distance
    // is given in ship widths, so the check holds for any hull size.
    member->x = 1700.0f - w * 0.5f;
    member->tacticalModule->SlowUpdate(200.0f);
    EXPECT_NEAR(member->throttle, 0.25f, 1e-4f);
    // A lost leader ends the formation.
    leader->outOfPlay = true;
    member->tacticalModule->SlowUpdate(200.0f);
    EXPECT_FALSE(member->tacticalModule->inFormation);
}

TEST_F(ShipAITest, CloakCyclesWithTransitionsOf3000Ms)
{
    SIM_BattleSession session;
    SIM_Battle& battle = session.Battle();
    ASSERT_TRUE(SetUpFleets(battle, {{"ai_fed_line", 1000.0f, 1000.0f, {}}}, {kFarEscort}));
    SIM_Ship* ship = Ship(battle.GetPlayerFleet(), 0);
    auto* cloak = testsupport::AddModuleOfType<SIM_CamoflageShieldModule>(*ship, "cruiser_cloak");
    ASSERT_NE(cloak, nullptr);
    // The module was added after the ship was built, so the ship's own pointer to its cloak is set
    // by hand.
    ship->cloakModule = cloak;
    SIM_ShipModule* pausing = ship->modules[1].get();
    // Stands for the modules that must rest under the cloak. It is followed through the whole
    // cycle: off as soon as cloaking starts, and on again once the ship is fully uncloaked.
    pausing->pausesWhenCloaked = true;
    EXPECT_EQ(cloak->cloakState, SIM_CloakState::UNCLOAKED);
    EXPECT_LE(cloak->power, cloak->maxPower);
    // It cloaks only with a full store.
    cloak->power = cloak->maxPower - 1.0f;
    cloak->SlowUpdate(200.0f);
    EXPECT_EQ(cloak->cloakState, SIM_CloakState::UNCLOAKED);
    // At the recharge rate, 1 / rate ms brings back exactly the one missing point of power.
    cloak->Update(Frame(1.0f / cloak->rechargeRate));
    EXPECT_FLOAT_EQ(cloak->power, cloak->maxPower);
    cloak->SlowUpdate(200.0f); // no enemy in range: it wants the cloak
    ASSERT_EQ(cloak->cloakState, SIM_CloakState::CLOAKING);
    EXPECT_FALSE(pausing->active);

    // Halfway through the 3000 ms the visibility has covered half of the way from 1 to 0.1: 1 -
    // 0.9 * 0.5 = 0.55. The shimmer stands at 1 at this point.
    cloak->Update(Frame(1500.0f));
    EXPECT_NEAR(cloak->visibility, 0.55f, 1e-5f);
    EXPECT_NEAR(cloak->shimmer, 1.0f, 1e-5f);
    cloak->Update(Frame(1500.0f));
    EXPECT_EQ(cloak->cloakState, SIM_CloakState::CLOAKING); // 3000 exactly is not past
    cloak->Update(Frame(1.0f));
    EXPECT_EQ(cloak->cloakState, SIM_CloakState::CLOAKED);
    EXPECT_NEAR(cloak->visibility, 0.1f, 1e-5f);

    // The store drains while hidden and the cloak drops when it is empty.
    const float hidden = cloak->power / cloak->consumptionRate;
    // The power divided by its consumption gives the time the store lasts; 1 ms more runs it empty
    // and starts the way back.
    cloak->Update(Frame(hidden + 1.0f));
    ASSERT_EQ(cloak->cloakState, SIM_CloakState::DECLOAKING);
    // The way back uses the same strict limit: after exactly 3000 ms it is still under way, and
    // the paused module stays off until the next millisecond ends it.
    cloak->Update(Frame(3000.0f));
    EXPECT_EQ(cloak->cloakState, SIM_CloakState::DECLOAKING);
    EXPECT_FALSE(pausing->active);
    cloak->Update(Frame(1.0f));
    EXPECT_EQ(cloak->cloakState, SIM_CloakState::UNCLOAKED);
    EXPECT_TRUE(pausing->active);
    EXPECT_FLOAT_EQ(cloak->visibility, 1.0f);
    // A ship in combat that is whole and fighting does not want the cloak.
    cloak->power = cloak->maxPower;
    ship->inCombat = true;
    cloak->SlowUpdate(200.0f);
    EXPECT_EQ(cloak->cloakState, SIM_CloakState::UNCLOAKED);
    // Disabled by the scenario, it never cloaks.
    ship->inCombat = false;
    cloak->enabled = false;
    cloak->SlowUpdate(200.0f);
    EXPECT_EQ(cloak->cloakState, SIM_CloakState::UNCLOAKED);
}

TEST_F(ShipAITest, DecoyDeploysBesideItsShipAndIsRecalled)
{
    SIM_BattleSession session;
    SIM_Battle& battle = session.Battle();
    ASSERT_TRUE(
        SetUpFleets(battle, {{"ai_fed_line", 1000.0f, 1000.0f, {}}},
                    {{"ai_fed_escort", 1500.0f, 1000.0f, {{"ATTACK_CRUISERS", 0.8f, 800.0f}}}}));
    SIM_Ship* ship = Ship(battle.GetPlayerFleet(), 0);
    auto* projector = testsupport::AddModuleOfType<SIM_DecoyProjector>(*ship, "cruiser_decoy");
    ASSERT_NE(projector, nullptr);
    // The decoy exists from the time the projector is added, but parked: it counts as out of play
    // and stands in neither of the fleet's lists. Deploying puts it into the live list, recalling
    // takes it out.
    ASSERT_NE(projector->decoy, nullptr);
    SIM_DecoyShip* decoy = projector->decoy;
    std::vector<SIM_Ship*>& live = battle.GetPlayerFleet()->liveShips;
    EXPECT_FALSE(decoy->deployed);
    EXPECT_TRUE(decoy->IsOutOfPlay());
    EXPECT_EQ(std::count(live.begin(), live.end(), decoy), 0);
    EXPECT_EQ(std::count(battle.GetPlayerFleet()->ships.begin(),
                         battle.GetPlayerFleet()->ships.end(), decoy),
              0);
    projector->rechargeRate = 0.001f; // a full charge in 1000 ms
    projector->consumptionRate = 0.0005f;
    projector->charge = 0.0f;

    // A cloak in any state but uncloaked holds the decoy back at full charge.
    auto* cloak = testsupport::AddModuleOfType<SIM_CamoflageShieldModule>(*ship, "cruiser_cloak");
    ASSERT_NE(cloak, nullptr);
    ship->cloakModule = cloak;
    cloak->cloakState = SIM_CloakState::CLOAKED;
    // 1200 ms at 0.001 would give 1.2, so the charge is seen to stop at 1 while the cloak holds
    // the decoy back.
    projector->Update(Frame(1200.0f));
    EXPECT_FLOAT_EQ(projector->charge, 1.0f);
    EXPECT_EQ(projector->decoyState, SIM_DecoyProjectorState::CHARGING);
    cloak->cloakState = SIM_CloakState::UNCLOAKED;
    // The charge is already full, so with the cloak gone a single millisecond is enough to deploy.
    projector->Update(Frame(1.0f));
    ASSERT_EQ(projector->decoyState, SIM_DecoyProjectorState::DEPLOYED);
    EXPECT_TRUE(decoy->deployed);
    EXPECT_FALSE(decoy->IsOutOfPlay());
    EXPECT_EQ(std::count(live.begin(), live.end(), decoy), 1);
    // The decoy appears between one and two ship widths away. The distance is kept for the check
    // below that it follows its ship.
    const float d = Distance(decoy->x, decoy->y, ship->x, ship->y);
    EXPECT_GE(d, ship->width);
    EXPECT_LT(d, 2.0f * ship->width);
    // It flies with its ship and cannot be hurt.
    ship->x += 10.0f;
    projector->Update(Frame(1.0f));
    EXPECT_NEAR(Distance(decoy->x, decoy->y, ship->x, ship->y), d, 1e-3f);
    EXPECT_FALSE(decoy->TakeDamage(nullptr, 1000.0f, 1000.0f, 1000.0f, nullptr, 1.0f, 0.0f, true));
    // The enemy may take it for the real thing.
    SIM_Ship* enemy = Ship(battle.GetEnemyFleet(), 0);
    // The target and both ranges are put in by hand because no fight step has chosen them; the
    // point is to have an enemy aiming at the decoy when it is recalled.
    enemy->tacticalModule->target = decoy;
    enemy->tacticalModule->engageRange = 800.0f;
    enemy->tacticalModule->closeRange = 400.0f;

    // The charge runs down in 2000 ms and the decoy is recalled.
    projector->Update(Frame(1990.0f));
    EXPECT_EQ(projector->decoyState, SIM_DecoyProjectorState::DEPLOYED);
    projector->Update(Frame(20.0f));
    EXPECT_EQ(projector->decoyState, SIM_DecoyProjectorState::CHARGING);
    EXPECT_FLOAT_EQ(projector->charge, 0.0f);
    EXPECT_FALSE(decoy->deployed);
    EXPECT_EQ(std::count(live.begin(), live.end(), decoy), 0);
    // A recalled decoy is dropped as target at the next fight step.
    enemy->destinationX = enemy->x;
    enemy->destinationY = enemy->y;
    enemy->tacticalModule->FightStep();
    EXPECT_NE(enemy->tacticalModule->target, decoy);
    // Destroyed, the projector stops and parks its decoy.
    projector->Update(Frame(1000.0f));
    projector->Damage(projector->maxHitPoints + 1.0f);
    projector->Update(Frame(1000.0f));
    EXPECT_EQ(projector->decoyState, SIM_DecoyProjectorState::CHARGING);
    EXPECT_FLOAT_EQ(projector->charge, 0.0f);
    EXPECT_FALSE(decoy->deployed);
}

TEST_F(ShipAITest, DeletingAShipWithADeployedDecoyLeavesNoPointerToEither)
{
    SIM_BattleSession session;
    SIM_Battle& battle = session.Battle();
    ASSERT_TRUE(SetUpFleets(battle, {{"ai_fed_line", 1000.0f, 1000.0f, {}}},
                            {{"ai_fed_escort", 1500.0f, 1000.0f, {}}}));
    SIM_Ship* ship = Ship(battle.GetPlayerFleet(), 0);
    auto* projector = testsupport::AddModuleOfType<SIM_DecoyProjector>(*ship, "cruiser_decoy");
    ASSERT_NE(projector, nullptr);
    // A full charge set by hand deploys the decoy within the next millisecond, without the wait
    // for it.
    projector->charge = 1.0f;
    projector->Update(Frame(1.0f));
    ASSERT_TRUE(projector->decoy->deployed);
    SIM_Ship* enemy = Ship(battle.GetEnemyFleet(), 0);
    enemy->tacticalModule->target = projector->decoy;
    // The ship takes its projector and decoy with it, so neither may be used below. The enemy
    // aimed at the decoy, not at the ship, and its target must be cleared all the same, or it
    // would point at freed memory. Both must leave the live list too.
    battle.DeleteShip(*ship);
    EXPECT_EQ(enemy->tacticalModule->target, nullptr);
    EXPECT_TRUE(battle.GetPlayerFleet()->liveShips.empty());
}

TEST_F(ShipAITest, RepairWaitsForItsPeaceIntervalAndMendsFromItsSupplies)
{
    SIM_BattleSession session;
    SIM_Battle& battle = session.Battle();
    ASSERT_TRUE(SetUpFleets(battle, {{"ai_fed_escort", 1000.0f, 1000.0f, {}}}, {kFarEscort}));
    SIM_Ship* ship = Ship(battle.GetPlayerFleet(), 0);
    auto* repair = testsupport::AddModuleOfType<SIM_RepairModule>(*ship, "frigate_repair");
    ASSERT_NE(repair, nullptr);
    // The ship's list of repair modules is filled by hand, as the module was added after the ship
    // was built.
    ship->repairModules.push_back(repair);
    repair->peaceInterval = 5000.0f;
    repair->repairRate = 0.1f; // 2 points per slow update of 200 ms
    SIM_ShipModule* engine = nullptr;
    // The engine is found by its class name instead of an index, so the test does not depend on
    // the order of the modules in the design.
    for (const auto& module : ship->modules)
    {
        if (module->GetClassName() == "SIM_EngineModule")
        {
            engine = module.get();
        }
    }
    ASSERT_NE(engine, nullptr);
    engine->Damage(20.0f);
    ship->ResetRepairTimers(); // damage got past the shields
    const float damaged = engine->hitPoints;
    for (int i = 0; i < 24; ++i) // 4800 ms of peace
    {
        repair->SlowUpdate(200.0f);
    }
    // Up to here nothing has been mended and nothing spent: waiting costs no supplies.
    EXPECT_FLOAT_EQ(engine->hitPoints, damaged);
    EXPECT_FLOAT_EQ(repair->supplies, repair->maxSupplies);
    repair->SlowUpdate(200.0f); // 5000: the drones pick their work and start
    EXPECT_EQ(repair->repairTarget, engine);
    EXPECT_TRUE(engine->beingRepaired);
    EXPECT_FLOAT_EQ(engine->hitPoints, damaged + 2.0f);
    // Supplies go down by as much as the hit points go up, 2 for 2.
    EXPECT_FLOAT_EQ(repair->supplies, repair->maxSupplies - 2.0f);
    // Another hit through the shields: they stop and wait beside their work.
    ship->ResetRepairTimers();
    // The hit starts the whole interval again. The target is kept although the work stops, so the
    // drones go on with the same module later.
    repair->SlowUpdate(200.0f);
    EXPECT_FLOAT_EQ(engine->hitPoints, damaged + 2.0f);
    EXPECT_FALSE(engine->beingRepaired);
    EXPECT_EQ(repair->repairTarget, engine);
    // 40 updates make 8000 ms. The first 24 are spent waiting and the other 16 can mend 32 points,
    // more than the 18 left of the 20 taken, so the engine is whole before the loop ends and the
    // target is let go.
    for (int i = 0; i < 40; ++i)
    {
        repair->SlowUpdate(200.0f);
    }
    EXPECT_FLOAT_EQ(engine->healthRatio, 1.0f);
    EXPECT_EQ(repair->repairTarget, nullptr);
    EXPECT_FALSE(engine->beingRepaired);
    // Out of supplies, the module does nothing more.
    engine->Damage(10.0f);
    repair->supplies = 0.0f;
    const float before = engine->hitPoints;
    // The same 8000 ms is well beyond the interval of 5000, so the empty store is what keeps the
    // engine damaged, not the wait.
    for (int i = 0; i < 40; ++i)
    {
        repair->SlowUpdate(200.0f);
    }
    EXPECT_FLOAT_EQ(engine->hitPoints, before);
    EXPECT_FLOAT_EQ(repair->GetSuppliesRatio(), 0.0f);
}
} // namespace

namespace
{
// The convoy ambush at medium: the sample fleet against two carriers, four escorts and two
// striker squadrons. Weapons do not fire yet, so at a fixed frame every striker's missile
// rack is shot away in their stead: the disarmed strikers fly home, dock, are repaired and
// go out again, while every other ship closes on the targets its orders name.
class StarterBattleAITest : public BattleTestBase
{
protected:
    // What one run gives back for comparison. Two runs from one seed must agree in the digest and
    // the frame count; the other counts show that the whole fighter cycle took place.
    struct Outcome
    {
        std::string digest;
        int docked = 0;
        int relaunched = 0;
        int strikers = 0;
        int frames = 0;
    };

    // Plays the ambush from one seed and can be called repeatedly, as it clears the fleets and
    // opens a session of its own. A failed start is reported as a test failure and gives an
    // outcome with zero strikers, which the calling test then catches.
    Outcome Run(std::uint32_t seed)
    {
        Outcome outcome;
        player_.Clear();
        enemy_.Clear();
        SIM_Scenario* scenario = testsupport::StarterData::FindScenario("skirmish_convoy");
        if (scenario == nullptr)
        {
            ADD_FAILURE() << "no scenario";
            return outcome;
        }
        scenario->difficulty = SIM_ScenarioDifficulty::MEDIUM;
        SIM_BattleSession session;
        SIM_Battle& battle = session.Battle();
        const bool started = SetUpSkirmish(session, "skirmish_convoy", seed);
        // The scenario is shared with other tests, so the difficulty goes back to EASY straight
        // after the set-up, and before the early return below, which would otherwise leave it at
        // MEDIUM.
        scenario->difficulty = SIM_ScenarioDifficulty::EASY;
        if (!started)
        {
            ADD_FAILURE() << "no battle";
            return outcome;
        }
        std::vector<SIM_Ship*> strikers;
        for (SIM_Ship* ship : battle.GetEnemyFleet()->ships)
        {
            if (ship->IsFighter())
            {
                strikers.push_back(ship);
            }
        }
        outcome.strikers = static_cast<int>(strikers.size());
        std::vector<bool> wasDocked(strikers.size(), false);
        std::vector<bool> relaunched(strikers.size(), false);
        SIM_BattleFrame frame;
        // The battle runs for a while first, so that the strikers lose their weapons in flight and
        // not at their starting places.
        outcome.frames = StepFrames(session, frame, 300);
        for (SIM_Ship* striker : strikers)
        {
            for (const auto& module : striker->modules)
            {
                if (module->type->category == SIM_ModuleCategory::WEAPONS)
                {
                    module->Damage(module->maxHitPoints + 1.0f);
                }
            }
        }
        for (int i = 0; i < 30000 && battle.state == SIM_BattleState::FIGHTING; ++i)
        {
            frame = frame.Next(1000.0f / 60.0f, 1.0f);
            session.Battle().Step(frame);
            ++outcome.frames;
            bool allBack = true;
            for (std::size_t k = 0; k < strikers.size(); ++k)
            {
                const SIM_AIState state = strikers[k]->tacticalModule->state;
                // Both marks stay once set. A striker counts as relaunched when it is found
                // undocked after having been seen docked, so one that has not yet flown home is
                // not mistaken for one that came back.
                if (state == SIM_AIState::DOCKED)
                {
                    wasDocked[k] = true;
                }
                else if (wasDocked[k] && !strikers[k]->docked)
                {
                    relaunched[k] = true;
                }
                // The loop ends early when every striker has been out again. With no strikers this
                // would hold after the first frame, which is why the test asserts that there are
                // some.
                allBack = allBack && relaunched[k];
            }
            if (allBack)
            {
                break;
            }
        }
        outcome.docked = static_cast<int>(std::count(wasDocked.begin(), wasDocked.end(), true));
        outcome.relaunched =
            static_cast<int>(std::count(relaunched.begin(), relaunched.end(), true));
        // Ships follow their orders: each capital ship that has a target picked one of a
        // class its orders attack (every class present has an order on both sides here).
        for (SIM_Ship* ship : battle.AllShips())
        {
            // Decoys have no tactical module, and fighters and ships without a target have nothing
            // to check here, so all of these are passed over.
            const SIM_TacticalModule* ai = ship->tacticalModule;
            if (ai == nullptr || ship->IsFighter() || ai->target == nullptr)
            {
                continue;
            }
            EXPECT_TRUE(ship->GetOrders().HasAttackOrderForClass(ai->target->GetHullClass()))
                << ship->name;
            EXPECT_NE(ai->target->fleet, ship->fleet) << ship->name;
        }
        // The digest of the battle is extended with what the AI decided: state, target id (-1 for
        // none) and destination to three decimals. Two runs that look alike but differ in a
        // decision thus still compare unequal.
        outcome.digest = Digest(battle, frame);
        for (SIM_Ship* ship : battle.AllShips())
        {
            if (ship->tacticalModule == nullptr)
            {
                continue; // a decoy
            }
            outcome.digest += FormatText(
                "%d %d %.3f %.3f\n", static_cast<int>(ship->tacticalModule->state),
                ship->tacticalModule->target != nullptr ? ship->tacticalModule->target->shipid : -1,
                ship->destinationX, ship->destinationY);
        }
        return outcome;
    }
};

// The first run is checked for the full cycle and serves as the reference for the second. Frame
// counts are compared before digests, since a different length points to an earlier divergence
// than a differing text does.
TEST_F(StarterBattleAITest, CarriersRecoverAndRelaunchFightersReproduciblyFromTheSeed)
{
    const Outcome first = Run(4242);
    ASSERT_GT(first.strikers, 0);
    EXPECT_EQ(first.docked, first.strikers);
    EXPECT_EQ(first.relaunched, first.strikers);
    const Outcome second = Run(4242);
    EXPECT_EQ(first.frames, second.frames);
    EXPECT_EQ(first.digest, second.digest);
}

TEST_F(StarterBattleAITest, ShipsCloseOnTheEnemyByTheirStandingOrders)
{
    SIM_BattleSession session;
    SIM_Battle& battle = session.Battle();
    ASSERT_TRUE(SetUpSkirmish(session, "skirmish_convoy", 77));
    std::vector<float> startX;
    for (SIM_Ship* ship : battle.GetEnemyFleet()->ships)
    {
        startX.push_back(ship->x);
    }
    SIM_BattleFrame frame;
    StepFrames(session, frame, 3000); // 20 s of battle time
    // The index pairs each ship with its starting x by position, so both loops rely on the fleet's
    // list keeping its order during the battle.
    std::size_t i = 0;
    for (SIM_Ship* ship : battle.GetEnemyFleet()->ships)
    {
        // The enemy deploys on the right and comes west at the player's fleet.
        ASSERT_NE(ship->tacticalModule, nullptr);
        EXPECT_NE(ship->tacticalModule->target, nullptr) << ship->name;
        EXPECT_LT(ship->x, startX[i++] - 100.0f) << ship->name;
    }
}
} // namespace
