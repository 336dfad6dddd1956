/*
 * Checks how ship modules behave once fitted to a ship: reading config flags, stacking, taking
 * damage, being repaired, draining, and the ship totals built on them. Most tests build a ship
 * from a hull name and a list of module names, pick out the modules of one class with ModulesOf,
 * change them directly, then compare module and ship values with worked numbers. Where a ship
 * total depends on a module changed by hand, the test recalculates the ship before reading it. Two
 * tests differ: one exercises the random index helper alone, the other builds a ship from each
 * usable starter design and checks the classes of its modules.
 */
#include "ModuleTestSupport.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "battle/SIM_ArmourModule.h"
#include "battle/SIM_BattleRandom.h"
#include "battle/SIM_CrewModule.h"
#include "battle/SIM_ECMShieldModule.h"
#include "battle/SIM_EngineModule.h"
#include "battle/SIM_ModuleFactory.h"
#include "battle/SIM_PDScannerModule.h"
#include "battle/SIM_PowerModule.h"
#include "battle/SIM_RandomIndex.h"
#include "battle/SIM_Shield.h"
#include "battle/SIM_ShieldModule.h"
#include "battle/SIM_TacticalModule.h"
#include "battle/SIM_TargetBoosterModule.h"

namespace
{
using ModuleTest = ModuleTestBase;

// A config value read as a bool: true for any whole number but 0, read from the value's
// start as GetConfigInt reads it; a missing key or a text is false.
TEST_F(ModuleTest, AConfigBoolIsTrueForAnyNonZeroWholeNumber)
{
    SIM_Ship& ship = BuildShip("fed_cruiser", {"cruiser_shield"});
    // Fatal on purpose: the next line calls front(), which is undefined on an empty vector.
    ASSERT_EQ(ModulesOf<SIM_ShieldModule>(ship).size(), 1u);
    const SIM_ShipModule& shield = *ModulesOf<SIM_ShieldModule>(ship).front();
    struct Case
    {
        const char* key;
        bool expected;
    };
    // The true cases hold 2 and 5 rather than 1, so a reading that only accepts 1 would fail here.
    const Case cases[] = {
        {"crew_required", true},        // 2
        {"resistance", true},           // 5
        {"hidden", false},              // 0
        {"stack_effectiveness", false}, // 0.8 reads as 0
        {"name", false},                // not a number
        {"no_such_key", false},
    };
    for (const Case& c : cases)
    {
        // Starts as the opposite of the expected answer, so a call that leaves the output
        // untouched fails too, including for a missing key or a text value.
        bool value = !c.expected;
        shield.GetConfigBool(c.key, value);
        EXPECT_EQ(value, c.expected) << c.key;
    }
}

// Destroying every module: integrity 0, the ship out of play, every module at no hit points,
// and the ship left without working weapons.
TEST_F(ModuleTest, DestroyingEveryModuleTakesTheShipOutOfPlay)
{
    SIM_Ship& ship = BuildShip("fed_cruiser", {"cruiser_shield", "cruiser_cannon", "cruiser crew"});
    // Both preconditions make sure the zeros and the out-of-play flag below come from
    // DestroyAllModules and were not there from the start.
    ASSERT_GT(ModuleHitPoints(ship), 0.0f);
    ASSERT_FALSE(ship.outOfPlay);
    ship.DestroyAllModules();
    EXPECT_EQ(ship.integrity, 0.0f);
    EXPECT_TRUE(ship.outOfPlay);
    for (const auto& module : ship.modules)
    {
        EXPECT_EQ(module->hitPoints, 0.0f) << module->type->name;
        EXPECT_EQ(module->healthRatio, 0.0f) << module->type->name;
    }
    // The ship carries a cannon, so this reading has a weapon to lose.
    EXPECT_EQ(ship.hasWorkingWeapons, 0.0f);
}

TEST_F(ModuleTest, ShieldGeneratorsOfOneClassStackTheirEffectiveness)
{
    // cruiser_shield: 260 points, stack_effectiveness 0.8; the federation hull gives 15 % more.
    const float multiplier =
        scenario_->GetMultiplier(SIM_AnomalyMultiplier::SHIELD_STRENGTH_MULTIPLIER);
    struct Case
    {
        std::initializer_list<const char*> modules;
        float factor;
    };
    // The factor is the effectiveness raised to the number of generators less one: 0.8 for two,
    // 0.8 * 0.8 = 0.64 for three. It applies to every generator of the class, the first included.
    const Case cases[] = {
        {{"cruiser_shield"}, 1.0f},
        {{"cruiser_shield", "cruiser_shield"}, 0.8f},
        {{"cruiser_shield", "cruiser_shield", "cruiser_shield"}, 0.64f},
    };
    for (const Case& c : cases)
    {
        SIM_Ship& ship = BuildShip("fed_cruiser", c.modules);
        const auto shields = ModulesOf<SIM_ShieldModule>(ship);
        ASSERT_EQ(shields.size(), c.modules.size());
        for (const SIM_ShieldModule* shield : shields)
        {
            EXPECT_NEAR(shield->stackFactor, c.factor, 1e-6f) << c.modules.size();
            // Before the scenario multiplier, one generator gives 260 * 1.15 = 299 points, two
            // give 239.2 each and three give 191.36 each.
            EXPECT_NEAR(shield->maxShieldPoints, 260.0f * 1.15f * multiplier * c.factor, 1e-3f);
            // A newly built generator starts full at its scaled maximum, not at the unscaled one.
            EXPECT_FLOAT_EQ(shield->shieldPoints, shield->maxShieldPoints);
        }
        ASSERT_NE(ship.shield, nullptr);
        // The ship's shield is the sum of its generators, so a further one still adds strength:
        // 299, then 478.4, then 574.08 before the multiplier. The tolerance is wider than for a
        // single generator because the values are larger and summed.
        EXPECT_NEAR(ship.shield->maximum,
                    260.0f * 1.15f * multiplier * c.factor * static_cast<float>(shields.size()),
                    1e-2f);
    }
    // A type at effectiveness 1 is never rescaled.
    SIM_Ship& crewed = BuildShip("fed_cruiser", {"cruiser crew", "cruiser crew", "cruiser crew"});
    for (const SIM_CrewModule* crew : ModulesOf<SIM_CrewModule>(crewed))
    {
        EXPECT_FLOAT_EQ(crew->stackFactor, 1.0f);
    }
}

// Thrust follows health as base * (0.25 + 0.75 * healthRatio), so a quarter of it does not depend
// on health.
TEST_F(ModuleTest, AnEngineAtZeroHitPointsStillGivesAQuarterOfItsThrust)
{
    SIM_Ship& ship = BuildShip("fed_cruiser", {"cruiser_engine", "cruiser crew"});
    const auto engines = ModulesOf<SIM_EngineModule>(ship);
    ASSERT_EQ(engines.size(), 1u);
    SIM_EngineModule& engine = *engines.front();
    EXPECT_FLOAT_EQ(engine.baseThrust, 130.0f);
    EXPECT_FLOAT_EQ(ship.thrust, 130.0f);
    const float fullSpeed = ship.maxSpeed;

    // Half health gives 130 * 0.625 = 81.25.
    engine.Damage(engine.maxHitPoints / 2.0f);
    EXPECT_FLOAT_EQ(engine.thrust, 130.0f * (0.25f + 0.75f * 0.5f));
    // Far more damage than the engine has left: hit points and health stop at 0 instead of going
    // negative, which leaves a thrust of 32.5.
    engine.Damage(engine.maxHitPoints * 10.0f);
    EXPECT_EQ(engine.hitPoints, 0.0f);
    EXPECT_EQ(engine.healthRatio, 0.0f);
    EXPECT_FLOAT_EQ(engine.thrust, 130.0f * 0.25f);
    // Brings the ship's own thrust and top speed in line with the damaged engine before they are
    // read. With the same mass, top speed falls in proportion to thrust, and the tolerance is
    // relative to the full speed.
    ship.RecalculateStats();
    EXPECT_FLOAT_EQ(ship.thrust, 130.0f * 0.25f);
    EXPECT_NEAR(ship.maxSpeed, fullSpeed * 0.25f, fullSpeed * 1e-5f);
}

// A crew module at zero hit points can still be repaired, even after a further hit, unlike the
// ship armour in the next test.
TEST_F(ModuleTest, DamageToExactlyZeroIsNoDestructionButBelowZeroIs)
{
    SIM_Ship& ship = BuildShip("fed_cruiser", {"cruiser crew", "cruiser_engine"});
    SIM_CrewModule& crew = *ModulesOf<SIM_CrewModule>(ship).front();
    crew.Damage(crew.hitPoints);
    EXPECT_EQ(crew.hitPoints, 0.0f);
    EXPECT_EQ(crew.healthRatio, 0.0f);
    // A hit on a module already at zero must leave no debt. If hit points went to -5, the repair
    // of 10 below would end at 5 instead of 10.
    crew.Damage(5.0f);
    EXPECT_EQ(crew.hitPoints, 0.0f);
    crew.Repair(10.0f);
    EXPECT_FLOAT_EQ(crew.hitPoints, 10.0f);
    EXPECT_TRUE(crew.beingRepaired);
    EXPECT_FLOAT_EQ(crew.healthRatio, 10.0f / crew.maxHitPoints);
}

// Armour keeps its own points beside the module's hit points, and its healthRatio is taken from
// the armour points. The repairableFromZero flag decides whether a repair works once those points
// are gone.
TEST_F(ModuleTest, ArmourShotToZeroComesBackOnlyOnFighters)
{
    struct Case
    {
        const char* hull;
        const char* armour;
        bool repairable;
    };
    for (const Case& c : {Case{"fed_cruiser", "cruiser_armour", false},
                          Case{"fed_frigate", "frigate_armour", false},
                          Case{"fed_fighter", "fighter_armour", true}})
    {
        SIM_Ship& ship = BuildShip(c.hull, {c.armour});
        const auto armours = ModulesOf<SIM_ArmourModule>(ship);
        ASSERT_EQ(armours.size(), 1u) << c.hull;
        SIM_ArmourModule& armour = *armours.front();
        ASSERT_GT(armour.maxArmour, 0.0f);
        EXPECT_EQ(armour.repairableFromZero, c.repairable) << c.hull;

        armour.Damage(armour.maxArmour * 0.25f);
        EXPECT_FLOAT_EQ(armour.healthRatio, 0.75f) << "health is the armour fraction";
        armour.Damage(armour.maxArmour * 2.0f);
        EXPECT_EQ(armour.armour, 0.0f);
        // Taken after the armour is gone, so the checks below show whether the repair alone moved
        // the hit points. On the cruiser and the frigate it must change nothing at all.
        const float hitPoints = armour.hitPoints;
        armour.Repair(10.0f);
        if (c.repairable)
        {
            EXPECT_FLOAT_EQ(armour.armour, 10.0f) << c.hull;
            EXPECT_FLOAT_EQ(armour.healthRatio, 10.0f / armour.maxArmour);
            EXPECT_GT(armour.hitPoints, hitPoints);
        }
        else
        {
            EXPECT_EQ(armour.armour, 0.0f) << c.hull;
            EXPECT_EQ(armour.healthRatio, 0.0f) << c.hull;
            EXPECT_EQ(armour.hitPoints, hitPoints) << c.hull;
        }
    }
}

TEST_F(ModuleTest, ADrainedShieldGeneratorStaysOfflineEvenAfterRepair)
{
    SIM_Ship& ship = BuildShip("fed_cruiser", {"cruiser_shield", "cruiser crew"});
    SIM_ShieldModule& generator = *ModulesOf<SIM_ShieldModule>(ship).front();
    // Lowered first so that there is room to recharge; this shows that SlowUpdate does refill an
    // online generator, which gives the zero after the drain its meaning.
    generator.shieldPoints = 1.0f;
    generator.SlowUpdate(1000.0f);
    EXPECT_GT(generator.shieldPoints, 1.0f) << "online generators recharge";
    // Asks for one point more than the generator holds, which takes it offline with its points at
    // exactly 0.
    generator.Drain(generator.shieldPoints + 1.0f);
    EXPECT_FALSE(generator.online);
    EXPECT_EQ(generator.shieldPoints, 0.0f);
    // Full hit points and a much longer update than the one that recharged it before: neither
    // brings the generator back online.
    generator.Repair(generator.maxHitPoints);
    generator.SlowUpdate(100000.0f);
    EXPECT_EQ(generator.shieldPoints, 0.0f);
    EXPECT_EQ(generator.GetStrengthRatio(), 0.0f);
    // This was the ship's only generator, so the ship's shield goes down with it.
    EXPECT_EQ(ship.shield->state, SIM_ShieldState::DOWN);
}

TEST_F(ModuleTest, RandomIndicesNeverLeaveTheirList)
{
    // The highest draw still lands inside the list.
    EXPECT_EQ(RandomIndexOf(32767, 1), 0u);
    // 32767 * 100000 / 32768 is 99996.9, rounded down to 99996. In a list this long the last few
    // indices are out of reach, but the result stays inside it.
    EXPECT_EQ(RandomIndexOf(32767, 100000), 99996u);
    SIM_BattleRandom random;
    random.Seed(3);
    for (std::size_t count : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7},
                              std::size_t{32768}, std::size_t{100000}})
    {
        std::size_t highest = 0;
        for (int i = 0; i < 20000; ++i)
        {
            const std::size_t index = random.Index(count);
            ASSERT_LT(index, count);
            highest = std::max(highest, index);
        }
        // Guards against an index stuck at 0: a list of one can only give 0, while any longer list
        // must have given at least index 1 in the 20000 draws.
        EXPECT_GE(highest + 1, std::min<std::size_t>(count, 2)) << count;
    }
}

// Every starter design builds ships whose modules of the classes the battle has written are
// of those classes.
TEST_F(ModuleTest, StarterDesignsBuildTheirModulesAsRealClasses)
{
    // Maps a class name to a check that the object really has that type; each cast yields a
    // pointer that turns into true when it succeeds. Add a class here to have its modules checked
    // below.
    const std::map<std::string, std::function<bool(SIM_ShipModule&)>> kinds = {
        {"SIM_ArmourModule", [](SIM_ShipModule& m) { return dynamic_cast<SIM_ArmourModule*>(&m); }},
        {"SIM_CrewModule", [](SIM_ShipModule& m) { return dynamic_cast<SIM_CrewModule*>(&m); }},
        {"SIM_ECMShieldModule",
         [](SIM_ShipModule& m) { return dynamic_cast<SIM_ECMShieldModule*>(&m); }},
        {"SIM_EngineModule", [](SIM_ShipModule& m) { return dynamic_cast<SIM_EngineModule*>(&m); }},
        {"SIM_PDScannerModule",
         [](SIM_ShipModule& m) { return dynamic_cast<SIM_PDScannerModule*>(&m); }},
        {"SIM_PowerModule", [](SIM_ShipModule& m) { return dynamic_cast<SIM_PowerModule*>(&m); }},
        {"SIM_ShieldModule", [](SIM_ShipModule& m) { return dynamic_cast<SIM_ShieldModule*>(&m); }},
        {"SIM_TargetBoosterModule",
         [](SIM_ShipModule& m) { return dynamic_cast<SIM_TargetBoosterModule*>(&m); }},
    };
    int designs = 0;
    std::map<std::string, int> seen;
    for (SIM_ShipDesign* design : SIM_ShipDesign::AllDesigns.Items())
    {
        // Designs without a hull are passed over, and so are names that begin with "test_": rfind
        // with position 0 can only match at the start.
        if (design->hull == nullptr || design->name.rfind("test_", 0) == 0)
        {
            continue;
        }
        ++designs;
        SIM_Ship& ship = battle_->CreateShip();
        ship.SetFleet(*battle_->GetEnemyFleet());
        ship.InitFromDesign(*design, nullptr);
        for (const auto& module : ship.modules)
        {
            // The ship's tactical module is held apart from the class checks and is not counted in
            // seen.
            if (module.get() == ship.tacticalModule)
            {
                continue;
            }
            const std::string& className = module->GetClassName();
            EXPECT_TRUE(SIM_ModuleFactory::IsKnownClass(className)) << design->name;
            // Each remaining class must be known to the factory, but only those in the map have
            // their real type checked and counted.
            auto kind = kinds.find(className);
            if (kind != kinds.end())
            {
                ++seen[className];
                EXPECT_TRUE(kind->second(*module)) << design->name << " " << className;
            }
        }
        // The ship's shield flag and armour list must agree with what the design itself counts.
        EXPECT_EQ(ship.hasShield, design->CountModulesOfClass("SIM_ShieldModule") > 0);
        EXPECT_EQ(ship.armourModules.size(),
                  static_cast<std::size_t>(design->CountModulesOfClass("SIM_ArmourModule")));
    }
    // Without these the test would pass on an empty design list or if no module matched. A class
    // never met reads as 0 from the map and fails.
    EXPECT_GT(designs, 0);
    EXPECT_GT(seen["SIM_ArmourModule"], 0);
    EXPECT_GT(seen["SIM_ShieldModule"], 0);
    EXPECT_GT(seen["SIM_EngineModule"], 0);
}
} // namespace
