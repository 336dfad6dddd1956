// A fleet that leaves the campaign, whichever way it goes, is reachable from nowhere: not from
// the campaign's own lists (the progress, its world, the battles, its ships), not from the
// holders outside them (a handle, the queued merge, the captures' receiving fleet). Then the
// turn ends and the next one plays. Run under the address sanitizer, any read of the freed
// fleet fails the case.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CampaignFixture.h"
#include "FleetDisappearances.h"
#include "campaign/SIM_CampaignCaptureManager.h"
#include "campaign/SIM_CampaignRef.h"
#include "campaign/SIM_CampaignStats.h"
#include "engine/ErrorFunctions.h"
#include "engine/StringTable.h"

namespace
{
using fleetlife::Scene;
using fleetlife::Way;
using fleetlife::World;

using FleetHandle = SIM_CampaignHandle<SIM_CampaignFleet>;

bool Lists(const std::vector<SIM_CampaignFleet*>& fleets, const FleetHandle& handle)
{
    return std::any_of(fleets.begin(), fleets.end(),
                       [&](const SIM_CampaignFleet* fleet)
                       { return fleet->GetHandle() == handle; });
}

class FleetLifetimeTest : public CampaignFixture, public ::testing::WithParamInterface<Way>
{
protected:
    void SetUp() override
    {
        CampaignFixture::SetUp();
        ASSERT_TRUE(StartFixtureCampaign());
    }
    void TearDown() override
    {
        SIM_CampaignFleetMerger::Clear();
        CampaignFixture::TearDown();
    }
};

TEST_P(FleetLifetimeTest, NoHolderReachesTheFleetAndTheNextTurnPlays)
{
    const Way& way = GetParam();
    Scene scene;
    way.stage(scene);
    ASSERT_NE(scene.victim, nullptr);
    SIM_CampaignState& state = State();
    const FleetHandle handle = scene.victim->GetHandle();
    SIM_CampaignEncounter* world = scene.victim->location;
    // Every holder outside the campaign's lists takes the victim.
    const SIM_CampaignFleetRef ref(scene.victim);
    state.captures.receivingFleet = scene.victim;
    if (scene.partner != nullptr && std::string(way.name) != "MergedAway")
        SIM_CampaignFleetMerger::QueueMerge(scene.victim, scene.partner);
    ASSERT_EQ(ref.Get(), scene.victim);
    const std::string assertionBefore = GetLastAssertionText();

    way.act(scene);

    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(FindCampaignObject(state, handle), nullptr);
    EXPECT_FALSE(Lists(state.progress.fleets, handle));
    for (SIM_CampaignEncounter* each : state.Map()->Worlds())
        EXPECT_FALSE(Lists(each->fleets, handle)) << each->DisplayName();
    for (const auto& battle : state.battles.pending)
        EXPECT_FALSE(Lists(battle->fleets, handle));
    if (const SIM_CampaignPendingBattle* current = state.battles.CurrentBattle())
    {
        EXPECT_FALSE(Lists(current->fleets, handle));
    }
    EXPECT_EQ(state.captures.receivingFleet.Get(), nullptr);
    EXPECT_EQ(SIM_CampaignFleetMerger::QueuedSource(), nullptr);
    for (const SIM_CampaignShip* ship : state.ShipList())
    {
        if (ship->fleet != nullptr)
        {
            EXPECT_EQ(FindCampaignObject(state, ship->fleet->GetHandle()), ship->fleet);
        }
    }
    for (const SIM_CampaignFleet* fleet : state.progress.fleets)
    {
        for (const SIM_CampaignShip* ship : fleet->ships)
            EXPECT_EQ(FindCampaignObject(state, ship->GetHandle()), ship);
    }
    // The world it stood at credits no fleet with standing guard this turn.
    for (const SIM_CampaignValueChange& change : world->loyalty.changes)
        EXPECT_NE(change.reason, GetString("LOYALTY_REASON_FRIENDLYFLEET"));
    // Nothing on the way reported a broken rule.
    EXPECT_EQ(GetLastAssertionText(), assertionBefore);

    // The turn ends, is saved, and the next one plays.
    EXPECT_EQ(SIM_CampaignFleetMerger::ExecuteMerge(), nullptr);
    SIM_CampaignTurnDriver driver(State());
    SIM_CampaignTurnDriver(State()).EndBattles();
    SIM_CampaignTurnDriver::TurnSummary ending;
    driver.FinishTurn(ending);
    EXPECT_TRUE(ending.saved);
    const SIM_CampaignTurnDriver::TurnSummary next = driver.EndTurn();
    EXPECT_TRUE(next.saved);
    EXPECT_EQ(GetLastAssertionText(), assertionBefore);
}

INSTANTIATE_TEST_SUITE_P(Ways, FleetLifetimeTest, ::testing::ValuesIn(fleetlife::kWays),
                         [](const auto& info) { return std::string(info.param.name); });

// A handle finds nothing of a campaign let go of, even where the next campaign's fleet sits in
// the same slot.
TEST_F(FleetLifetimeTest, AHandleOfAReleasedCampaignFindsNothing)
{
    SIM_CampaignFleet* fleet = CampaignTestWorld::FleetWith(World(1), "ai_fed_line", 1);
    const SIM_CampaignFleetRef ref(fleet);
    const SIM_CampaignShipRef ship(fleet->ships.front());
    ASSERT_TRUE(StartFixtureCampaign("another"));
    SIM_CampaignFleet* next = CampaignTestWorld::FleetWith(World(1), "ai_fed_line", 1);
    EXPECT_EQ(next->GetHandle().slot, ref.Handle().slot);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(ship.Get(), nullptr);
    EXPECT_EQ(SIM_CampaignFleetRef(next).Get(), next);
}

// Within one campaign a slot given to a new fleet does not bring the old handle back.
TEST_F(FleetLifetimeTest, AReusedSlotDoesNotAnswerForTheFleetThatLeftIt)
{
    SIM_CampaignFleet* fleet = CampaignTestWorld::FleetWith(World(1), "ai_fed_line", 1);
    const SIM_CampaignFleetRef ref(fleet);
    State().progress.ScrapShip(fleet->ships.front());
    SIM_CampaignFleet* next = CampaignTestWorld::FleetWith(World(1), "ai_fed_line", 1);
    EXPECT_EQ(next->GetHandle().slot.index, ref.Handle().slot.index);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_NE(ref, next);
}
// Releasing the campaign's forces leaves nothing that lists or points at what went: no
// battle, capture, world or ship reaches a fleet, and no handle finds a fleet or a ship.
TEST_F(FleetLifetimeTest, ReleasingTheForcesLeavesNothingPointingAtThem)
{
    Scene scene;
    fleetlife::StageAttacking(scene);
    SIM_CampaignState& state = State();
    SIM_CampaignShip* captured = State().CreateShip();
    captured->SetDesign(SIM_ShipDesign::GetDesign("ai_fed_line"));
    state.captures.captured.push_back(captured);
    state.captures.receivingFleet = scene.partner;
    const SIM_CampaignFleetRef victim(scene.victim);
    const SIM_CampaignShipRef ship(scene.victim->ships.front());
    const SIM_CampaignShipRef prize(captured);
    ASSERT_FALSE(state.battles.pending.empty());

    state.ReleaseForces();

    EXPECT_TRUE(state.battles.pending.empty());
    EXPECT_EQ(state.battles.CurrentBattle(), nullptr);
    EXPECT_TRUE(state.captures.captured.empty());
    EXPECT_EQ(state.captures.receivingFleet.Get(), nullptr);
    EXPECT_TRUE(state.progress.fleets.empty());
    EXPECT_TRUE(state.ShipList().empty());
    for (const SIM_CampaignEncounter* each : state.Map()->Worlds())
        EXPECT_TRUE(each->fleets.empty()) << each->DisplayName();
    EXPECT_EQ(victim.Get(), nullptr);
    EXPECT_EQ(ship.Get(), nullptr);
    EXPECT_EQ(prize.Get(), nullptr);
    EXPECT_TRUE(state.TakeRemovals().empty());
}
// Prizes go to a fleet that came back: a victory that cost every player ship of the battle
// takes none, while the same victory with one ship left takes the surviving enemy.
TEST_F(FleetLifetimeTest, AVictoryWithNoShipLeftTakesNoPrizes)
{
    for (const bool oneCameBack : {false, true})
    {
        SCOPED_TRACE(oneCameBack ? "one ship came back" : "no ship came back");
        Scene scene;
        fleetlife::StageAttacking(scene);
        SIM_CampaignBattleManager& battles = State().battles;
        ASSERT_FALSE(battles.pending.empty());
        SIM_CampaignPendingBattle* battle =
            SIM_CampaignTurnDriver(State()).TakeBattle(*battles.pending.back());
        ASSERT_NE(battle, nullptr);
        battle->aiFleet = fleetlife::EnemyFleetFor(*battle);
        SIM_CampaignBattleOutcome outcome =
            fleetlife::Lost(*battle, SIM_CampaignBattleOutcome::VICTORY);
        outcome.enemyShips.front().health = 0.5f;
        if (oneCameBack)
        {
            outcome.playerShips.front().destroyed = false;
            outcome.playerShips.front().health = 1.0f;
        }
        SIM_CampaignCaptureManager& captures = State().captures;
        captures.Clear();
        SIM_CampaignTurnDriver(State()).ApplyBattleResult(outcome);
        EXPECT_EQ(captures.captured.size(), oneCameBack ? 1u : 0u);
        captures.Clear();
    }
}

} // namespace
