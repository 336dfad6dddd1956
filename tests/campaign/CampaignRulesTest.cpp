#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CampaignFixture.h"
#include "FleetDisappearances.h"
#include "battle/SIM_DeployedFleet.h"
#include "battle/SIM_DeployedShip.h"
#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignAIManager.h"
#include "campaign/SIM_CampaignBattleManager.h"
#include "campaign/SIM_CampaignDamageRule.h"
#include "campaign/SIM_CampaignDeployment.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignEnemiesDB.h"
#include "campaign/SIM_CampaignFacility.h"
#include "campaign/SIM_CampaignFacilityType.h"
#include "campaign/SIM_CampaignFigures.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignModuleDamage.h"
#include "campaign/SIM_CampaignOpponentChooser.h"
#include "campaign/SIM_CampaignPendingBattle.h"
#include "campaign/SIM_CampaignProgress.h"
#include "campaign/SIM_CampaignRandom.h"
#include "campaign/SIM_CampaignShip.h"
#include "campaign/SIM_CampaignShipsLog.h"
#include "campaign/SIM_CampaignTrackedValue.h"
#include "campaign/SIM_FleetUploader.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipModuleType.h"
#include "data/SIM_ShipNameGenerator.h"
#include "engine/GIniSection.h"
#include "engine/OnlineId.h"
#include "platform/RuntimeRandom.h"
#include "platform/RuntimeRandomGenerator.h"

namespace
{
class CampaignRulesTest : public CampaignFixture
{
protected:
    void SetUp() override
    {
        CampaignFixture::SetUp();
        ASSERT_TRUE(StartFixtureCampaign());
    }
    SIM_CampaignFleet* FleetWith(int world, const std::string& design, int count = 1)
    {
        return CampaignTestWorld::FleetWith(World(world), design, count);
    }
    SIM_CampaignOptions& options = GetCampaignOptions();
};

// Loyalty: the home world ends at 1 whoever holds it; a fresh conquest without a garrison
// loses the penalty scaled by what is missing; a garrison adds its bonus.
struct LoyaltyCase
{
    const char* name;
    int world;
    SIM_CampaignTerritory territory;
    int turnsSinceConquest;
    int garrisonShips;
    float start;
};

class CampaignLoyaltyTest : public CampaignRulesTest,
                            public ::testing::WithParamInterface<LoyaltyCase>
{
};

TEST_P(CampaignLoyaltyTest, OneTurnOfLoyalty)
{
    const LoyaltyCase& c = GetParam();
    SIM_CampaignEncounter* world = World(c.world);
    world->territory = c.territory;
    world->turnsSinceConquest = c.turnsSinceConquest;
    world->loyalty.value = c.start;
    float strength = 0.0f;
    if (c.garrisonShips > 0)
    {
        strength = FleetWith(c.world, "ai_fed_line", c.garrisonShips)->inServiceValue;
    }
    world->UpdateLoyalty();
    float expected = c.start;
    if (world->homeWorld == 1)
    {
        expected = 1.0f;
    }
    else
    {
        expected += c.territory == TERRITORY_PLAYER ? options.GetFloat("loyalty_boost_per_turn")
                                                    : -options.GetFloat("loyalty_fall_per_turn");
        const float minimum = options.GetFloat("freshy_conquered_minfleet");
        if (c.territory == TERRITORY_PLAYER &&
            c.turnsSinceConquest < options.GetInt("freshly_conquered_needs_defense") &&
            minimum > strength)
        {
            expected -= options.GetFloat("freshy_conquered_undefended_penalty") *
                        (1.0f - strength / minimum);
        }
        expected +=
            std::min(strength / 1000.0f * options.GetFloat("fleet_garrison_loyalty_multiplier"),
                     options.GetFloat("max_fleet_garrison_loyalty"));
        expected = std::clamp(expected, 0.0f, 1.0f);
    }
    EXPECT_NEAR(world->loyalty.value, expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CampaignLoyaltyTest,
    ::testing::Values(LoyaltyCase{"HomeWorldHeldByEnemy", 1, TERRITORY_ENEMY, 0, 0, 0.2f},
                      LoyaltyCase{"HomeWorldHeld", 1, TERRITORY_PLAYER, 5, 0, 0.4f},
                      LoyaltyCase{"FreshUndefended", 2, TERRITORY_PLAYER, 0, 0, 0.5f},
                      LoyaltyCase{"FreshHalfDefended", 2, TERRITORY_PLAYER, 1, 1, 0.5f},
                      LoyaltyCase{"OldGarrisoned", 2, TERRITORY_PLAYER, 9, 3, 0.5f},
                      LoyaltyCase{"EnemyWorld", 3, TERRITORY_ENEMY, 0, 0, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

// The loyalty lines of one turn never contradict each other: a world taken a few turns ago is
// "unguarded" only when no fleet guards it, and a guard too small for it is said to be so; the
// lines say how long ago it was taken; the home world in enemy hands is not called ours.
struct LoyaltyReasonCase
{
    const char* name;
    int world;
    SIM_CampaignTerritory territory;
    int turnsSinceConquest;
    int garrisonShips;
    std::vector<std::string> reasons;
};

class CampaignLoyaltyReasonTest : public CampaignRulesTest,
                                  public ::testing::WithParamInterface<LoyaltyReasonCase>
{
};

TEST_P(CampaignLoyaltyReasonTest, TheLinesSayWhatHappened)
{
    const LoyaltyReasonCase& c = GetParam();
    SIM_CampaignEncounter* world = World(c.world);
    world->territory = c.territory;
    world->turnsSinceConquest = c.turnsSinceConquest;
    world->loyalty.value = 0.5f;
    if (c.garrisonShips > 0)
    {
        // A fighter wing: a guard, but a small one.
        const float guard =
            FleetWith(c.world, "ai_fed_interceptor", c.garrisonShips)->inServiceValue;
        ASSERT_GT(guard, 0.0f);
        ASSERT_LT(guard, options.GetFloat("freshy_conquered_minfleet"));
    }
    world->UpdateLoyalty();
    std::vector<std::string> reasons;
    for (const SIM_CampaignValueChange& change : world->loyalty.changes)
    {
        reasons.push_back(change.reason);
    }
    EXPECT_EQ(reasons, c.reasons);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CampaignLoyaltyReasonTest,
    ::testing::Values(
        LoyaltyReasonCase{"TakenLastTurnUnguarded",
                          2,
                          TERRITORY_PLAYER,
                          1,
                          0,
                          {"Under our rule", "Taken 1 turn ago and left unguarded"}},
        LoyaltyReasonCase{"TakenThreeTurnsAgoUnguarded",
                          2,
                          TERRITORY_PLAYER,
                          3,
                          0,
                          {"Under our rule", "Taken 3 turns ago and left unguarded"}},
        LoyaltyReasonCase{"TakenWithTooSmallAGuard",
                          2,
                          TERRITORY_PLAYER,
                          2,
                          1,
                          {"Under our rule", "Taken 2 turns ago; its guard is under 3,000 CR",
                           "Our fleet stands guard"}},
        LoyaltyReasonCase{
            "HomeWorldHeld", 1, TERRITORY_PLAYER, 5, 0, {"Under our rule", "Our home world"}},
        LoyaltyReasonCase{"HomeWorldInEnemyHands",
                          1,
                          TERRITORY_ENEMY,
                          0,
                          0,
                          {"Not under our rule", "Our home world, in enemy hands"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Taking a change back makes the later changes again from where it started, so one that 0 or
// 1 cut short counts as far as it now can; a value set outright after it stands.
struct WithdrawCase
{
    const char* name;
    float start;
    std::vector<float> amounts; // the first is the guard's, the one taken back
    int setOutrightAfter;       // after this many changes the value is set to 0 (-1: never)
    float expected;
};

class TrackedValueWithdrawTest : public ::testing::TestWithParam<WithdrawCase>
{
};

TEST_P(TrackedValueWithdrawTest, TakingTheGuardBack)
{
    const WithdrawCase& c = GetParam();
    SIM_CampaignTrackedValue tracked;
    tracked.value = c.start;
    for (std::size_t i = 0; i < c.amounts.size(); ++i)
    {
        if (static_cast<int>(i) == c.setOutrightAfter)
        {
            tracked.value = 0.0f;
        }
        tracked.AddChange(
            {c.amounts[i], "", true,
             i == 0 ? SIM_CampaignChangeKind::Garrison : SIM_CampaignChangeKind::Ordinary});
    }
    tracked.Withdraw(tracked.FindLast(SIM_CampaignChangeKind::Garrison));
    EXPECT_NEAR(tracked.value, c.expected, 1e-5f);
    ASSERT_EQ(tracked.changes.size(), c.amounts.size() - 1);
    EXPECT_EQ(tracked.FindLast(SIM_CampaignChangeKind::Garrison), tracked.changes.size());
    if (!tracked.changes.empty())
    {
        EXPECT_NEAR(tracked.changes.back().to, tracked.value, 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, TrackedValueWithdrawTest,
    ::testing::Values(WithdrawCase{"NothingCut", 0.5f, {0.2f, -0.1f}, -1, 0.4f},
                      WithdrawCase{"LaterRiseCutAtOne", 0.8f, {0.3f, 0.1f}, -1, 0.9f},
                      WithdrawCase{"LaterFallCutAtZero", 0.1f, {0.2f, -0.4f, 0.3f}, -1, 0.3f},
                      WithdrawCase{"GuardAlone", 0.8f, {0.3f}, -1, 0.8f},
                      WithdrawCase{"SetOutrightAfterTheGuard", 0.5f, {0.2f, 1.0f}, 1, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// A campaign's random streams restored from their position draw on as the saved ones would,
// also past the end of a ring; a position outside the rings leaves the streams at the seed.
TEST(CampaignRandomTest, ARestoredStreamDrawsOnFromItsPosition)
{
    SIM_CampaignRandom saved;
    saved.Seed(77);
    for (int i = 0; i < 1500; ++i)
        saved.Next();
    for (int i = 0; i < 2300; ++i)
        saved.NextB();
    saved.Generator().Next();
    SIM_CampaignRandom loaded;
    ASSERT_TRUE(loaded.Restore(77, saved.PositionText()));
    for (int i = 0; i < 20; ++i)
    {
        ASSERT_EQ(loaded.Next(), saved.Next()) << i;
        ASSERT_EQ(loaded.NextB(), saved.NextB()) << i;
        ASSERT_EQ(loaded.Generator().Next(), saved.Generator().Next()) << i;
    }
    for (const char* bad : {"0000000000000001,1000,0", "0000000000000001,0,-1", "here"})
    {
        SIM_CampaignRandom fresh;
        fresh.Seed(77);
        EXPECT_FALSE(loaded.Restore(77, bad)) << bad;
        EXPECT_EQ(loaded.Next(), fresh.Next()) << bad;
        EXPECT_EQ(loaded.Generator().Next(), fresh.Generator().Next()) << bad;
    }
}

// An academy the player holds trains crew and pilots each turn, each at its own rate, cut by
// its world's loyalty to whole people; an academy the player does not hold trains nobody.
TEST_F(CampaignRulesTest, AnAcademyTrainsCrewAndPilotsEachAtItsOwnRate)
{
    struct Case
    {
        const char* name;
        SIM_CampaignTerritory territory;
        float loyalty;
        int crew;
        int pilots;
    };
    const Case cases[] = {
        {"full loyalty", TERRITORY_PLAYER, 1.0f, 45, 4},
        {"half loyalty", TERRITORY_PLAYER, 0.5f, 22, 2},
        {"less than one pilot is none", TERRITORY_PLAYER, 0.2f, 9, 0},
        {"held by the enemy", TERRITORY_ENEMY, 1.0f, 0, 0},
    };
    SIM_CampaignEncounter* world = World(2);
    world->facilities.clear();
    world->facilities.push_back(std::make_unique<SIM_CampaignFacility>(
        world, SIM_CampaignFacilityType::FindByName("academy")));
    SIM_CampaignFacility& academy = *world->facilities.back();
    ASSERT_NE(academy.type, nullptr);
    ASSERT_FLOAT_EQ(academy.type->attributes.Get("crew_per_turn"), 45.0f);
    ASSERT_FLOAT_EQ(academy.type->attributes.Get("pilots_per_turn"), 4.0f);
    const SIM_CampaignProgress& progress = State().progress;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        world->territory = c.territory;
        world->loyalty.value = c.loyalty;
        const int crew = progress.crew;
        const int pilots = progress.pilots;
        academy.ProduceCrew();
        EXPECT_EQ(progress.crew - crew, c.crew);
        EXPECT_EQ(progress.pilots - pilots, c.pilots);
    }
}

// A world file's first terrain line places its planet on the star map; the battle fought
// there gets no scenery from it.
// The player's facility output as it stands: the factories' current cash adds up uncut, the
// academies' crew and pilots are cut academy by academy; worlds the player does not hold add
// nothing.
TEST_F(CampaignRulesTest, ThePlayersFacilityOutputAsItStands)
{
    struct Held
    {
        int world;
        SIM_CampaignTerritory territory;
        const char* type;
        // "current_cash" of a factory; "current_crew" and "current_pilots" of an academy.
        float first;
        float second;
    };
    struct Case
    {
        const char* name;
        std::vector<Held> facilities;
        float cash;
        int crew;
        int pilots;
    };
    const Case cases[] = {
        {"nothing held", {}, 0.0f, 0, 0},
        {"factories add up uncut",
         {{1, TERRITORY_PLAYER, "factory", 900.5f, 0.0f},
          {2, TERRITORY_PLAYER, "factory", 1000.25f, 0.0f}},
         1900.75f,
         0,
         0},
        {"each academy is cut",
         {{1, TERRITORY_PLAYER, "academy", 22.5f, 2.9f},
          {3, TERRITORY_PLAYER, "academy", 10.9f, 1.5f}},
         0.0f,
         32,
         3},
        {"only the worlds held count",
         {{1, TERRITORY_PLAYER, "factory", 700.0f, 0.0f},
          {2, TERRITORY_ENEMY, "factory", 500.0f, 0.0f},
          {3, TERRITORY_UNKNOWN, "academy", 40.0f, 4.0f},
          {4, TERRITORY_PLAYER, "academy", 0.5f, 0.9f}},
         700.0f,
         0,
         0},
        {"a world with both",
         {{1, TERRITORY_PLAYER, "factory", 300.0f, 0.0f},
          {1, TERRITORY_PLAYER, "academy", 5.5f, 1.2f}},
         300.0f,
         5,
         1},
    };
    const SIM_CampaignProgress& progress = State().progress;
    const auto holdNothing = []
    {
        for (SIM_CampaignEncounter* world : State().Worlds())
        {
            world->facilities.clear();
            world->territory = TERRITORY_ENEMY;
        }
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        holdNothing();
        for (const Held& held : c.facilities)
        {
            SIM_CampaignEncounter* world = World(held.world);
            world->territory = held.territory;
            auto facility = std::make_unique<SIM_CampaignFacility>(
                world, SIM_CampaignFacilityType::FindByName(held.type));
            ASSERT_NE(facility->type, nullptr) << held.type;
            if (facility->type->facilityClass == FACILITY_FACTORY)
            {
                facility->attributes.Set("current_cash", held.first);
            }
            else
            {
                facility->attributes.Set("current_crew", held.first);
                facility->attributes.Set("current_pilots", held.second);
            }
            world->facilities.push_back(std::move(facility));
        }
        EXPECT_FLOAT_EQ(progress.GetPlayerCashPerTurn(), c.cash);
        EXPECT_EQ(progress.GetPlayerCrewPerTurn(), c.crew);
        EXPECT_EQ(progress.GetPlayerPilotsPerTurn(), c.pilots);
    }

    // A factory brought up to date yields at its world's loyalty now.
    holdNothing();
    SIM_CampaignEncounter* world = World(2);
    world->territory = TERRITORY_PLAYER;
    world->loyalty.value = 0.5f;
    world->facilities.push_back(std::make_unique<SIM_CampaignFacility>(
        world, SIM_CampaignFacilityType::FindByName("factory")));
    SIM_CampaignFacility& factory = *world->facilities.back();
    EXPECT_FLOAT_EQ(progress.GetPlayerCashPerTurn(), 0.0f) << "not brought up to date yet";
    factory.UpdateCashOutput();
    EXPECT_FLOAT_EQ(progress.GetPlayerCashPerTurn(),
                    factory.type->attributes.Get("cash_per_turn") * 0.5f);
}

TEST_F(CampaignRulesTest, ThePlanetLineIsReadAndLeftOutOfTheScenery)
{
    const SIM_CampaignEncounter* world = World(4);
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->GetPlanetName(), "Crownfall");
    EXPECT_FLOAT_EQ(world->planetX, 1500.0f);
    EXPECT_FLOAT_EQ(world->planetValue, 4.0f);
    EXPECT_TRUE(world->terrain.empty());
}

// The arms race: a decrement below 400 becomes 500; growth is capped by max_fleet_growth.
TEST_F(CampaignRulesTest, FearBelowFourHundredDegradesByFiveHundred)
{
    SIM_CampaignEncounter* world = World(4);
    world->territory = TERRITORY_ENEMY;
    world->aiManager->fearBoost = 300.0f;
    world->aiManager->UpdateFleetSize();
    EXPECT_EQ(world->aiManager->fearBoost, 0.0f);
    world->aiManager->fearBoost = 8000.0f; // 8000 x 0.1 = 800: taken as it is
    world->aiManager->UpdateFleetSize();
    EXPECT_NEAR(world->aiManager->fearBoost, 7200.0f, 0.01f);
}

TEST_F(CampaignRulesTest, FleetGrowthIsCappedPerTurn)
{
    SIM_CampaignEncounter* world = World(4);
    world->territory = TERRITORY_ENEMY;
    State().difficulty.current = 1.0f;
    world->aiManager->fearBoost = 0.0f;
    world->aiManager->currentFleet = 0.0f;
    const float desired = static_cast<float>(world->GetBaseFleetSize());
    world->aiManager->UpdateFleetSize();
    const float growth = std::min(options.GetFloat("ai_armsrace_fleet_growth") * desired,
                                  options.GetFloat("max_fleet_growth"));
    EXPECT_NEAR(world->aiManager->currentFleet, growth, 0.01f);
}

// Difficulty: level 2 on schedule is 1.5; the first adjustment at turn 0 stays finite.
struct DifficultyCase
{
    const char* name;
    int level;
    int turn;
    float expected;
};
class CampaignDifficultyTest : public CampaignRulesTest,
                               public ::testing::WithParamInterface<DifficultyCase>
{
};

TEST_P(CampaignDifficultyTest, CurrentDifficulty)
{
    const DifficultyCase& c = GetParam();
    SIM_CampaignState& state = State();
    state.difficulty.level = c.level;
    state.difficulty.met = {0, 0, 0};
    state.progress.turn = c.turn;
    // One world held of five: on schedule when a fifth of the game is played.
    state.difficulty.AdjustDifficulty(State().progress, State().debugLog);
    EXPECT_TRUE(std::isfinite(state.difficulty.current));
    EXPECT_NEAR(state.difficulty.current, c.expected, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CampaignDifficultyTest,
    // diff_game_length 12, one world of five held: on schedule at turn 12 x 0.2 = 2.4.
    ::testing::Values(DifficultyCase{"HardAtTurnZero", 2, 0, 1.5f},
                      DifficultyCase{"NormalAtTurnZero", 1, 0, 1.0f},
                      DifficultyCase{"EasyFarBehind", 0, 12, 0.75f * (1.0f - 0.3f * 0.8f)}),
    [](const auto& info) { return std::string(info.param.name); });

// Corrosion: cash 100 against a bill of 250 pays 100 and corrodes ships for 150.
TEST_F(CampaignRulesTest, UnpaidMaintenanceCorrodesTheRest)
{
    SIM_CampaignFleet* fleet = FleetWith(1, "ai_fed_line", 2);
    SIM_CampaignProgress& progress = State().progress;
    progress.cash = 100;
    progress.maintenance = 250;
    auto worth = [&]()
    {
        float sum = 0.0f;
        for (const SIM_CampaignShip* ship : fleet->ships)
        {
            for (const auto& record : ship->records)
            {
                sum += record->health *
                       SIM_ShipModuleType::GetModuleType(record->moduleName, false)->cost;
            }
        }
        return sum;
    };
    const float before = worth();
    progress.PayMaintenance();
    EXPECT_EQ(progress.cash, 0);
    EXPECT_NEAR(before - worth(), 150.0f, 1.5f);
}

TEST_F(CampaignRulesTest, CorrosionEndsWhenNothingCanBeTaken)
{
    SIM_CampaignFleet* fleet = FleetWith(1, "ai_fed_line", 1);
    for (const auto& record : fleet->ships.front()->records)
    {
        record->health = 0.0f;
    }
    State().progress.ApplyCorrosion(1000000);
    SUCCEED();
}

namespace
{
// A module type other than armour that can take damage, for the damage-item rules.
SIM_ShipModuleType* FirstDamageableModuleType()
{
    for (SIM_ShipModuleType* candidate : SIM_ShipModuleType::AllModuleTypes.Items())
    {
        if (candidate->classname != "SIM_ArmourModule" && candidate->hitpoints > 0.0f)
            return candidate;
    }
    return nullptr;
}
} // namespace

// Damage items: a module at 0.3 of 100 HP gets items totalling 70; describing again adds
// nothing.
TEST_F(CampaignRulesTest, DescribedDamageCoversTheLossOnce)
{
    SIM_ShipModuleType* type = FirstDamageableModuleType();
    ASSERT_NE(type, nullptr);
    const float oldHp = type->hitpoints;
    type->hitpoints = 100.0f;
    SIM_CampaignModuleDamage record;
    record.moduleName = type->name;
    GetCampaignDamageRule().DescribeModuleDamage(record, 0.3f, State().random);
    float total = 0.0f;
    for (const SIM_CampaignDamageItem& item : record.items)
    {
        total += item.amount;
        EXPECT_GE(item.repairCost, 10);
    }
    EXPECT_NEAR(total, 70.0f, 0.01f);
    const std::size_t count = record.items.size();
    GetCampaignDamageRule().DescribeModuleDamage(record, 0.3f, State().random);
    EXPECT_EQ(record.items.size(), count);
    type->hitpoints = oldHp;
}

// A damage item's repair price is its share of the module's cost, cut to whole credits, and
// never under 10 CR: one hit point of a module priced from 4.5 CR to 25.5 CR a point.
TEST_F(CampaignRulesTest, ARepairCostsItsShareOfTheModuleAndAtLeastTenCredits)
{
    SIM_ShipModuleType* type = FirstDamageableModuleType();
    ASSERT_NE(type, nullptr);
    const float oldHp = type->hitpoints;
    const float oldCost = type->cost;
    type->hitpoints = 100.0f;
    const float multiplier = options.GetFloat("repair_cost_multiplier");
    ASSERT_GT(multiplier, 0.0f);
    struct Case
    {
        float pricePerPoint;
        int repairCost;
    };
    const Case cases[] = {{4.5f, 10}, {9.5f, 10}, {10.0f, 10}, {12.5f, 12}, {25.5f, 25}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pricePerPoint);
        type->cost = c.pricePerPoint * 100.0f / multiplier;
        SIM_CampaignModuleDamage record;
        record.moduleName = type->name;
        // One hit point: a single item of exactly that point, whatever the descriptions.
        GetCampaignDamageRule().GenerateDamage(record, 1.0f, State().random);
        ASSERT_EQ(record.items.size(), 1u);
        EXPECT_EQ(record.items.front().amount, 1.0f);
        EXPECT_EQ(record.items.front().repairCost, c.repairCost);
    }
    type->hitpoints = oldHp;
    type->cost = oldCost;
}

// An unguarded world taken fresh loses loyalty while its turns since the conquest stay under
// freshly_conquered_needs_defense: one turn under it the penalty still falls, at it and after
// it no longer.
TEST_F(CampaignRulesTest, TheFreshWorldPenaltyEndsAfterItsLastTurn)
{
    const int needs = options.GetInt("freshly_conquered_needs_defense");
    ASSERT_GT(needs, 1);
    const float penalty = options.GetFloat("freshy_conquered_undefended_penalty");
    ASSERT_GT(penalty, 0.0f);
    struct Case
    {
        int turnsHeld;
        bool penalised;
    };
    const Case cases[] = {{needs - 1, true}, {needs, false}, {needs + 1, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.turnsHeld);
        SIM_CampaignEncounter* world = World(2);
        ASSERT_TRUE(world->fleets.empty());
        world->territory = TERRITORY_PLAYER;
        world->turnsSinceConquest = c.turnsHeld;
        world->loyalty.Clear();
        world->loyalty.value = 0.5f;
        world->UpdateLoyalty();
        const float expected =
            0.5f + options.GetFloat("loyalty_boost_per_turn") - (c.penalised ? penalty : 0.0f);
        EXPECT_NEAR(world->loyalty.value, expected, 1e-5f);
        // The rule's line and the penalty's, or the rule's alone.
        EXPECT_EQ(world->loyalty.changes.size(), c.penalised ? 2u : 1u);
    }
}

// A ship's log reads each line's kind by its name; a line of a kind the game never writes is
// left out, and the lines around it are kept in order.
TEST_F(CampaignRulesTest, AShipsLogReadsItsKindsByName)
{
    for (int kind = LOG_CONSTRUCTION; kind <= LOG_CAPTURED; ++kind)
    {
        const auto known = static_cast<SIM_CampaignLogKind>(kind);
        EXPECT_EQ(SIM_CampaignShipsLog::GetKindFromName(SIM_CampaignShipsLog::GetKindName(known)),
                  known);
    }
    EXPECT_EQ(SIM_CampaignShipsLog::GetKindFromName("LOG_PARADE"), LOG_UNKNOWN);
    EXPECT_EQ(SIM_CampaignShipsLog::GetKindFromName("log_repair"), LOG_UNKNOWN);
    const std::string path = CampaignFolder() + "/logs/77_log.ini";
    testsupport::WriteFile(path, "LOG_CONSTRUCTION,\"built at Hearth\",0\n"
                                 "LOG_PARADE,\"a parade\",1\n"
                                 "LOG_REPAIR,\"mended, at last\",2\n");
    SIM_CampaignShipsLog log(nullptr);
    log.Load(path);
    ASSERT_EQ(log.entries.size(), 2u);
    EXPECT_EQ(log.entries[0].kind, LOG_CONSTRUCTION);
    EXPECT_EQ(log.entries[1].kind, LOG_REPAIR);
    EXPECT_EQ(log.entries[1].text, "mended, at last");
    EXPECT_EQ(log.entries[1].turnText, "2");
}

// The ship section keys its damage line by slot, not by the record's place.
TEST_F(CampaignRulesTest, ShipDamageLineIsKeyedBySlot)
{
    SIM_CampaignFleet* fleet = FleetWith(1, "ai_fed_line", 1);
    SIM_CampaignShip* ship = fleet->ships.front();
    ship->records[3]->slot = 5;
    ship->records[3]->items.push_back({"DMG_PLATES", 12.5f, 40});
    const std::string text = ship->SaveText(0);
    EXPECT_NE(
        text.find("3 = 5," + ship->records[3]->moduleName + "\n5_damage = DMG_PLATES@12.5@40@\n"),
        std::string::npos)
        << text;
}

// A loaded campaign names its new ships after none of its own: not when the game's name lists
// were loaded again since (a battle's fleet reader does), until the list runs out.
TEST_F(CampaignRulesTest, ALoadedCampaignGivesNoNameTwice)
{
    SIM_CampaignFleet* fleet = FleetWith(1, "ai_fed_line", 3);
    for (SIM_CampaignShip* ship : fleet->ships)
        ship->AssignRandomName();
    ASSERT_TRUE(State().progress.Save());
    ASSERT_TRUE(Reload("fixturerun"));
    GetShipNameGenerator().Load();
    std::set<std::string> names;
    for (const SIM_CampaignShip* ship : State().ShipList())
        names.insert(ship->name);
    ASSERT_EQ(names.size(), 3u);
    SIM_ShipNameGenerator lists;
    lists.Load();
    std::size_t listed = 0;
    for (const auto& list : lists.GetLists())
        listed = list->GetName() == "federation_names" ? list->GetNames().size() : listed;
    ASSERT_GT(listed, 3u);
    SIM_CampaignFleet* more = FleetWith(1, "ai_fed_line", static_cast<int>(listed - 3));
    for (SIM_CampaignShip* ship : more->ships)
    {
        ship->AssignRandomName();
        EXPECT_TRUE(names.insert(ship->name).second) << ship->name << " given twice";
    }
}

// The save keeps the hull integrity but not the armour's: a loaded ship works the armour out
// from its damage records, so the drydock's armour bar shows the damage from the start.
TEST_F(CampaignRulesTest, ALoadedShipKnowsItsArmourDamage)
{
    SIM_CampaignFleet* fleet = FleetWith(1, "ai_fed_line", 1);
    SIM_CampaignShip* ship = fleet->ships.front();
    SIM_CampaignModuleDamage* armour = nullptr;
    for (const auto& record : ship->records)
    {
        const SIM_ShipModuleType* type =
            SIM_ShipModuleType::GetModuleType(record->moduleName, false);
        if (type != nullptr && type->classname == "SIM_ArmourModule")
            armour = record.get();
    }
    ASSERT_NE(armour, nullptr) << "the test design carries armour";
    armour->items.push_back({"DMG_PLATES", 10.0f, 40});
    ship->RecalcModuleHealth(*armour);
    ship->RecalcIntegrity();
    const float armourIntegrity = ship->armourIntegrity;
    ASSERT_LT(armourIntegrity, 1.0f);
    ship->integrity = 0.75f;

    const int id = ship->id;
    ASSERT_TRUE(State().progress.Save());
    ASSERT_TRUE(Reload("fixturerun"));
    const SIM_CampaignShip* loaded = nullptr;
    for (const SIM_CampaignShip* each : State().ShipList())
        loaded = each->id == id ? each : loaded;
    ASSERT_NE(loaded, nullptr);
    EXPECT_NEAR(loaded->armourIntegrity, armourIntegrity, 1e-5f);
    EXPECT_FLOAT_EQ(loaded->integrity, 0.75f) << "the hull integrity stays as saved";
}

TEST_F(CampaignRulesTest, AIFleetFileIsExact)
{
    const std::unique_ptr<SIM_CampaignEnemyFleet> fleet = DamagedFighterWing(4, 3);
    EXPECT_EQ(fleet->SaveText(), "[config]\nvltid = 710004\nencounterid = 4\ncreationturn = 3\n\n"
                                 "[ship_2]\nshipid = 2\nquantity = 4\ncost = 350\nclasstype = "
                                 "fighter\nentrycount = 1\n0 = 1,fighter_engine,0.4,\n\n");
}

// Attack limits: three AI attacks with a limit of one keep the first added.
TEST_F(CampaignRulesTest, PruningKeepsTheEarliestAttackOnATie)
{
    SIM_CampaignBattleManager& battles = State().battles;
    for (int id : {2, 3, 5})
    {
        World(id)->territory = TERRITORY_PLAYER;
    }
    battles.AddAIAttack(World(3), World(4));
    battles.AddAIAttack(World(5), World(4));
    battles.AddAIAttack(World(2), World(4));
    // 4 player worlds x 0.4 = 1 (under the per-turn cap of 2).
    battles.PruneAIAttacks();
    ASSERT_EQ(battles.pending.size(), 1u);
    EXPECT_EQ(battles.pending.front()->target, World(3));
}

// Retreat: to a linked player world all ships can reach, else any, else none.
TEST_F(CampaignRulesTest, RetreatDestinations)
{
    SIM_CampaignFleet* fleet = FleetWith(2, "ai_fed_line", 1);
    // World 2 links 1, 3 and 5; only the home world is the player's.
    EXPECT_EQ(SIM_CampaignBattleManager::GetFleetRetreatDestination(*World(2), *fleet), World(1));
    World(1)->territory = TERRITORY_ENEMY;
    EXPECT_EQ(SIM_CampaignBattleManager::GetFleetRetreatDestination(*World(2), *fleet), nullptr);
    // World 5 bars cruisers: reachable by none of this fleet, still a last resort.
    World(5)->territory = TERRITORY_PLAYER;
    EXPECT_EQ(SIM_CampaignBattleManager::GetFleetRetreatDestination(*World(2), *fleet), World(5));
}

// The battle screen's retreat button: offered only when a world linked to the contested one
// is the player's, and asking never draws the random pick.
TEST_F(CampaignRulesTest, ARetreatIsOfferedOnlyWithAFriendlyWorldNextDoor)
{
    struct Case
    {
        int world;
        SIM_CampaignTerritory home, ashmoor;
        std::vector<int> choices; // where a retreat may go; none: no retreat is offered
    };
    // World 2 links 1, 3 and 5; world 4 links 3 and 5; world 1 is the home world.
    for (const Case& c : {Case{2, TERRITORY_PLAYER, TERRITORY_ENEMY, {1}},
                          Case{2, TERRITORY_ENEMY, TERRITORY_ENEMY, {}},
                          Case{2, TERRITORY_ENEMY, TERRITORY_PLAYER, {5}},
                          Case{2, TERRITORY_PLAYER, TERRITORY_PLAYER, {1, 5}},
                          Case{4, TERRITORY_PLAYER, TERRITORY_ENEMY, {}},
                          Case{4, TERRITORY_PLAYER, TERRITORY_PLAYER, {5}}})
    {
        SCOPED_TRACE(testing::Message()
                     << "world " << c.world << " home " << c.home << " ashmoor " << c.ashmoor);
        World(1)->territory = c.home;
        World(5)->territory = c.ashmoor;
        SIM_CampaignBattleManager& battles = State().battles;
        auto battle = std::make_unique<SIM_CampaignPendingBattle>();
        battle->target = World(c.world);
        battles.SetCurrentBattle(std::move(battle));
        platform::SeedRuntimeRandom(91);
        EXPECT_EQ(battles.HasRetreatDestination(), !c.choices.empty());
        const int next = platform::RuntimeRandom();
        platform::SeedRuntimeRandom(91);
        EXPECT_EQ(platform::RuntimeRandom(), next) << "no draw was taken";
        // The destination itself is one of those worlds, drawn from the campaign's own
        // stream (one index draw), or none.
        std::set<SIM_CampaignEncounter*> picked;
        for (int i = 0; i < 40; ++i)
        {
            SIM_CampaignRandom before = State().random;
            SIM_CampaignEncounter* destination = battles.GetRetreatDestination();
            if (c.choices.empty())
            {
                EXPECT_EQ(destination, nullptr);
                EXPECT_EQ(State().random.PositionText(), before.PositionText()) << "no draw";
                continue;
            }
            std::vector<SIM_CampaignEncounter*> worlds; // in link order
            for (SIM_CampaignEncounter* link : World(c.world)->links)
                if (link->territory == TERRITORY_PLAYER)
                    worlds.push_back(link);
            ASSERT_EQ(worlds.size(), c.choices.size());
            EXPECT_EQ(destination, worlds[before.Index(worlds.size())]);
            EXPECT_EQ(State().random.PositionText(), before.PositionText()) << "one draw";
            picked.insert(destination);
        }
        EXPECT_EQ(picked.size(), c.choices.size());
        battles.CancelCurrentBattle();
    }
}

// Battle losses: a squadron keeps the fighters that came back; one that lost them all leaves
// the fleet, so it is not fielded again, and the ships beside it stay.
TEST_F(CampaignRulesTest, ASquadronKeepsItsSurvivorsAndGoesWhenNoneCameBack)
{
    struct Case
    {
        const char* name;
        int lost; // of three fighters
    } cases[] = {{"two lost", 2}, {"all lost", 3}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SIM_CampaignFleet* fleet = FleetWith(1, "ai_fed_line", 1);
        SIM_CampaignShip* line = fleet->ships.front();
        SIM_CampaignShip* squadron = State().CreateShip();
        squadron->SetDesign(SIM_ShipDesign::GetDesign("ai_fed_interceptor"));
        squadron->CreateModuleRecords();
        squadron->id = State().NextShipId();
        squadron->quantity = 3;
        fleet->AddShip(squadron);
        const int squadronId = squadron->id;
        SIM_CampaignBattleOutcome outcome;
        SIM_CampaignBattleOutcome::Ship survivor;
        survivor.id = line->id;
        survivor.design = "ai_fed_line";
        outcome.playerShips.push_back(survivor);
        for (int i = 0; i < 3; ++i)
        {
            SIM_CampaignBattleOutcome::Ship fighter;
            fighter.id = squadronId;
            fighter.design = "ai_fed_interceptor";
            fighter.fighter = true;
            fighter.destroyed = i < c.lost;
            fighter.health = fighter.destroyed ? 0.0f : 1.0f;
            outcome.playerShips.push_back(fighter);
        }
        fleet->ApplyBattleLosses(outcome, *World(1));
        const auto kept =
            std::find_if(fleet->ships.begin(), fleet->ships.end(),
                         [&](const SIM_CampaignShip* ship) { return ship->id == squadronId; });
        if (c.lost < 3)
        {
            ASSERT_NE(kept, fleet->ships.end());
            EXPECT_EQ((*kept)->quantity, 3 - c.lost);
        }
        else
        {
            EXPECT_EQ(kept, fleet->ships.end());
            EXPECT_EQ(State().FindShipById(squadronId), nullptr);
        }
        EXPECT_EQ(fleet->ships.front(), line);
    }
}

// A lost world freezes the AI's attacks for a number of turns set by the difficulty; the
// freezes of several losses add up to at most absolute_attack_freeze_max turns (6, 3 and 1 a
// loss and a cap of 4 in the fixture), so attacks always resume.
TEST_F(CampaignRulesTest, LostWorldsFreezeAttacksForAtMostTheCap)
{
    struct Case
    {
        const char* name;
        int level;
        int losses;
        int frozenTurns;
    } cases[] = {
        {"hard, one loss", 2, 1, 1},     {"normal, one loss", 1, 1, 3},
        {"normal, two losses", 1, 2, 4}, {"easy, one loss", 0, 1, 4},
        {"easy, three losses", 0, 3, 4},
    };
    SIM_CampaignDifficulty& difficulty = State().difficulty;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        difficulty.level = c.level;
        difficulty.absoluteAttackFreeze = 0;
        for (int i = 0; i < c.losses; ++i)
        {
            State().battles.ApplyLostWorldFreeze();
        }
        int turns = 0;
        while (difficulty.absoluteAttackFreeze > 0 && turns < 50)
        {
            difficulty.AdjustDifficulty(State().progress, State().debugLog);
            ++turns;
        }
        EXPECT_EQ(turns, c.frozenTurns);
    }
}

// Before turn 100 and below hard, an AI attack comes with at most twice the defenders'
// strength, but never less than 5,000 for that cap; on hard and from turn 100 it comes whole.
TEST_F(CampaignRulesTest, AIAttacksAreCappedByTheDefendersUntilHardOrTurnOneHundred)
{
    SIM_CampaignEncounter* source = World(3);
    SIM_CampaignEncounter* target = World(2);
    ASSERT_NE(source->aiManager, nullptr);
    SIM_CampaignPendingBattle battle;
    battle.source = source;
    battle.target = target;
    SIM_CampaignState& state = State();
    state.difficulty.current = 1.0f;
    struct Case
    {
        const char* name;
        int level;
        int turn;
        float fleet;
        int defenders;
        bool capped;
    } cases[] = {
        {"easy, no defender: the floor", 0, 1, 8000.0f, 0, true},
        {"normal, turn 99", 1, 99, 8000.0f, 0, true},
        {"normal, turn 100", 1, 100, 8000.0f, 0, false},
        {"hard", 2, 1, 8000.0f, 0, false},
        {"under the floor", 1, 1, 3000.0f, 0, false},
        {"strong defenders: twice their strength", 1, 1, 1000000.0f, 4, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.defenders > 0)
            FleetWith(2, "ai_fed_line", c.defenders);
        state.difficulty.level = c.level;
        state.progress.turn = c.turn;
        source->aiManager->currentFleet = c.fleet;
        const float cap = std::max(2.0f * target->GetPlayerFleetStrength(), 5000.0f);
        if (c.defenders > 0)
        {
            EXPECT_GT(cap, 5000.0f);
        }
        EXPECT_FLOAT_EQ(state.battles.EstimateAIAttackStrength(battle), c.capped ? cap : c.fleet);
    }
}

// An AI world whose attack won pays for what it lost, but keeps a fleet of at least 1,000.
TEST_F(CampaignRulesTest, AWinningAIAttackLeavesItsWorldAtLeastAThousand)
{
    struct Case
    {
        float before;
        float after; // the battle costs the attacker 1,000
    } cases[] = {{5000.0f, 4000.0f}, {1500.0f, 1000.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.before);
        fleetlife::Scene scene;
        fleetlife::StageDefending(scene);
        SIM_CampaignEncounter* attacker = World(3);
        attacker->aiManager->currentFleet = c.before;
        fleetlife::Fight(scene, SIM_CampaignBattleOutcome::DEFEAT);
        EXPECT_FLOAT_EQ(attacker->aiManager->currentFleet, c.after);
        World(2)->territory = TERRITORY_PLAYER;
    }
}

// Captures: a squadron's surviving fighters become one ship.
TEST_F(CampaignRulesTest, ACapturedSquadronBecomesOneShip)
{
    SIM_CampaignFleet* fleet = FleetWith(1, "ai_fed_line", 1);
    SIM_CampaignBattleOutcome outcome;
    for (int i = 0; i < 4; ++i)
    {
        SIM_CampaignBattleOutcome::Ship fighter;
        fighter.id = 7;
        fighter.design = "ai_kor_interceptor";
        fighter.fighter = true;
        fighter.destroyed = i == 0;
        fighter.health = 0.5f;
        outcome.enemyShips.push_back(fighter);
    }
    SIM_CampaignCaptureManager& captures = State().captures;
    captures.CaptureSurvivingShips(fleet, outcome);
    ASSERT_EQ(captures.captured.size(), 1u);
    EXPECT_EQ(captures.captured.front()->quantity, 3);
    EXPECT_EQ(captures.captured.front()->integrity, 1.0f);
    captures.AddCapturedShipsToFleet();
    EXPECT_EQ(fleet->ships.size(), 2u);
}

// A captured enemy keeps the name it fought under; one that came without a name (an old
// challenge file) gets one of its race, as every ship the screens show has a name.
TEST_F(CampaignRulesTest, ACapturedShipWithoutANameGetsOne)
{
    SIM_CampaignFleet* fleet = FleetWith(1, "ai_fed_line", 1);
    SIM_CampaignBattleOutcome outcome;
    for (const char* name : {"", "Vela"})
    {
        SIM_CampaignBattleOutcome::Ship enemy;
        enemy.id = static_cast<int>(outcome.enemyShips.size()) + 3;
        enemy.design = "ai_fed_line";
        enemy.name = name;
        enemy.health = 0.5f;
        outcome.enemyShips.push_back(enemy);
    }
    SIM_CampaignCaptureManager& captures = State().captures;
    captures.CaptureSurvivingShips(fleet, outcome);
    ASSERT_EQ(captures.captured.size(), 2u);
    EXPECT_FALSE(captures.captured[0]->name.empty());
    EXPECT_EQ(captures.captured[1]->name, "Vela");
}

// A fleet file from an older save may hold a ship without a name: it is named as it loads
// and keeps that name; a named ship keeps its own.
TEST_F(CampaignRulesTest, AShipSavedWithoutANameIsNamedOnLoad)
{
    const std::string path = UserRoot() + "/fleet_unnamed.txt";
    testsupport::WriteFile(path, "[config]\nfleetid = 9\nguiname = Old Guard\n\n"
                                 "[ship0]\nname = \nid = 40\nquantity = 1\n"
                                 "design = ai_fed_line\nintegrity = 1.00\nnum_mods = 0\n\n"
                                 "[ship1]\nname = Kestrel\nid = 41\nquantity = 1\n"
                                 "design = ai_fed_line\nintegrity = 1.00\nnum_mods = 0\n\n"
                                 "[uploadflags]\nONEHUNDRED = 0\nSEVENTYFIVE = 0\nFIFTY = 0\n"
                                 "TWENTYFIVE = 0\n");
    SIM_CampaignFleet* fleet = State().CreateFleet();
    std::set<int> shipIds;
    ASSERT_TRUE(fleet->Load(path, UserRoot(), shipIds));
    ASSERT_EQ(fleet->ships.size(), 2u);
    EXPECT_FALSE(fleet->ships[0]->name.empty());
    EXPECT_EQ(fleet->ships[1]->name, "Kestrel");
}

// A fleet added to the progress gets the next fleet id (the highest held plus 1, 1 for none)
// and goes to the end of the fleets; no fleet adds nothing.
TEST_F(CampaignRulesTest, AnAddedFleetTakesTheNextIdAtTheEndOfTheFleets)
{
    SIM_CampaignProgress& progress = State().progress;
    while (!progress.fleets.empty())
    {
        State().DestroyFleet(progress.fleets.back());
    }
    struct Case
    {
        int highestBefore; // -1: raise no fleet's id first
        int expectedId;
    };
    for (const Case& c : {Case{-1, 1}, Case{-1, 2}, Case{7, 8}, Case{-1, 9}})
    {
        if (c.highestBefore >= 0)
        {
            progress.fleets.back()->fleetId = c.highestBefore;
        }
        SIM_CampaignFleet* fleet = progress.AddFleet(std::make_unique<SIM_CampaignFleet>());
        ASSERT_NE(fleet, nullptr);
        EXPECT_EQ(fleet->fleetId, c.expectedId);
        EXPECT_EQ(progress.fleets.back(), fleet);
        EXPECT_EQ(progress.FindFleetById(c.expectedId), fleet);
        EXPECT_EQ(&fleet->Owner(), &State());
    }
    const std::size_t count = progress.fleets.size();
    EXPECT_EQ(progress.AddFleet(nullptr), nullptr);
    EXPECT_EQ(progress.fleets.size(), count);
}

// Battle area and deployment zone from the fleet's size and the force's cost.
TEST_F(CampaignRulesTest, BattleAreaFollowsFleetAndForce)
{
    SIM_DeployedFleet fleet;
    for (auto [x, y] : {std::pair{2400.0f, 500.0f}, std::pair{2800.0f, 1400.0f}})
    {
        auto ship = std::make_unique<SIM_DeployedShip>();
        ship->design = "ai_fed_line";
        ship->x = x;
        ship->y = y;
        fleet.AddShip(std::move(ship));
    }
    float minX, minY, maxX, maxY;
    GetFleetBounds(fleet, minX, minY, maxX, maxY, 3000.0f, 2200.0f);
    EXPECT_EQ(minX, 2400.0f);
    EXPECT_EQ(maxY, 1400.0f);
    OffsetFleet(fleet, (minY + maxY) / 2.0f, 3000.0f, 2200.0f, 2000.0f, 2000.0f);
    EXPECT_EQ(fleet.Ships()[0]->x, 1400.0f);
    EXPECT_EQ(fleet.Ships()[0]->y, 550.0f);
}

// Hostile opponent ids never name a file or a request.
TEST_F(CampaignRulesTest, HostileOpponentIdsAreRefused)
{
    EXPECT_TRUE(IsOnlineId("710001"));
    for (const char* bad : {"", "../../etc/passwd", "12ab", "1234567890123", "1 2", "-5"})
    {
        EXPECT_FALSE(IsOnlineId(bad)) << bad;
    }
    Opponents().extraLines = {"##,../../evil,\"vlt_base\",0,0,korrath",
                              "##,71;rm,\"vlt_base\",0,0,korrath"};
    std::vector<SIM_CampaignOpponentChooser::Candidate> all, ofRace;
    SIM_CampaignOpponentChooser::Request request = SIM_CampaignOpponentChooser::MakeRequest(
        State(), State().Map()->Worlds().front()->encounterId, 0.0f, false, false);
    request.worldRace = "korrath";
    request.playerRace = "federation";
    std::vector<std::string> lines;
    SIM_CampaignOpponentChooser::GetCampaignChallenges(request, all, ofRace, 0.0f, 100000.0f,
                                                       lines);
    EXPECT_EQ(all.size(), 30u);
    for (const auto& candidate : all)
    {
        EXPECT_TRUE(IsOnlineId(candidate.challengeId)) << candidate.challengeId;
    }
}

// A listed fleet with no race was never sized up by the server: it is no candidate, not even
// when no fleet of the world's race is in range and any race will do.
TEST_F(CampaignRulesTest, AnOpponentWithoutARaceIsNeverChosen)
{
    Opponents().extraLines = {"##,7100902,\"vlt_base\",0,0,", "##,7100903,\"vlt_base\",1,1"};
    SIM_CampaignOpponentChooser::Request request = SIM_CampaignOpponentChooser::MakeRequest(
        State(), State().Map()->Worlds().front()->encounterId, 1000.0f, false, false);
    request.storedChallenge.clear();
    // Up to 3,000 the opponent set holds one federation fleet only.
    request.worldRace = "vhael";
    platform::RuntimeRandomGenerator random;
    random.Seed(7);
    std::set<std::string> chosen;
    for (int i = 0; i < 40; ++i)
    {
        bool reused = false;
        std::vector<std::string> lines;
        chosen.insert(SIM_CampaignOpponentChooser::ChooseChallenge(request, reused, random, lines));
    }
    EXPECT_EQ(chosen, std::set<std::string>{"710001"});
}

// Whole credits count, as the request sends the range and the server compares.
TEST_F(CampaignRulesTest, AFleetCostIsInRangeByWholeCredits)
{
    struct Case
    {
        float fleet;
        float budget;
        bool inRange;
    };
    const Case cases[] = {
        {2999.9f, 1000.0f, true},  {3000.0f, 1000.0f, true},   {3001.0f, 1000.0f, false},
        {500.0f, 1000.0f, true},   {499.9f, 1000.0f, false},   {4500.5f, 5000.0f, true},
        {2499.0f, 5000.0f, false}, {55066.0f, 1000.0f, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(SIM_CampaignOpponentChooser::IsInCostRange(c.fleet, c.budget), c.inRange)
            << c.fleet << " for " << c.budget;
    }
}

// A world the AI takes in battle is the conqueror's, as after a conquest without a battle:
// its race becomes the attacker's, the race of the fleet now holding it, whose opponents the
// world's next battles choose by.
TEST_F(CampaignRulesTest, AWorldTakenInBattleTakesTheAttackersRace)
{
    SIM_CampaignEncounter* source = World(2);
    SIM_CampaignEncounter* target = World(1);
    source->SetRace("vhael");
    target->SetRace("korrath");
    auto fleet = std::make_unique<SIM_CampaignEnemyFleet>();
    fleet->challengeId = "710003";
    fleet->world = source->encounterId;
    SIM_CampaignEnemyFleet* stored = State().progress.enemies->Adopt(std::move(fleet));
    auto battle = std::make_unique<SIM_CampaignPendingBattle>();
    battle->kind = BATTLE_AI_ATTACK;
    battle->source = source;
    battle->target = target;
    battle->aiFleet = stored;
    SIM_CampaignBattleManager& battles = State().battles;
    battles.SetCurrentBattle(std::move(battle));
    battles.MoveVictoriousAIFleet();
    EXPECT_EQ(stored->world, target->encounterId);
    EXPECT_EQ(target->territory, TERRITORY_ENEMY);
    EXPECT_EQ(target->GetRace(), "vhael");
    battles.CancelCurrentBattle();
}

// Opponent weights: never used 500; by place in the log; at most 100.
TEST_F(CampaignRulesTest, OpponentWeightsFollowTheLog)
{
    SIM_CampaignOpponentLog& log = State().opponentLog;
    for (int i = 0; i < 10; ++i)
    {
        log.Add(std::to_string(100 + i));
    }
    EXPECT_EQ(SIM_CampaignOpponentChooser::WeightOf(log, "109"), 51.0f);
    EXPECT_EQ(SIM_CampaignOpponentChooser::WeightOf(log, "100"), 6.0f);
    EXPECT_EQ(SIM_CampaignOpponentChooser::WeightOf(log, "999"), 500.0f);
    for (int i = 10; i < 30; ++i)
    {
        log.Add(std::to_string(100 + i));
    }
    EXPECT_EQ(SIM_CampaignOpponentChooser::WeightOf(log, "129"), 100.0f);
}

// Filters: a no-fighters world never gets a fleet with fighters.
TEST_F(CampaignRulesTest, OpponentFiltersDropBarredClasses)
{
    std::vector<SIM_CampaignOpponentChooser::Candidate> all, ofRace;
    SIM_CampaignOpponentChooser::Request request = SIM_CampaignOpponentChooser::MakeRequest(
        State(), State().Map()->Worlds().front()->encounterId, 0.0f, true, true);
    request.worldRace = "vhael";
    request.playerRace = "federation";
    std::vector<std::string> lines;
    SIM_CampaignOpponentChooser::GetCampaignChallenges(request, all, ofRace, 0.0f, 100000.0f,
                                                       lines);
    EXPECT_FALSE(all.empty());
    EXPECT_LT(all.size(), 30u);
    EXPECT_LE(ofRace.size(), all.size());
}

// A world's loyalty lines are made as the turn's update reaches it, under the owner it has
// then; a world that changed hands afterwards says they were so before, then what became of
// it. Its threat lines speak of no owner and stand as they are.
TEST_F(CampaignRulesTest, TheLoyaltyLinesOfAWorldThatChangedHandsSayTheyCameBefore)
{
    struct Case
    {
        const char* name;
        SIM_CampaignTerritory before;
        SIM_CampaignTerritory after;
        float amount;
        const char* reasonKey;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"kept",
         TERRITORY_PLAYER,
         TERRITORY_PLAYER,
         0.03f,
         "LOYALTY_REASON_CONTROLLED_BY_PLAYER",
         {"Loyalty +3.00% Under our rule",
          "Threat +12.00% Our forces here are weaker than the enemy's"}},
        {"lost",
         TERRITORY_PLAYER,
         TERRITORY_ENEMY,
         0.03f,
         "LOYALTY_REASON_CONTROLLED_BY_PLAYER",
         {"Loyalty +3.00% Under our rule (before it fell)",
          "Threat +12.00% Our forces here are weaker than the enemy's",
          "Fell to the enemy: no longer ours"}},
        {"taken",
         TERRITORY_ENEMY,
         TERRITORY_PLAYER,
         -0.05f,
         "LOYALTY_REASON_NOTCONTROLLED_BY_PLAYER",
         {"Loyalty -5.00% Not under our rule (before we took it)",
          "Threat +12.00% Our forces here are weaker than the enemy's",
          "Taken by our fleet: now ours"}},
    };
    SIM_CampaignEncounter* world = World(2);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        State().ClearChangeLogs();
        world->loyalty.value = 0.5f;
        world->aiManager->threat.value = 0.2f;
        world->territory = c.before;
        world->turnStartTerritory = static_cast<int>(c.before);
        world->loyalty.AddChange({c.amount, GetString(c.reasonKey), c.amount > 0.0f});
        world->aiManager->threat.AddChange(
            {0.12f, GetString("THREAT_REASON_INFERIORFORCE"), false});
        world->territory = c.after;
        // The lines exactly as the player reads them, one blank between words.
        std::vector<std::string> lines;
        for (const auto& line : SIM_CampaignFigures::ReadLogEntry(*world).lines)
        {
            lines.push_back(line.text);
        }
        EXPECT_EQ(lines, c.lines);
    }
    State().ClearChangeLogs();
}

// Each barred class keeps out every fleet that has it, and only those: a world where cruisers
// cannot fight gets no fleet with cruisers, one where fighters cannot gets none with fighters.
TEST_F(CampaignRulesTest, ABarredClassKeepsOutEveryFleetThatHasIt)
{
    Opponents().extraLines = {
        "##,7100911,\"vlt_base\",1,0,korrath", "##,7100912,\"vlt_base\",0,1,korrath",
        "##,7100913,\"vlt_base\",1,1,korrath", "##,7100914,\"vlt_base\",0,0,korrath"};
    struct Case
    {
        bool noFighters;
        bool noCruisers;
        std::set<std::string> offered;
    };
    const Case cases[] = {
        {false, false, {"7100911", "7100912", "7100913", "7100914"}},
        {true, false, {"7100912", "7100914"}},
        {false, true, {"7100911", "7100914"}},
        {true, true, {"7100914"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.noFighters ? "no fighters" : "fighters") + ", " +
                     (c.noCruisers ? "no cruisers" : "cruisers"));
        SIM_CampaignOpponentChooser::Request request = SIM_CampaignOpponentChooser::MakeRequest(
            State(), State().Map()->Worlds().front()->encounterId, 0.0f, c.noFighters,
            c.noCruisers);
        request.worldRace = "korrath";
        request.playerRace = "federation";
        std::vector<SIM_CampaignOpponentChooser::Candidate> all, ofRace;
        std::vector<std::string> lines;
        SIM_CampaignOpponentChooser::GetCampaignChallenges(request, all, ofRace, 0.0f, 100000.0f,
                                                           lines);
        std::set<std::string> offered;
        for (const auto& candidate : all)
        {
            if (candidate.challengeId.rfind("71009", 0) == 0)
            {
                offered.insert(candidate.challengeId);
            }
        }
        EXPECT_EQ(offered, c.offered);
    }
}

// The choice runs on a worker: the content packs it allows are the ones its request was
// given on the main thread, not whatever is installed when it runs.
TEST_F(CampaignRulesTest, TheRequestsContentPacksDecideWhichOpponentsAreUsable)
{
    Opponents().extraLines = {"##,7100901,\"vlt_base,deepvoid\",0,0,korrath"};
    SIM_CampaignOpponentChooser::Request request = SIM_CampaignOpponentChooser::MakeRequest(
        State(), State().Map()->Worlds().front()->encounterId, 0.0f, false, false);
    auto offered = [&request]
    {
        std::vector<SIM_CampaignOpponentChooser::Candidate> all, ofRace;
        std::vector<std::string> lines;
        SIM_CampaignOpponentChooser::GetCampaignChallenges(request, all, ofRace, 0.0f, 100000.0f,
                                                           lines);
        return std::any_of(all.begin(), all.end(),
                           [](const auto& candidate)
                           { return candidate.challengeId == "7100901"; });
    };
    request.contentPacks.clear();
    EXPECT_FALSE(offered());
    request.contentPacks = {"deepvoid"};
    EXPECT_TRUE(offered());
}

// Uploads: nothing without a stored user name; bands once each, an hour apart.
struct UploadServer final : SIM_CampaignLocalOpponents
{
    std::string user;
    int posted = 0;
    enum class Answer
    {
        TAKE,
        TOO_LARGE,
        REFUSE, // for another reason (the server down, an error of its own)
    } answer = Answer::TAKE;
    std::vector<SIM_CampaignFleetMakeup> added;
    void AddCampaignChallenge(const std::string&, const SIM_CampaignFleetMakeup& makeup) override
    {
        added.push_back(makeup);
    }
    std::string ReadUserName() override { return user; }
    bool GetNewCampaignChallengeId(std::string& id) override
    {
        id = "5550001";
        return true;
    }
    bool PostChallenge(const std::string&, const std::string&, bool& tooLarge) override
    {
        tooLarge = answer == Answer::TOO_LARGE;
        posted += answer == Answer::TAKE ? 1 : 0;
        return answer == Answer::TAKE;
    }
};

// A fleet deployed at its world and an uploader on the case's own clock.
struct UploadScene
{
    UploadScene(SIM_CampaignFleet& fleet, const SIM_Scenario& world) : fleet(fleet)
    {
        AutoDeploy({&fleet}, world, deployed);
        uploader.clock = [this] { return now; };
    }
    UploadScene(const UploadScene&) = delete;
    UploadScene& operator=(const UploadScene&) = delete;
    bool Upload() { return uploader.UploadIfDue(fleet, deployed); }

    SIM_CampaignFleet& fleet;
    SIM_DeployedFleet deployed;
    SIM_FleetUploader uploader;
    double now = 0.0;
};

TEST_F(CampaignRulesTest, UploadsNeedAUserNameAndFollowTheBands)
{
    EXPECT_EQ(SIM_FleetUploader::GetBand(1.0f), 0);
    EXPECT_EQ(SIM_FleetUploader::GetBand(0.8f), -1);
    EXPECT_EQ(SIM_FleetUploader::GetBand(0.75f), 1);
    EXPECT_EQ(SIM_FleetUploader::GetBand(0.5f), 2);
    EXPECT_EQ(SIM_FleetUploader::GetBand(0.25f), 3);
    UploadServer server;
    ScopedHook<SIM_CampaignOnline> scoped(CampaignOnlineHook(), server);
    UploadScene scene(*FleetWith(1, "ai_fed_line", 2), *World(1));
    SIM_CampaignFleet& fleet = scene.fleet;
    EXPECT_FALSE(scene.Upload());
    EXPECT_EQ(server.posted, 0);
    server.user = "pilot";
    EXPECT_TRUE(scene.Upload());
    EXPECT_TRUE(fleet.uploadFlags[0]);
    // The server is told what the fleet is: it chooses opponents by race and cost.
    ASSERT_EQ(server.added.size(), 1u);
    EXPECT_EQ(server.added[0].race, State().progress.race);
    EXPECT_FALSE(server.added[0].race.empty());
    EXPECT_EQ(server.added[0].cost,
              static_cast<int>(SIM_ShipDesign::GetDesign("ai_fed_line")->cost * 2.0f));
    EXPECT_TRUE(server.added[0].hasCruisers);
    EXPECT_FALSE(server.added[0].hasFighters);
    fleet.inServiceValue = fleet.totalCost * 0.5f;
    scene.now += 10.0 * 60000.0; // an hour has not passed
    EXPECT_FALSE(scene.Upload());
    scene.now += 51.0 * 60000.0;
    EXPECT_TRUE(scene.Upload());
    EXPECT_TRUE(fleet.uploadFlags[2]);
    scene.now += 61.0 * 60000.0;
    EXPECT_FALSE(scene.Upload()); // band 2 already posted
    EXPECT_EQ(server.posted, 2);
}

// A fleet the server did not take is no challenge: nothing is registered for it, the
// campaign's own log says why, and its band is posted at the next due time.
TEST_F(CampaignRulesTest, AFleetTheServerDidNotTakeIsLoggedAndTriedAgain)
{
    struct Case
    {
        const char* name;
        UploadServer::Answer answer;
        const char* line;
    } cases[] = {
        {"too large", UploadServer::Answer::TOO_LARGE,
         "Fleet not uploaded, too large for the server"},
        {"refused", UploadServer::Answer::REFUSE, "Fleet not uploaded, the server did not take it"},
    };
    const std::string log = State().progress.folder + "/debug.txt";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UploadServer server;
        server.user = "pilot";
        ScopedHook<SIM_CampaignOnline> scoped(CampaignOnlineHook(), server);
        UploadScene scene(*FleetWith(1, "ai_fed_line", 2), *World(1));
        server.answer = c.answer;
        EXPECT_FALSE(scene.Upload());
        EXPECT_EQ(server.posted, 0);
        EXPECT_TRUE(server.added.empty());
        EXPECT_FALSE(scene.fleet.uploadFlags[SIM_CampaignFleet::BAND_ONEHUNDRED]);
        EXPECT_NE(testsupport::ReadFile(log).find(c.line), std::string::npos);

        // An hour on, the server takes the same band.
        server.answer = UploadServer::Answer::TAKE;
        scene.now += 61.0 * 60000.0;
        EXPECT_TRUE(scene.Upload());
        EXPECT_EQ(server.posted, 1);
        EXPECT_EQ(server.added.size(), 1u);
        EXPECT_TRUE(scene.fleet.uploadFlags[SIM_CampaignFleet::BAND_ONEHUNDRED]);
    }
}
} // namespace

// Unpaid maintenance takes a ship it empties: a squadron whose last fighter goes and a ship
// worn to nothing leave the campaign, so no empty ship stays in service.
TEST_F(CampaignRulesTest, CorrosionRemovesTheShipsItEmpties)
{
    struct Case
    {
        const char* name;
        const char* design;
        int quantity;
        float worths; // of the whole ship
    } cases[] = {{"squadron of two, two fighters' worth", "ai_fed_interceptor", 2, 2.0f},
                 {"line ship, far more than its worth", "ai_fed_line", 1, 100.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SIM_CampaignShip* ship = FleetWith(1, c.design, 1)->ships.front();
        ship->quantity = c.quantity;
        const int id = ship->id;
        State().progress.ApplyCorrosion(static_cast<int>(ship->DesignCost() * c.worths));
        EXPECT_EQ(State().FindShipById(id), nullptr);
    }
}

// The AI's attacks a turn: 0.4 of the player's worlds and at most 2, halved after three player
// defeats running, one more after four player victories running, and never fewer than one.
TEST_F(CampaignRulesTest, TheAIAttacksATurnFollowTheWorldsAndItsMood)
{
    struct Case
    {
        const char* name;
        int playerWorlds;
        int victories, defeats; // the player's, running
        std::size_t kept;
    } cases[] = {
        {"one world", 1, 0, 0, 1},
        {"five worlds", 5, 0, 0, 2},
        {"five worlds, three defeats", 5, 0, 3, 1},
        {"five worlds, four victories", 5, 4, 0, 3},
        {"one world, three defeats", 1, 0, 3, 1},
    };
    SIM_CampaignDifficulty& difficulty = State().difficulty;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (int id = 1; id <= 5; ++id)
        {
            World(id)->territory = id <= c.playerWorlds ? TERRITORY_PLAYER : TERRITORY_ENEMY;
        }
        difficulty.met[SIM_CampaignDifficulty::kConsecutiveVictories] = c.victories;
        difficulty.met[SIM_CampaignDifficulty::kConsecutiveDefeats] = c.defeats;
        SIM_CampaignBattleManager& battles = State().battles;
        battles.pending.clear();
        battles.AddAIAttack(World(1), World(5));
        battles.AddAIAttack(World(2), World(1));
        battles.AddAIAttack(World(3), World(2));
        battles.AddAIAttack(World(4), World(3));
        battles.PruneAIAttacks();
        EXPECT_EQ(battles.pending.size(), c.kept);
    }
}

// A fleet that retreated loses the ships left behind; the ships that got away stay alive.
TEST_F(CampaignRulesTest, ShipsLeftBehindInARetreatAreLost)
{
    SIM_CampaignFleet* fleet = FleetWith(1, "ai_fed_line", 2);
    SIM_CampaignBattleOutcome outcome;
    for (const SIM_CampaignShip* ship : fleet->ships)
    {
        SIM_CampaignBattleOutcome::Ship battleShip;
        battleShip.id = ship->id;
        battleShip.design = "ai_fed_line";
        battleShip.retreated = ship == fleet->ships.front();
        outcome.playerShips.push_back(battleShip);
    }
    fleet->DestroyShipsLeftBehind(outcome);
    EXPECT_FALSE(outcome.playerShips[0].destroyed);
    EXPECT_EQ(outcome.playerShips[0].health, 1.0f);
    EXPECT_TRUE(outcome.playerShips[1].destroyed);
    EXPECT_EQ(outcome.playerShips[1].health, 0.0f);
}

// A world where fighters cannot operate takes no squadron, and one where cruisers cannot
// takes no cruiser; the other classes still go there.
TEST_F(CampaignRulesTest, AnomaliesBarTheirHullClassFromAWorld)
{
    // World 3 bars fighters, world 5 cruisers, world 4 neither.
    struct Case
    {
        const char* design;
        int world;
        bool travels;
    } cases[] = {
        {"ai_fed_interceptor", 4, true}, {"ai_fed_interceptor", 3, false},
        {"ai_fed_interceptor", 5, true}, {"ai_fed_line", 3, true},
        {"ai_fed_line", 5, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.design << " to world " << c.world);
        const SIM_CampaignShip* ship = FleetWith(1, c.design, 1)->ships.front();
        EXPECT_EQ(SIM_CampaignFleet::CanTravelTo(*ship, *World(c.world)), c.travels);
    }
}
