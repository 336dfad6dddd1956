/*
 * Checks that a battle session's outcome matches the ships it was read from, and that damage
 * carried into a battle takes effect and comes back out. The fixture's checker walks both fleets
 * in order and pairs each ship with the next outcome line, while a recording implementation of the
 * battle records captures what is booked at the end. The carried-damage tests start a probe
 * session, clone its fleet, edit damage by slot number and start a second session from the clone,
 * so the probe stays as the undamaged reference. The last test interleaves several sessions and
 * compares their digests with solo runs, which would differ if battles shared random state.
 */
#include "BattleTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleRecords.h"
#include "battle/SIM_BattleSession.h"
#include "battle/SIM_ShieldModule.h"
#include "battle/SIM_ShipModule.h"
#include "battle/SIM_TacticalModule.h"
#include "data/SIM_ShipModuleType.h"

namespace
{
// The fate the outcome must give a ship in that state.
SIM_ShipFate FateOf(SIM_ShipState state)
{
    // WARPING lands in the default branch, so a ship still in its warp when the battle ends is
    // expected to be ALIVE.
    switch (state)
    {
    case SIM_ShipState::DYING:
    case SIM_ShipState::DESTROYED:
        return SIM_ShipFate::DESTROYED;
    case SIM_ShipState::RETREATED:
        return SIM_ShipFate::RETREATED;
    default:
        return SIM_ShipFate::ALIVE;
    }
}

// Remembers what it was told and whether the battle's ships were still there to read.
class RecordingRecords : public SIM_BattleRecords
{
public:
    // Keeps a reference only, so the session must outlive this recorder; the test declares the
    // session first for that reason.
    explicit RecordingRecords(SIM_BattleSession& session) : session_(session) {}
    std::int32_t BookOutcome(const SIM_Scenario& scenario, const SIM_BattleOutcome& outcome,
                             float playerFleetCost) override
    {
        // The copy is taken before this method returns its points, so the points in it cannot be
        // the final ones. The test levels that one field before comparing.
        booked = outcome;
        // The battle is read during the callback, because only here can the test learn whether the
        // ships existed at the moment of booking.
        shipsStillThere = session_.Battle().setupDone && !session_.Battle().AllShips().empty();
        // The returned number becomes the points of both the outcome and the battle; the test
        // looks for this same 7 in both.
        return 7;
    }
    void BookLeft(const SIM_Scenario& scenario, const SIM_BattleOutcome& outcome) override
    {
        // A count and not a flag, so that a second call for one departure would fail the check for
        // exactly 1.
        ++left;
    }

    SIM_BattleOutcome booked;
    bool shipsStillThere = false;
    int left = 0;

private:
    SIM_BattleSession& session_;
};
} // namespace

class BattleSessionTest : public BattleTestBase
{
protected:
    // Every line of the outcome against the ship it stands for, in fleet order.
    static void ExpectOutcomeOf(SIM_Battle& battle, const SIM_BattleOutcome& outcome)
    {
        // Moves on only for ships that own an outcome line, so it runs across both fleets without
        // a reset: the player's lines first, then the enemy's.
        std::size_t line = 0;
        for (SIM_Fleet* fleet : {battle.GetPlayerFleet(), battle.GetEnemyFleet()})
        {
            for (SIM_Ship* ship : fleet->ships)
            {
                // A decoy has no line in the outcome. Skipping it without advancing the index
                // keeps the ships and the lines aligned.
                if (ship->IsDecoy())
                {
                    continue;
                }
                // Guards the indexing below. A failed ASSERT leaves only this helper, which is
                // also why it returns void; the calling test goes on.
                ASSERT_LT(line, outcome.ships.size());
                const SIM_ShipOutcome& record = outcome.ships[line++];
                EXPECT_EQ(record.playerSide, fleet == battle.GetPlayerFleet());
                EXPECT_EQ(record.shipid, ship->shipid);
                EXPECT_EQ(record.fate, FateOf(ship->state)) << "ship " << ship->shipid;
                EXPECT_EQ(record.integrity, ship->integrity);
                for (const SIM_ModuleDamage& module : record.modules)
                {
                    const SIM_ShipModule* built = ship->GetModuleInSlot(module.slot);
                    ASSERT_NE(built, nullptr);
                    EXPECT_EQ(module.health, built->healthRatio);
                }
            }
        }
        // Catches surplus lines, such as one written for a decoy, which the loop above would not
        // reach.
        EXPECT_EQ(line, outcome.ships.size());
    }
    static int CountFates(const SIM_BattleOutcome& outcome, SIM_ShipFate fate)
    {
        int n = 0;
        for (const SIM_ShipOutcome& ship : outcome.ships)
        {
            n += ship.fate == fate ? 1 : 0;
        }
        return n;
    }
};

TEST_F(BattleSessionTest, TheOutcomeIsReadBeforeTheBattleIsReleased)
{
    struct Case
    {
        const char* name;
        bool retreat;
        SIM_BattleResult result;
        SIM_ShipFate fate; // at least one ship ends so
    };
    // The player loses the undisturbed fight, so that case must contain a destroyed ship; the
    // ordered retreat must contain one that got away.
    const Case cases[] = {
        {"fought out", false, SIM_BattleResult::DEFEAT, SIM_ShipFate::DESTROYED},
        {"retreat", true, SIM_BattleResult::RETREAT, SIM_ShipFate::RETREATED},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SIM_BattleSession session;
        RecordingRecords records(session);
        // Declared after the recorder and therefore destroyed before it, so the hook does not
        // outlast the object it refers to.
        ScopedHook<SIM_BattleRecords> installed(BattleRecordsHook(), records);
        ASSERT_TRUE(SetUpSkirmish(session));
        SIM_Battle& battle = session.Battle();
        SIM_BattleFrame frame;
        if (c.retreat)
        {
            StepFrames(session, frame, 600);
            battle.GetRetreatManager().StartRetreat();
        }
        // 100 / 0.4 is 250 ms of frame time, which the battle's time scale of 0.4 turns into 100
        // ms of battle time. The frame count is only a cap, as stepping stops once the battle has
        // ended.
        StepFrames(session, frame, 200000, 100.0f / 0.4f);
        const SIM_BattleOutcome& outcome = session.Outcome();
        ASSERT_TRUE(outcome.ended);
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.result, battle.result);
        EXPECT_TRUE(records.shipsStillThere);
        EXPECT_EQ(outcome.points, 7) << "the records' points";
        EXPECT_EQ(battle.pointsEarned, 7);
        EXPECT_GT(CountFates(outcome, c.fate), 0);
        ExpectOutcomeOf(battle, outcome);
        // What the records heard is the outcome, points apart.
        SIM_BattleOutcome heard = records.booked;
        heard.points = outcome.points;
        EXPECT_EQ(heard, outcome);
        bool damaged = false;
        for (const SIM_ShipOutcome& ship : outcome.ships)
        {
            for (const SIM_ModuleDamage& module : ship.modules)
            {
                // Both bounds are strict: a destroyed module at 0 and an untouched one at 1 do not
                // count, only values such as 0.4 do.
                damaged = damaged || (module.health > 0.0f && module.health < 1.0f);
            }
        }
        EXPECT_TRUE(damaged || c.retreat) << "some module ends part-damaged";
        battle.OnLeaveBattle();
        EXPECT_EQ(records.left, 1);
    }
}

// A battle can end while a ship still explodes (the last blow, or a retreat that leaves it
// behind): the record counts that ship as lost, so the campaign never brings it back.
TEST_F(BattleSessionTest, AShipStillExplodingWhenTheBattleEndsIsRecordedLost)
{
    struct Case
    {
        const char* name;
        bool playerSide;
        bool dying;
        SIM_ShipFate fate;
    };
    // The untouched ship is the control: it shows that ending the battle does not by itself turn
    // ships into losses.
    const Case cases[] = {
        {"ours, exploding", true, true, SIM_ShipFate::DESTROYED},
        {"theirs, exploding", false, true, SIM_ShipFate::DESTROYED},
        {"ours, untouched", true, false, SIM_ShipFate::ALIVE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SIM_BattleSession session;
        ASSERT_TRUE(SetUpSkirmish(session));
        SIM_Battle& battle = session.Battle();
        SIM_BattleFrame frame;
        // Ten default frames are about 67 ms of battle time, so the player's ship may still be
        // warping in; the last case expects it to be ALIVE either way.
        StepFrames(session, frame, 10);
        SIM_Fleet* fleet = c.playerSide ? battle.GetPlayerFleet() : battle.GetEnemyFleet();
        ASSERT_FALSE(fleet->ships.empty());
        SIM_Ship* ship = fleet->ships.front();
        if (c.dying)
        {
            ship->BeginDestruction();
            // Without this the case could pass on a ship that was already DESTROYED, and the
            // exploding state would go untested.
            ASSERT_EQ(ship->state, SIM_ShipState::DYING);
        }
        // Ends the battle with no step in between, so the explosion has no time to finish.
        battle.EndBattle();
        const SIM_BattleOutcome& outcome = session.Outcome();
        ASSERT_TRUE(outcome.ended);
        const auto record =
            std::find_if(outcome.ships.begin(), outcome.ships.end(),
                         [&](const SIM_ShipOutcome& line) {
                             // The id alone is not enough, because ids are given per side and both
                             // fleets can hold a ship 1.
                             return line.shipid == ship->shipid && line.playerSide == c.playerSide;
                         });
        ASSERT_NE(record, outcome.ships.end());
        EXPECT_EQ(record->fate, c.fate);
        battle.OnLeaveBattle();
    }
}

TEST_F(BattleSessionTest, FightingInOneCallGivesTheSteppedOutcome)
{
    SIM_BattleSession stepped;
    ASSERT_TRUE(SetUpSkirmish(stepped, "skirmish_convoy", 99));
    SIM_BattleFrame frame;
    StepFrames(stepped, frame, 200000);
    ASSERT_TRUE(stepped.Outcome().ended);

    SIM_BattleSetup setup;
    setup.seed = 99;
    // The setup owns its fleet and is moved into the fight, so the deployment is loaded afresh
    // here; seed and deployment file must match the stepped battle's for the outcomes to be equal.
    setup.playerFleet = std::make_unique<SIM_DeployedFleet>();
    ASSERT_TRUE(setup.playerFleet->Load("data/sample deployment/deployed.txt", nullptr, false));
    EXPECT_EQ(SIM_BattleSession::Fight(*scenario_, std::move(setup), {}), stepped.Outcome());
}

TEST_F(BattleSessionTest, CarriedDamageStartsTheBattleAndComesBackInTheOutcome)
{
    // Find a ship of the sample fleet with a weapon and a shield.
    SIM_BattleSession probe;
    ASSERT_TRUE(SetUpSkirmish(probe));
    std::int32_t shipid = -1;
    int weaponSlot = -1;
    int shieldSlot = -1;
    for (SIM_Ship* ship : probe.Battle().GetPlayerFleet()->ships)
    {
        int weapon = -1;
        int shield = -1;
        for (const auto& module : ship->modules)
        {
            // Carried damage is addressed by slot number, so a module without a slot (a negative
            // index) could not be named in it.
            if (module->slotIndex >= 0 && module->type->category == SIM_ModuleCategory::WEAPONS &&
                weapon < 0)
            {
                weapon = module->slotIndex;
            }
            if (dynamic_cast<SIM_ShieldModule*>(module.get()) != nullptr && shield < 0)
            {
                shield = module->slotIndex;
            }
        }
        // Squadron craft are passed over: one deployed record with a quantity builds several of
        // them, so damage on the record would not belong to a single ship.
        if (weapon >= 0 && shield >= 0 && ship->squadron == nullptr)
        {
            shipid = ship->shipid;
            weaponSlot = weapon;
            shieldSlot = shield;
            break;
        }
    }
    ASSERT_GE(shipid, 0) << "the sample fleet has a ship with a weapon and a shield";

    auto fleet = probe.PlayerFleet().Clone();
    // One slot gets 0 and the other 0.5, to cover a destroyed module and a half-damaged one
    // together. Editing a clone leaves the probe's own fleet as it was.
    fleet->FindShip(shipid)->damage = {{weaponSlot, 0.0f}, {shieldSlot, 0.5f}};
    SIM_BattleSetup setup;
    setup.seed = 1234;
    setup.playerFleet = std::move(fleet);
    SIM_BattleSession damaged;
    ASSERT_TRUE(damaged.Start(*scenario_, std::move(setup)));
    SIM_Ship* ship = FindShipByID(damaged.Battle(), shipid, damaged.Battle().GetPlayerFleet());
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->GetModuleInSlot(weaponSlot)->hitPoints, 0.0f);
    EXPECT_EQ(ship->GetModuleInSlot(weaponSlot)->healthRatio, 0.0f);
    EXPECT_FLOAT_EQ(ship->GetModuleInSlot(shieldSlot)->healthRatio, 0.5f);

    // The outcome reports it, and a fleet made from the outcome starts the same way again.
    const SIM_BattleOutcome start = damaged.MakeOutcome();
    // The outcome was made before any frame was stepped, so this line shows the damage just as the
    // battle started with it.
    const SIM_ShipOutcome* line = testsupport::FindShipOutcome(start, true, shipid);
    ASSERT_NE(line, nullptr);
    auto again = damaged.PlayerFleet().Clone();
    // Replaces the hand-written damage with what the outcome reported, which closes the loop from
    // outcome to deployment.
    again->FindShip(shipid)->damage = line->modules;
    SIM_BattleSetup next;
    next.seed = 1234;
    next.playerFleet = std::move(again);
    SIM_BattleSession roundTrip;
    ASSERT_TRUE(roundTrip.Start(*scenario_, std::move(next)));
    const SIM_BattleOutcome restarted = roundTrip.MakeOutcome();
    ASSERT_NE(testsupport::FindShipOutcome(restarted, true, shipid), nullptr);
    EXPECT_EQ(*testsupport::FindShipOutcome(restarted, true, shipid), *line);
    const SIM_BattleOutcome fresh = probe.MakeOutcome();
    const SIM_ShipOutcome* undamaged = testsupport::FindShipOutcome(fresh, true, shipid);
    ASSERT_NE(undamaged, nullptr);
    // The control: if the undamaged ship's line were equal too, the match above would prove
    // nothing.
    EXPECT_NE(*undamaged, *line);
}

// A module carried in at no health at all is destroyed, as one shot below zero is: a ship
// whose every weapon comes in at 0 starts disarmed.
TEST_F(BattleSessionTest, WeaponsCarriedInAtNothingLeaveTheShipDisarmed)
{
    SIM_BattleSession probe;
    ASSERT_TRUE(SetUpSkirmish(probe));
    std::int32_t shipid = -1;
    std::vector<SIM_ModuleDamage> damage;
    for (SIM_Ship* ship : probe.Battle().GetPlayerFleet()->ships)
    {
        // Cleared for each ship, so that when the loop breaks the list holds the weapons of the
        // chosen ship alone.
        damage.clear();
        for (const auto& module : ship->modules)
        {
            if (module->slotIndex >= 0 && module->type->category == SIM_ModuleCategory::WEAPONS)
            {
                damage.push_back({module->slotIndex, 0.0f});
            }
        }
        if (!damage.empty() && ship->squadron == nullptr && ship->tacticalModule != nullptr)
        {
            // The baseline: the same ship is armed when nothing is carried in, so the disarmed
            // state below comes from the damage.
            EXPECT_FALSE(ship->tacticalModule->disarmed);
            shipid = ship->shipid;
            break;
        }
    }
    ASSERT_GE(shipid, 0) << "the sample fleet has an armed ship";

    auto fleet = probe.PlayerFleet().Clone();
    fleet->FindShip(shipid)->damage = damage;
    SIM_BattleSetup setup;
    setup.seed = 1234;
    setup.playerFleet = std::move(fleet);
    SIM_BattleSession session;
    ASSERT_TRUE(session.Start(*scenario_, std::move(setup)));
    SIM_Ship* ship = FindShipByID(session.Battle(), shipid, session.Battle().GetPlayerFleet());
    ASSERT_NE(ship, nullptr);
    ASSERT_NE(ship->tacticalModule, nullptr);
    EXPECT_TRUE(ship->tacticalModule->disarmed);
    EXPECT_EQ(ship->hasWorkingWeapons, 0.0f);
}

TEST_F(BattleSessionTest, CarriedDamageOnAnEmptySlotIsSkipped)
{
    SIM_BattleSession probe;
    ASSERT_TRUE(SetUpSkirmish(probe));
    auto fleet = probe.PlayerFleet().Clone();
    ASSERT_FALSE(fleet->Ships().empty());
    // The ship has no module in slot 999. The entry must be dropped without failing the start, and
    // the outcome must equal that of a fleet that never had it.
    fleet->Ships().front()->damage = {{999, 0.0f}};
    SIM_BattleSetup setup;
    setup.seed = 1234;
    setup.playerFleet = std::move(fleet);
    SIM_BattleSession session;
    EXPECT_TRUE(session.Start(*scenario_, std::move(setup)));
    EXPECT_EQ(session.MakeOutcome(), probe.MakeOutcome());
}

// Each battle owns its random streams: battles stepped frame by frame in turn, in one
// process, end exactly as each ends when it runs alone.
TEST_F(BattleSessionTest, BattlesSteppedInTurnEndAsEachEndsAlone)
{
    struct Case
    {
        const char* scenario;
        std::uint32_t seed;
    };
    const Case cases[] = {
        {"skirmish_convoy", 1234},
        {"skirmish_nebula", 77},
        {"survival_siege", 1234},
    };
    // A cap of 36000 frames at 60 a second, or four minutes of battle time. A battle may still be
    // running then, but the comparison holds because both runs stop at the same frame.
    constexpr int kMaxFrames = 36000;
    std::vector<std::string> alone;
    for (const Case& c : cases)
    {
        SIM_BattleSession session;
        ASSERT_TRUE(SetUpSkirmish(session, c.scenario, c.seed));
        SIM_BattleFrame frame;
        StepFrames(session, frame, kMaxFrames);
        alone.push_back(Digest(session.Battle(), frame));
    }

    // Held by pointer, so a session keeps its address while the vector grows.
    std::vector<std::unique_ptr<SIM_BattleSession>> sessions;
    std::vector<SIM_BattleFrame> frames(std::size(cases));
    for (const Case& c : cases)
    {
        sessions.push_back(std::make_unique<SIM_BattleSession>());
        ASSERT_TRUE(SetUpSkirmish(*sessions.back(), c.scenario, c.seed));
    }
    for (int step = 0; step < kMaxFrames; ++step)
    {
        for (std::size_t i = 0; i < sessions.size(); ++i)
        {
            // A finished battle is left alone, so its frame stays where the solo run stopped;
            // stepping on would move its clock and change the digest.
            if (sessions[i]->Fighting())
            {
                // Each session has a frame of its own because the clock accumulates in it. The
                // step has the length that StepFrames uses by default, as the solo runs did.
                frames[i] = frames[i].Next(1000.0f / 60.0f, 1.0f);
                sessions[i]->Battle().Step(frames[i]);
            }
        }
    }
    for (std::size_t i = 0; i < sessions.size(); ++i)
    {
        SCOPED_TRACE(cases[i].scenario);
        EXPECT_EQ(Digest(sessions[i]->Battle(), frames[i]), alone[i]);
    }
}
