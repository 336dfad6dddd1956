/*
 * Scraps ships in a running fixture campaign and checks what comes back and what disappears with
 * them. The cases put fleets or a loose ship into the shared campaign state, call ScrapShip, and
 * read the result from progress, the ship list, the save folder or the pending battles. ScrapShip
 * returns the cash refund, or -1 when it refuses. Its effects stay in memory until the next Save
 * touches the files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "CampaignFixture.h"
#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFigures.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignPendingBattle.h"
#include "campaign/SIM_CampaignProgress.h"
#include "campaign/SIM_CampaignShip.h"
#include "campaign/SIM_CampaignState.h"
#include "data/SIM_ShipDesign.h"

namespace fs = std::filesystem;

namespace
{
class CampaignScrapTest : public CampaignFixture
{
protected:
    void SetUp() override
    {
        CampaignFixture::SetUp();
        ASSERT_TRUE(StartFixtureCampaign());
    }
    void TearDown() override
    {
        // The designs outlive the case; give back the cost a case set.
        for (auto& [design, cost] : savedCosts_)
            design->cost = cost;
        CampaignFixture::TearDown();
    }
    SIM_CampaignEncounter* Home() { return State().Map()->GetEncounterById(1); }
    // Records the old cost before overwriting it on the shared design, so TearDown can put it back
    // and the expected refunds do not depend on the design's own price.
    SIM_ShipDesign* DesignCosting(const std::string& name, float cost)
    {
        SIM_ShipDesign* design = SIM_ShipDesign::GetDesign(name);
        savedCosts_.emplace_back(design, design->cost);
        design->cost = cost;
        return design;
    }
    std::vector<std::pair<SIM_ShipDesign*, float>> savedCosts_;
};

// Integrity runs from 0 for a wreck to 1 for a whole ship, and refund is the total for the full
// quantity. The fighter flag is checked against the design, so a changed design stops the case
// before the wrong crew rule is applied.
struct RefundCase
{
    const char* name;
    const char* design;
    float cost;
    float integrity;
    int quantity;
    int refund;
    bool fighter;
};

// Adds WithParamInterface and not TestWithParam, because the campaign fixture already brings in
// testing::Test and a second copy of that base would be ambiguous.
class ScrapRefundTest : public CampaignScrapTest, public ::testing::WithParamInterface<RefundCase>
{
};

TEST_P(ScrapRefundTest, GivesBackCashCrewAndPilots)
{
    const RefundCase& c = GetParam();
    SIM_ShipDesign* design = DesignCosting(c.design, c.cost);
    ASSERT_EQ(design->IsFighter(), c.fighter);
    // A crewed design, so the crew's return is seen.
    ASSERT_TRUE(c.fighter || design->crewRequired > 0);
    // A second ship keeps the fleet alive, so only this ship's return is measured.
    SIM_CampaignFleet* fleet = CampaignTestWorld::FleetWith(Home(), c.design, 2);
    SIM_CampaignShip* ship = fleet->ships.front();
    ship->integrity = c.integrity;
    ship->quantity = c.quantity;
    SIM_CampaignProgress& progress = State().progress;
    const int cash = progress.cash;
    const int crew = progress.crew;
    const int pilots = progress.pilots;
    const int scrapped = progress.stats->GetInt("ships_scrapped");

    EXPECT_EQ(ship->ScrapRefund(), c.refund);
    EXPECT_EQ(progress.ScrapShip(ship), c.refund);
    EXPECT_EQ(progress.cash, cash + c.refund);
    // Crew returns only for ships that are not fighters, but pilots return one per ship for both
    // kinds: six fighters give back 6 pilots and no crew.
    EXPECT_EQ(progress.crew, crew + (c.fighter ? 0 : design->crewRequired));
    EXPECT_EQ(progress.pilots, pilots + c.quantity);
    EXPECT_EQ(progress.stats->GetInt("ships_scrapped"), scrapped + c.quantity);
    EXPECT_EQ(fleet->ships.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScrapRefundTest,
    ::testing::Values(
        RefundCase{"HalfIntegrity", "ai_fed_line", 1000.0f, 0.5f, 1, 125, false},
        RefundCase{"WholeShip", "ai_fed_line", 1000.0f, 1.0f, 1, 250, false},
        RefundCase{"TruncatedBeforeQuantity", "ai_fed_line", 999.0f, 1.0f, 1, 249, false},
        RefundCase{"Wreck", "ai_fed_line", 1000.0f, 0.0f, 1, 0, false},
        RefundCase{"SquadronOfSix", "ai_fed_interceptor", 30.0f, 1.0f, 6, 42, true},
        RefundCase{"DamagedSquadron", "ai_fed_interceptor", 100.0f, 0.5f, 4, 48, true}),
    [](const ::testing::TestParamInfo<RefundCase>& info) { return std::string(info.param.name); });

TEST_F(CampaignScrapTest, TheLastShipTakesItsFleetAndItsLogGoesWithTheNextSave)
{
    SIM_CampaignFleet* fleet = CampaignTestWorld::FleetWith(Home(), "ai_fed_line", 1);
    // The id here and both file paths below are taken before the scrap, since ship and fleet must
    // not be read through afterwards.
    const int fleetId = fleet->fleetId;
    SIM_CampaignShip* ship = fleet->ships.front();
    ship->log->AddConstructionEntry("Hearth");
    ASSERT_TRUE(State().progress.Save());
    const fs::path log = fs::path(CampaignFolder()) / ship->LogFileName();
    const fs::path fleetFile = fs::path(CampaignFolder()) / fleet->FileName();
    ASSERT_TRUE(fs::exists(log));
    ASSERT_TRUE(fs::exists(fleetFile));
    const std::size_t ships = State().ShipList().size();

    ASSERT_GE(State().progress.ScrapShip(ship), 0);
    EXPECT_EQ(State().progress.FindFleetById(fleetId), nullptr);
    EXPECT_EQ(State().ShipList().size(), ships - 1);
    for (SIM_CampaignFleet* f : Home()->fleets)
        EXPECT_NE(f->fleetId, fleetId);
    // Nothing on disk changes before the save: a crash now leaves the old, whole campaign.
    EXPECT_TRUE(fs::exists(log));
    EXPECT_TRUE(fs::exists(fleetFile));

    ASSERT_TRUE(State().progress.Save());
    EXPECT_FALSE(fs::exists(log));
    EXPECT_FALSE(fs::exists(fleetFile));
    ReleaseCampaignState();
    // Loading from disk shows that the saved campaign has lost the fleet too, not just the state
    // in memory.
    ASSERT_TRUE(Reload("fixturerun"));
    EXPECT_EQ(State().progress.FindFleetById(fleetId), nullptr);
}

// The upkeep the panel reads straight after a scrap no longer counts the scrapped ship: it is
// what a fresh count of the ships left gives, not the bill from before the scrap.
TEST_F(CampaignScrapTest, TheUpkeepReadAfterAScrapNoLongerCountsTheShip)
{
    SIM_CampaignFleet* fleet = CampaignTestWorld::FleetWith(Home(), "ai_fed_line", 2);
    SIM_CampaignProgress& progress = State().progress;
    progress.CalcMaintenance();
    const int before = SIM_CampaignFigures::ReadPanel(State()).maintenance;
    ASSERT_GT(before, 0);

    ASSERT_GE(progress.ScrapShip(fleet->ships.front()), 0);
    // Read before the recount below, which would otherwise hide a bill left over from before the
    // scrap.
    const int read = SIM_CampaignFigures::ReadPanel(State()).maintenance;
    progress.CalcMaintenance();
    EXPECT_EQ(read, progress.maintenance);
    EXPECT_LT(read, before);
}

TEST_F(CampaignScrapTest, AShipWithoutAFleetIsRefused)
{
    SIM_CampaignShip* ship = State().CreateShip();
    ship->SetDesign(SIM_ShipDesign::GetDesign("ai_fed_line"));
    const int cash = State().progress.cash;
    EXPECT_EQ(State().progress.ScrapShip(ship), -1);
    EXPECT_EQ(State().progress.cash, cash);
    State().DeleteShip(ship);
}
} // namespace

namespace
{
TEST_F(CampaignScrapTest, AnAttackWithoutFleetsLeftIsCalledOff)
{
    SIM_CampaignEncounter* target = State().Map()->GetEncounterById(2);
    SIM_CampaignFleet* alone = CampaignTestWorld::FleetWith(target, "ai_fed_line", 1);
    SIM_CampaignFleet* pair = CampaignTestWorld::FleetWith(target, "ai_fed_line", 2);
    SIM_CampaignBattleManager& battles = State().battles;
    battles.pending.clear();
    battles.AddPlayerAttack(alone, target);
    battles.AddPlayerAttack(pair, target);
    // Two attacks on the same world share one pending battle, so a single entry holds both fleets.
    ASSERT_EQ(battles.pending.size(), 1u);

    // One of two fleets goes: the attack stays with the other.
    State().progress.ScrapShip(alone->ships.front());
    ASSERT_EQ(battles.pending.size(), 1u);
    ASSERT_EQ(battles.pending.front()->fleets.size(), 1u);
    EXPECT_EQ(battles.pending.front()->fleets.front(), pair);
    // A fleet that keeps a ship keeps its attack.
    State().progress.ScrapShip(pair->ships.front());
    EXPECT_EQ(battles.pending.size(), 1u);
    // Its last ship gone, nobody is left to attack.
    State().progress.ScrapShip(pair->ships.front());
    // The pair began with two ships, so the second scrap empties it and the battle goes with its
    // last fleet.
    EXPECT_TRUE(battles.pending.empty());
}
} // namespace
