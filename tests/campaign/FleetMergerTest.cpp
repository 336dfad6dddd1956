/*
 * Checks how one campaign fleet is merged into another through the queue that
 * SIM_CampaignFleetMerger keeps in static state. QueueMerge only notes a source and a target;
 * ExecuteMerge then moves the ships and returns the world where it happened, or null when it
 * refuses or nothing is queued. Since the queue belongs to no campaign, the fixture empties it
 * around each case, and the cases build their fleets in a freshly started fixture campaign.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "CampaignFixture.h"
#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignFleetMerger.h"
#include "campaign/SIM_CampaignProgress.h"
#include "campaign/SIM_CampaignShip.h"
#include "data/SIM_ShipDesign.h"

namespace
{
class FleetMergerTest : public CampaignFixture
{
protected:
    void SetUp() override
    {
        CampaignFixture::SetUp();
        // A failed start ends SetUp here and skips the case body, but TearDown still runs and
        // clears the queue.
        ASSERT_TRUE(StartFixtureCampaign());
        SIM_CampaignFleetMerger::Clear();
    }
    void TearDown() override
    {
        // Goes before the base teardown, so the queue names no fleet of this campaign once the
        // fixture is done with it.
        SIM_CampaignFleetMerger::Clear();
        CampaignFixture::TearDown();
    }
    static SIM_CampaignFleet* FleetWith(int world, const std::string& design, int count)
    {
        return CampaignTestWorld::FleetWith(World(world), design, count);
    }
};

// Nothing happens until the merge is carried out; then the target holds every ship and the
// source has left its world and the progress.
TEST_F(FleetMergerTest, AQueuedMergeMovesEveryShip)
{
    SIM_CampaignFleet* source = FleetWith(1, "ai_fed_line", 2);
    SIM_CampaignFleet* target = FleetWith(1, "ai_fed_interceptor", 1);
    // Id and hitpoints are read before the merge: afterwards the source has left the campaign and
    // its pointer must not be followed, so the checks below look for the id.
    const int sourceId = source->fleetId;
    const float hitpoints = source->totalHitpoints + target->totalHitpoints;
    SIM_CampaignFleetMerger::QueueMerge(source, target);
    EXPECT_EQ(target->ships.size(), 1u);
    EXPECT_EQ(SIM_CampaignFleetMerger::ExecuteMerge(), World(1));
    EXPECT_EQ(target->ships.size(), 3u);
    for (const SIM_CampaignShip* ship : target->ships)
        EXPECT_EQ(ship->fleet, target);
    EXPECT_FLOAT_EQ(target->totalHitpoints, hitpoints);
    EXPECT_EQ(State().progress.FindFleetById(sourceId), nullptr);
    const auto& fleets = World(1)->fleets;
    EXPECT_EQ(std::count_if(fleets.begin(), fleets.end(),
                            [&](const SIM_CampaignFleet* f) { return f->fleetId == sourceId; }),
              0);
    // The pair is gone: a second call does nothing.
    EXPECT_EQ(SIM_CampaignFleetMerger::ExecuteMerge(), nullptr);
}

// Fleets at different worlds, or a fleet waiting for its battle, are not merged.
TEST_F(FleetMergerTest, RefusedAcrossWorldsAndForCommittedFleets)
{
    SIM_CampaignFleet* source = FleetWith(1, "ai_fed_line", 1);
    SIM_CampaignFleet* elsewhere = FleetWith(2, "ai_fed_line", 1);
    SIM_CampaignFleetMerger::QueueMerge(source, elsewhere);
    EXPECT_EQ(SIM_CampaignFleetMerger::ExecuteMerge(), nullptr);
    EXPECT_EQ(source->ships.size(), 1u);
    EXPECT_EQ(elsewhere->ships.size(), 1u);

    // Stands at the source's own world, which leaves the committed flag as the only ground for
    // refusal.
    SIM_CampaignFleet* target = FleetWith(1, "ai_fed_line", 1);
    source->committed = true;
    SIM_CampaignFleetMerger::QueueMerge(source, target);
    EXPECT_EQ(SIM_CampaignFleetMerger::ExecuteMerge(), nullptr);
    EXPECT_EQ(source->ships.size(), 1u);
    source->committed = false;
}

// The flagship is the dearest design, the first on a tie; no ships, no flagship.
TEST_F(FleetMergerTest, FlagshipIsTheDearestDesign)
{
    SIM_CampaignFleet* fleet = FleetWith(1, "ai_fed_interceptor", 1);
    const SIM_ShipDesign* fighter = fleet->GetFlagshipDesign();
    ASSERT_NE(fighter, nullptr);
    SIM_CampaignFleet* other = FleetWith(1, "ai_fed_line", 1);
    SIM_CampaignFleetMerger::QueueMerge(other, fleet);
    SIM_CampaignFleetMerger::ExecuteMerge();
    const SIM_ShipDesign* flagship = fleet->GetFlagshipDesign();
    ASSERT_NE(flagship, nullptr);
    for (const SIM_CampaignShip* ship : fleet->ships)
        EXPECT_LE(ship->DesignCost(), flagship->cost);
    // The interceptor was in the fleet before the merge, so it wins a tie: costs of 100 and 100
    // expect the interceptor, 100 and 150 the line ship.
    EXPECT_EQ(flagship, fighter->cost >= SIM_ShipDesign::GetDesign("ai_fed_line")->cost
                            ? fighter
                            : SIM_ShipDesign::GetDesign("ai_fed_line"));

    SIM_CampaignFleet* empty = State().CreateFleet();
    EXPECT_EQ(empty->GetFlagshipDesign(), nullptr);
}
} // namespace
