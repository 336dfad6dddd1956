#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "CampaignFixture.h"
#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignBattleOutcome.h"
#include "campaign/SIM_CampaignCaptureManager.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFacility.h"
#include "campaign/SIM_CampaignFacilityType.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignProgress.h"
#include "campaign/SIM_CampaignShip.h"
#include "campaign/SIM_CampaignShipyard.h"
#include "campaign/SIM_CampaignState.h"
#include "campaign/SIM_CampaignStats.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"

namespace
{
constexpr const char* kCruiserDesign = "ai_fed_line";
constexpr const char* kFrigateDesign = "ai_fed_escort";
constexpr const char* kFighterDesign = "ai_fed_interceptor";

// The fixture campaign (1 Hearth, the home world with yard A; 2 Gatehold, a factory only).
class CampaignForcesTest : public CampaignFixture
{
protected:
    void SetUp() override
    {
        CampaignFixture::SetUp();
        ASSERT_TRUE(StartFixtureCampaign());
    }
    static SIM_ShipDesign* Design(const char* name, SIM_ShipClass shipClass)
    {
        SIM_ShipDesign* design = SIM_ShipDesign::GetDesign(name);
        EXPECT_NE(design, nullptr) << name;
        if (design != nullptr)
        {
            EXPECT_EQ(design->hull->GetClass(), shipClass) << name;
        }
        return design;
    }
};

// What a won battle left of the enemy's fighters: members of squadrons, each member naming
// its squadron by id, destroyed or not.
struct Member
{
    int squadron;
    bool destroyed;
};

struct CaptureCase
{
    const char* name;
    std::vector<Member> members;
    std::vector<int> captured; // the quantity of each captured ship, in capture order
};

void PrintTo(const CaptureCase& c, std::ostream* os)
{
    *os << c.name;
}

class CapturedSquadronsTest : public CampaignForcesTest,
                              public ::testing::WithParamInterface<CaptureCase>
{
};

// Every squadron with survivors becomes a captured ship of its own, holding its own
// survivors, however the members of two squadrons of one design stand in the list.
TEST_P(CapturedSquadronsTest, EachSquadronKeepsItsOwnSurvivors)
{
    const CaptureCase& c = GetParam();
    SIM_CampaignFleet* fleet = CampaignTestWorld::FleetWith(World(1), kCruiserDesign, 1);
    SIM_CampaignBattleOutcome outcome;
    outcome.result = SIM_CampaignBattleOutcome::VICTORY;
    for (const Member& member : c.members)
    {
        SIM_CampaignBattleOutcome::Ship fighter;
        fighter.id = member.squadron;
        fighter.name = "Wing " + std::to_string(member.squadron);
        fighter.design = "ai_kor_interceptor";
        fighter.fighter = true;
        fighter.destroyed = member.destroyed;
        fighter.health = 0.5f;
        outcome.enemyShips.push_back(fighter);
    }
    SIM_CampaignCaptureManager& captures = State().captures;
    captures.CaptureSurvivingShips(fleet, outcome);
    std::vector<int> quantities;
    for (const SIM_CampaignShip* ship : captures.captured)
    {
        quantities.push_back(ship->quantity);
        EXPECT_EQ(ship->integrity, 1.0f);
        EXPECT_EQ(ship->designName, "ai_kor_interceptor");
    }
    EXPECT_EQ(quantities, c.captured);

    const int before = State().progress.stats->GetInt("ships_captured");
    captures.AddCapturedShipsToFleet();
    ASSERT_EQ(fleet->ships.size(), 1 + c.captured.size());
    int total = 0;
    for (std::size_t i = 0; i < c.captured.size(); ++i)
    {
        EXPECT_EQ(fleet->ships[i + 1]->quantity, c.captured[i]);
        total += c.captured[i];
    }
    EXPECT_EQ(State().progress.stats->GetInt("ships_captured"), before + total);
}

INSTANTIATE_TEST_SUITE_P(
    Squadrons, CapturedSquadronsTest,
    ::testing::Values(
        CaptureCase{
            "OneAfterTheOther",
            {{7, true}, {7, false}, {7, false}, {7, false}, {9, false}, {9, true}, {9, false}},
            {3, 2}},
        CaptureCase{"Interleaved",
                    {{7, false}, {9, true}, {7, false}, {9, false}, {7, true}, {9, false}},
                    {2, 2}},
        CaptureCase{"FirstWipedOut", {{7, true}, {7, true}, {9, false}, {9, false}}, {2}},
        CaptureCase{"OneSurvivorEach", {{9, false}, {7, false}}, {1, 1}}),
    [](const ::testing::TestParamInfo<CaptureCase>& info) { return std::string(info.param.name); });

// The upkeep of a turn: for every ship, its count (the fighters of a squadron) times its
// design's price times the factor of the difficulty level.
TEST_F(CampaignForcesTest, UpkeepIsCountTimesPriceTimesTheLevelsFactor)
{
    SIM_ShipDesign* fighter = Design(kFighterDesign, SIM_ShipClass::FIGHTER);
    SIM_ShipDesign* cruiser = Design(kCruiserDesign, SIM_ShipClass::CRUISER);
    ASSERT_TRUE(fighter != nullptr && cruiser != nullptr);
    SIM_CampaignProgress& progress = State().progress;
    // The campaign's own starting ships go, so the bill is the case's ship alone.
    for (SIM_CampaignShip* ship : std::vector<SIM_CampaignShip*>(State().ShipList()))
    {
        progress.ScrapShip(ship);
    }
    ASSERT_TRUE(State().ShipList().empty());
    progress.CalcMaintenance();
    EXPECT_EQ(progress.maintenance, 0);

    struct Case
    {
        int level;
        float factor; // the fixture's maintenance_percentage_easy, _medium, _hard
        const SIM_ShipDesign* design;
        int count;
    };
    const Case cases[] = {
        {0, 0.008f, fighter, 1},  {0, 0.008f, fighter, 16}, {1, 0.012f, fighter, 5},
        {1, 0.012f, fighter, 16}, {2, 0.02f, fighter, 9},   {2, 0.02f, fighter, 16},
        {0, 0.008f, cruiser, 1},  {1, 0.012f, cruiser, 1},  {2, 0.02f, cruiser, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.design->name + " x" + std::to_string(c.count) + " at level " +
                     std::to_string(c.level));
        SIM_CampaignFleet* fleet = CampaignTestWorld::FleetWith(World(1), c.design->name, 1);
        SIM_CampaignShip* ship = fleet->ships.front();
        ship->quantity = c.count;
        fleet->UpdateTotals();
        State().difficulty.level = c.level;
        progress.CalcMaintenance();
        const float bill = c.design->cost * c.factor * static_cast<float>(c.count);
        ASSERT_GE(bill, 1.0f) << "a bill of whole credits";
        EXPECT_EQ(progress.maintenance, static_cast<int>(bill));
        progress.ScrapShip(ship);
    }
}

// Which yard builds which class: yard A every class, yard B frigates and fighters, yard C
// fighters only; a repair yard builds nothing. The world's answer and the shipyard's class
// test agree.
TEST_F(CampaignForcesTest, EachYardBuildsItsOwnClasses)
{
    SIM_ShipDesign* cruiser = Design(kCruiserDesign, SIM_ShipClass::CRUISER);
    SIM_ShipDesign* frigate = Design(kFrigateDesign, SIM_ShipClass::FRIGATE);
    SIM_ShipDesign* fighter = Design(kFighterDesign, SIM_ShipClass::FIGHTER);
    ASSERT_TRUE(cruiser != nullptr && frigate != nullptr && fighter != nullptr);
    struct Case
    {
        const char* yard;
        bool cruisers, frigates, fighters;
    };
    const Case cases[] = {
        {"shipyarda", true, true, true},
        {"shipyardb", false, true, true},
        {"shipyardc", false, false, true},
        {"repairyard", false, false, false},
    };
    SIM_CampaignEncounter* world = World(2);
    world->territory = TERRITORY_PLAYER;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.yard);
        // The world holds that yard and nothing else.
        world->facilities.clear();
        world->facilities.push_back(std::make_unique<SIM_CampaignFacility>(
            world, SIM_CampaignFacilityType::FindByName(c.yard)));
        const SIM_CampaignFacility& yard = *world->facilities.back();
        ASSERT_NE(yard.type, nullptr);
        const std::pair<const SIM_ShipDesign*, bool> builds[] = {
            {cruiser, c.cruisers}, {frigate, c.frigates}, {fighter, c.fighters}};
        for (const auto& [design, expected] : builds)
        {
            SCOPED_TRACE(design->name);
            EXPECT_EQ(world->CanBuildShipClass(static_cast<int>(design->hull->GetClass())),
                      expected);
            EXPECT_EQ(SIM_CampaignShipyard::Check(*design, 1, yard, State().progress).shipClass,
                      expected);
        }
    }
}
} // namespace
