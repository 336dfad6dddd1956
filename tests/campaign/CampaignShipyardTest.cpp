/*
 * Checks the shipyard's rules for whether a design can be built and what building it costs. Check
 * compares a design and squadron size with the cash, crew and pilots in progress and with the
 * yard's remaining construction, and gives five pass flags. BuildStateOf and RefusalOf turn those
 * flags into a button state and an icon, each in its own order. Build spends the resources and
 * adds to the yard's construction_spent, which in turn lowers the remaining capacity.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CampaignFixture.h"
#include "campaign/SIM_Campaign.h"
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

namespace
{
using Yard = SIM_CampaignShipyard;

// Loyalty 1 and nothing spent make the remaining capacity equal the full limit, the starting point
// that the capacity and cost cases count from. The asserts on the two designs make sure that one
// is a fighter and the other is not, as the crew and quantity rules differ between them.
class CampaignShipyardTest : public CampaignFixture
{
protected:
    void SetUp() override
    {
        CampaignFixture::SetUp();
        ASSERT_TRUE(StartFixtureCampaign());
        home_ = State().Map()->GetEncounterById(1);
        ASSERT_NE(home_, nullptr);
        yard_ = home_->FindFacilityByClass(FACILITY_SHIPYARD);
        ASSERT_NE(yard_, nullptr);
        ASSERT_EQ(yard_->type->typeName, "shipyarda");
        frigate_ = SIM_ShipDesign::GetDesign("ai_fed_line");
        fighter_ = SIM_ShipDesign::GetDesign("ai_fed_interceptor");
        ASSERT_NE(frigate_, nullptr);
        ASSERT_NE(fighter_, nullptr);
        ASSERT_FALSE(Yard::IsFighter(*frigate_));
        ASSERT_TRUE(Yard::IsFighter(*fighter_));
        home_->loyalty.value = 1.0f;
        yard_->attributes.Set("construction_spent", 0.0f);
    }
    static SIM_CampaignProgress& Progress() { return State().progress; }

    SIM_CampaignEncounter* home_ = nullptr;
    SIM_CampaignFacility* yard_ = nullptr;
    SIM_ShipDesign* frigate_ = nullptr;
    SIM_ShipDesign* fighter_ = nullptr;
};

// The five flags are test results, true for passed. previous is the button state shown before; it
// decides the result only when construction is the sole failure, and the AllPass row shows that a
// full pass replaces an old refusal.
struct StateCase
{
    const char* name;
    bool cash, crew, pilots, construction, shipClass;
    int previous;
    int state;
    int refusal;
};

class BuildStateTest : public ::testing::TestWithParam<StateCase>
{
};

// The button names the first of cash, crew, class, pilots; a construction shortfall alone
// keeps what was shown. The icons name the last failing test of cash, crew, pilots,
// construction, class.
TEST_P(BuildStateTest, ButtonOrderAndIconOrder)
{
    const StateCase& c = GetParam();
    Yard::Tests tests;
    tests.cash = c.cash;
    tests.crew = c.crew;
    tests.pilots = c.pilots;
    tests.construction = c.construction;
    tests.shipClass = c.shipClass;
    EXPECT_EQ(Yard::BuildStateOf(tests, c.previous), c.state);
    EXPECT_EQ(Yard::RefusalOf(tests), c.refusal);
}

// With several failures the two answers can differ. CashBeforeCrew fails both tests: the button
// takes the first in its order, cash, while the icon takes the last in its own, crew.
// ClassBeforePilots gives class for both, since class precedes pilots on the button and comes last
// among the icons. The ConstructionOnly rows feed in 0, 4 and 3 and get the same state back, while
// the icon still names construction.
INSTANTIATE_TEST_SUITE_P(
    Orders, BuildStateTest,
    ::testing::Values(StateCase{"AllPass", true, true, true, true, true, 4, Yard::BUILD_OK,
                                Yard::REFUSAL_NONE},
                      StateCase{"Cash", false, true, true, true, true, 0, Yard::BUILD_NO_CASH,
                                Yard::REFUSAL_CASH},
                      StateCase{"Crew", true, false, true, true, true, 0, Yard::BUILD_NO_CREW,
                                Yard::REFUSAL_CREW},
                      StateCase{"Pilots", true, true, false, true, true, 0, Yard::BUILD_NO_PILOTS,
                                Yard::REFUSAL_PILOTS},
                      StateCase{"Class", true, true, true, true, false, 0, Yard::BUILD_WRONG_CLASS,
                                Yard::REFUSAL_CLASS},
                      StateCase{"CashBeforeCrew", false, false, true, true, true, 0,
                                Yard::BUILD_NO_CASH, Yard::REFUSAL_CREW},
                      StateCase{"CashAndClass", false, true, true, true, false, 0,
                                Yard::BUILD_NO_CASH, Yard::REFUSAL_CLASS},
                      StateCase{"CrewBeforeClass", true, false, true, true, false, 0,
                                Yard::BUILD_NO_CREW, Yard::REFUSAL_CLASS},
                      StateCase{"ClassBeforePilots", true, true, false, true, false, 0,
                                Yard::BUILD_WRONG_CLASS, Yard::REFUSAL_CLASS},
                      StateCase{"PilotsAndConstruction", true, true, false, false, true, 0,
                                Yard::BUILD_NO_PILOTS, Yard::REFUSAL_CONSTRUCTION},
                      StateCase{"ConstructionOnlyKeepsOk", true, true, true, false, true, 0,
                                Yard::BUILD_OK, Yard::REFUSAL_CONSTRUCTION},
                      StateCase{"ConstructionOnlyKeepsCash", true, true, true, false, true, 4,
                                Yard::BUILD_NO_CASH, Yard::REFUSAL_CONSTRUCTION},
                      StateCase{"ConstructionOnlyKeepsPilots", true, true, true, false, true, 3,
                                Yard::BUILD_NO_PILOTS, Yard::REFUSAL_CONSTRUCTION},
                      StateCase{"Everything", false, false, false, false, false, 0,
                                Yard::BUILD_NO_CASH, Yard::REFUSAL_CLASS}),
    [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

// Remaining capacity is the limit times loyalty, less what was spent: half loyalty with a quarter
// of the limit spent leaves 0.5 - 0.25 = 0.25 of it. The fill fraction divides by the full limit
// and not by the loyalty-reduced one, so it is 0.25 here and not 0.5.
TEST_F(CampaignShipyardTest, CapacityFollowsLoyaltyAgainstTheFullLimit)
{
    const float limit = Yard::ConstructionLimit(*yard_);
    ASSERT_GT(limit, 0.0f);
    EXPECT_FLOAT_EQ(Yard::RemainingCapacity(*yard_), limit);
    EXPECT_FLOAT_EQ(Yard::FillFraction(*yard_), 1.0f);

    home_->loyalty.value = 0.5f;
    EXPECT_FLOAT_EQ(Yard::RemainingCapacity(*yard_), limit * 0.5f);
    EXPECT_FLOAT_EQ(Yard::FillFraction(*yard_), 0.5f);

    yard_->attributes.Set("construction_spent", limit * 0.25f);
    EXPECT_FLOAT_EQ(Yard::RemainingCapacity(*yard_), limit * 0.25f);
    EXPECT_FLOAT_EQ(Yard::FillFraction(*yard_), 0.25f);

    // Loyalty beyond the range counts as its end; an overspent yard fills nothing.
    home_->loyalty.value = 1.5f;
    yard_->attributes.Set("construction_spent", 0.0f);
    EXPECT_FLOAT_EQ(Yard::RemainingCapacity(*yard_), limit);
    yard_->attributes.Set("construction_spent", limit * 2.0f);
    // Spending twice the limit would give 1 - 2 = -1, so the fraction has to stop at zero.
    EXPECT_FLOAT_EQ(Yard::FillFraction(*yard_), 0.0f);
}

TEST_F(CampaignShipyardTest, AYardWithoutLimitIsSafeAndBlocksByConstruction)
{
    // The type is declared before the facility built on it, because locals are destroyed in
    // reverse order and the type has to outlive the facility.
    SIM_CampaignFacilityType bare;
    bare.typeName = "shipyarda";
    bare.facilityClass = FACILITY_SHIPYARD;
    SIM_CampaignFacility noLimit(home_, &bare);
    EXPECT_EQ(Yard::ConstructionLimit(noLimit), 0.0f);
    EXPECT_EQ(Yard::RemainingCapacity(noLimit), 0.0f);
    EXPECT_EQ(Yard::FillFraction(noLimit), 0.0f);
    noLimit.attributes.Set("construction_spent", 100.0f);
    EXPECT_EQ(Yard::FillFraction(noLimit), 0.0f);

    // Ample cash, crew and pilots leave construction as the one test that can fail.
    Progress().cash = 1000000;
    Progress().crew = 1000;
    Progress().pilots = 100;
    const Yard::Tests tests = Yard::Check(*frigate_, 1, noLimit, Progress());
    EXPECT_TRUE(tests.cash);
    EXPECT_TRUE(tests.crew);
    EXPECT_TRUE(tests.pilots);
    EXPECT_TRUE(tests.shipClass);
    EXPECT_FALSE(tests.construction);
    EXPECT_FALSE(tests.AllPass());
    EXPECT_EQ(Yard::RefusalOf(tests), Yard::REFUSAL_CONSTRUCTION);
}

TEST_F(CampaignShipyardTest, ExactCashAndExactCapacityAreEnough)
{
    const float cost = frigate_->cost;
    // The cast drops any fraction, so cash matches the cost exactly only for a whole price. At 100
    // the cash test passes; at 100.5 the player holds 100 and it must fail, which is why the
    // expectation below is computed from the cost.
    Progress().cash = static_cast<int>(cost);
    Progress().crew = frigate_->crewRequired;
    Progress().pilots = 1;
    const float limit = Yard::ConstructionLimit(*yard_);
    yard_->attributes.Set("construction_spent", limit - cost);
    const Yard::Tests tests = Yard::Check(*frigate_, 1, *yard_, Progress());
    EXPECT_EQ(tests.cash, cost == static_cast<float>(static_cast<int>(cost)));
    EXPECT_TRUE(tests.crew);
    EXPECT_TRUE(tests.pilots);
    EXPECT_TRUE(tests.construction);
    Progress().pilots = 0;
    EXPECT_FALSE(Yard::Check(*frigate_, 1, *yard_, Progress()).pilots);
}

TEST_F(CampaignShipyardTest, SquadronsNeedPilotsNotCrew)
{
    // Squadron sizes are held between 1 and 16, so 40 becomes 16 and 0 becomes 1. Other ships are
    // built singly whatever size is asked for.
    EXPECT_EQ(Yard::Quantity(*fighter_, 16), 16);
    EXPECT_EQ(Yard::Quantity(*fighter_, 40), 16);
    EXPECT_EQ(Yard::Quantity(*fighter_, 0), 1);
    EXPECT_EQ(Yard::Quantity(*frigate_, 6), 1);
    EXPECT_EQ(Yard::CrewNeeded(*fighter_, 16), 0);
    EXPECT_EQ(Yard::CrewNeeded(*frigate_, 1), frigate_->crewRequired);

    Progress().cash = 10000000;
    Progress().crew = 0;
    Progress().pilots = 15;
    const Yard::Tests short1 = Yard::Check(*fighter_, 16, *yard_, Progress());
    EXPECT_TRUE(short1.crew);
    EXPECT_FALSE(short1.pilots);
    Progress().pilots = 16;
    EXPECT_TRUE(Yard::Check(*fighter_, 16, *yard_, Progress()).pilots);
}

// squadron is the size asked for, not the number built: the Frigate row asks for 6 and gets one
// ship.
struct BuildCase
{
    const char* name;
    bool fighter;
    int squadron;
};

class CampaignBuildTest : public CampaignShipyardTest,
                          public ::testing::WithParamInterface<BuildCase>
{
};

// The build pays cash (truncated), crew (none for fighters), a pilot per ship and the
// untruncated cost in construction, counts every ship built and recomputes the bill.
TEST_P(CampaignBuildTest, PaysEverythingOnce)
{
    const BuildCase& c = GetParam();
    SIM_ShipDesign* design = c.fighter ? fighter_ : frigate_;
    SIM_CampaignProgress& progress = Progress();
    progress.cash = 500000;
    progress.crew = 800;
    progress.pilots = 40;
    // A marker value: finding anything else after the build shows that the upkeep was computed
    // again.
    progress.maintenance = -1;
    SIM_CampaignFleet* fleet = State().CreateFleet();
    fleet->AssignRandomName();
    fleet->SetLocation(home_);
    const int builtBefore = progress.stats->GetInt("ships_built");

    SIM_CampaignShip* ship = Yard::Build(design, c.squadron, fleet, yard_);
    ASSERT_NE(ship, nullptr);
    const int n = c.fighter ? c.squadron : 1;
    const float cost = design->cost * static_cast<float>(n);
    EXPECT_EQ(ship->quantity, n);
    EXPECT_EQ(ship->design, design);
    EXPECT_EQ(ship->fleet, fleet);
    EXPECT_FALSE(ship->name.empty());
    EXPECT_EQ(ship->records.size(), static_cast<std::size_t>(std::count_if(
                                        design->slots.begin(), design->slots.end(),
                                        [](const SIM_DesignSlot& s) { return s.moduleType; })));
    ASSERT_EQ(fleet->ships.size(), 1u);
    // The cost of the whole group is truncated once, not ship by ship: six at 30.5 would take 183
    // in cash, not 180.
    EXPECT_EQ(progress.cash, 500000 - static_cast<int>(cost));
    EXPECT_EQ(progress.crew, 800 - (c.fighter ? 0 : design->crewRequired));
    EXPECT_EQ(progress.pilots, 40 - n);
    EXPECT_FLOAT_EQ(yard_->attributes.Get("construction_spent"), cost);
    EXPECT_EQ(progress.stats->GetInt("ships_built"), builtBefore + n);
    EXPECT_NE(progress.maintenance, -1);

    // A second build adds to this turn's construction.
    Yard::Build(design, c.squadron, fleet, yard_);
    EXPECT_FLOAT_EQ(yard_->attributes.Get("construction_spent"), 2.0f * cost);
    EXPECT_EQ(progress.stats->GetInt("ships_built"), builtBefore + 2 * n);
}

INSTANTIATE_TEST_SUITE_P(
    Builds, CampaignBuildTest,
    ::testing::Values(BuildCase{"Frigate", false, 6}, BuildCase{"FighterOne", true, 1},
                      BuildCase{"FighterSix", true, 6}, BuildCase{"FighterSixteen", true, 16}),
    [](const ::testing::TestParamInfo<BuildCase>& info) { return std::string(info.param.name); });

TEST_F(CampaignShipyardTest, BuildWithoutFleetOrDesignDoesNothing)
{
    const int cash = Progress().cash;
    EXPECT_EQ(Yard::Build(frigate_, 1, nullptr, yard_), nullptr);
    // An existing fleet is passed so that the null design alone causes the refusal.
    EXPECT_EQ(Yard::Build(nullptr, 1, State().CreateFleet(), yard_), nullptr);
    EXPECT_EQ(Progress().cash, cash);
}
} // namespace
