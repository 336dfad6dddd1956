#include "ModuleTestSupport.h"

#include <gtest/gtest.h>

#include <optional>

#include "battle/SIM_ArmourModule.h"
#include "battle/SIM_BattleFrame.h"
#include "battle/SIM_BattleState.h"
#include "battle/SIM_DamageEvent.h"
#include "battle/SIM_Fleet.h"
#include "battle/SIM_Limpet.h"
#include "battle/SIM_LimpetLauncherModule.h"
#include "battle/SIM_RepairModule.h"
#include "battle/SIM_Shield.h"

// The battle's rules at their boundaries: each table holds the value on each side of a
// boundary (and the boundary itself), so a boundary that moves fails a case.
using RuleBoundaryTest = ModuleTestBase;

// A fleet is defeated when its strength falls strictly below a tenth of its total.
TEST_F(RuleBoundaryTest, AFleetIsDefeatedOnlyBelowATenthOfItsStrength)
{
    struct Case
    {
        float left;
        bool defeated;
    };
    // Of a total of 1000.
    const Case cases[] = {
        {100.01f, false}, {100.0f, false}, {99.99f, true}, {10.0f, true}, {9.99f, true}};
    SIM_Fleet& fleet = *battle_->GetPlayerFleet();
    ASSERT_GE(fleet.ships.size(), 2u);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.left);
        for (SIM_Ship* ship : fleet.ships)
        {
            ship->state = SIM_ShipState::DESTROYED;
            ship->strength = 0.0f;
        }
        fleet.ships[0]->state = SIM_ShipState::ACTIVE;
        fleet.ships[0]->strength = c.left;
        fleet.totalStrength = 1000.0f;
        fleet.UpdateStrength();
        EXPECT_EQ(fleet.defeated, c.defeated);
    }
}

// A minute without a kill ends a battle against the side with under half the other's score;
// a side left with fighters only loses at under half the other's score, or after that minute.
TEST_F(RuleBoundaryTest, ABattleEndsAgainstASideUnderHalfTheOthersScore)
{
    constexpr float kMinute = 60000.0f;
    struct Case
    {
        const char* name;
        float player, enemy, sinceKill;
        bool enemyFightersOnly;
        std::optional<SIM_BattleResult> result; // none: the battle goes on
        // The rule the battle records as its end, with the two strengths it read.
        SIM_BattleEndReason reason = SIM_BattleEndReason::NONE;
    };
    using Reason = SIM_BattleEndReason;
    const Case cases[] = {
        {"stalled, player under half", 99.0f, 200.0f, kMinute + 1.0f, false,
         SIM_BattleResult::DEFEAT, Reason::LULL},
        {"stalled, player at half", 100.0f, 200.0f, kMinute + 1.0f, false, std::nullopt},
        {"stalled, player behind", 150.0f, 200.0f, kMinute + 1.0f, false, std::nullopt},
        {"stalled, enemy under half", 200.0f, 99.0f, kMinute + 1.0f, false,
         SIM_BattleResult::VICTORY, Reason::LULL},
        {"a minute exactly", 99.0f, 200.0f, kMinute, false, std::nullopt},
        {"enemy fighters only, at half", 200.0f, 100.0f, 0.0f, true, std::nullopt},
        {"enemy fighters only, under half", 200.0f, 99.0f, 0.0f, true, SIM_BattleResult::VICTORY,
         Reason::NO_CAPITALS},
        {"enemy fighters only, stalled", 100.0f, 100.0f, kMinute + 1.0f, true,
         SIM_BattleResult::VICTORY, Reason::NO_CAPITALS},
    };
    ASSERT_FALSE(battle_->GetPlayerFleet()->HasNoCapitalShips());
    ASSERT_FALSE(battle_->GetEnemyFleet()->HasNoCapitalShips());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.enemyFightersOnly)
        {
            for (SIM_Ship* ship : battle_->GetEnemyFleet()->ships)
            {
                if (ship->GetHullClass() != SIM_ShipClass::FIGHTER)
                {
                    ship->state = SIM_ShipState::DESTROYED;
                }
            }
        }
        battle_->state = SIM_BattleState::FIGHTING;
        battle_->result = SIM_BattleResult::RETREAT;
        battle_->endReason = SIM_BattleEndReason::NONE;
        battle_->timeSinceLastKill = c.sinceKill;
        SIM_BattleFrame frame;
        frame.playerScore = c.player;
        frame.enemyScore = c.enemy;
        battle_->CheckVictoryConditions(frame);
        EXPECT_EQ(battle_->state == SIM_BattleState::ENDED, c.result.has_value());
        if (c.result)
        {
            EXPECT_EQ(battle_->result, *c.result);
            EXPECT_EQ(battle_->endPlayerStrength, c.player);
            EXPECT_EQ(battle_->endEnemyStrength, c.enemy);
        }
        EXPECT_EQ(battle_->endReason, c.reason);
    }
}

// A shot gets through a shield that is up when its penetration reaches the resistance: the
// projectiles' test at the bubble and the shield's own absorbing agree on every side of it, so
// a shot that passes the bubble is never stopped whole by the shield behind it.
TEST_F(RuleBoundaryTest, AShotGetsThroughAShieldFromPenetrationEqualToItsResistance)
{
    SIM_Ship& target = BuildShip("fed_cruiser", {"cruiser_shield", "cruiser crew"});
    ASSERT_NE(target.shield, nullptr);
    ASSERT_EQ(target.shield->state, SIM_ShieldState::UP);
    const float resistance = target.shield->resistance;
    ASSERT_GT(resistance, 0.0f);
    struct Case
    {
        float penetration;
        bool through;
    };
    const Case cases[] = {
        {resistance - 0.01f, false}, {resistance, true}, {resistance + 0.01f, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.penetration);
        EXPECT_EQ(target.shield->CanBePenetratedBy(c.penetration), c.through);
        SIM_DamageEvent event;
        const float left = target.shield->AbsorbDamage(event, nullptr, 8.0f, c.penetration);
        if (c.through)
        {
            // Not deflected: the shield's points take the shot (whole, it is small).
            EXPECT_EQ(event.shieldDeflected, 0.0f);
            EXPECT_GT(event.shieldAbsorbed, 0.0f);
            EXPECT_LT(left, 8.0f);
        }
        else
        {
            EXPECT_EQ(event.shieldDeflected, 8.0f);
            EXPECT_EQ(event.shieldAbsorbed, 0.0f);
            EXPECT_EQ(left, 0.0f);
        }
    }
}

// Repairs fill armour up to its maximum and never past it.
TEST_F(RuleBoundaryTest, ArmourIsRepairedUpToItsMaximumAndNoFurther)
{
    SIM_Ship& ship = BuildShip("fed_cruiser", {"cruiser_armour", "cruiser crew"});
    auto plates = ModulesOf<SIM_ArmourModule>(ship);
    ASSERT_EQ(plates.size(), 1u);
    SIM_ArmourModule& plate = *plates[0];
    const float max = plate.maxArmour;
    ASSERT_GT(max, 20.0f);
    struct Case
    {
        float missing;
        float repair;
        float expected;
    };
    const Case cases[] = {
        {10.0f, 5.0f, max - 5.0f}, // below the maximum
        {10.0f, 10.0f, max},       // exactly to it
        {10.0f, 10.01f, max},      // just past it: held there
        {10.0f, 1000.0f, max},     // far past it
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.repair);
        plate.armour = max - c.missing;
        plate.Repair(c.repair);
        EXPECT_FLOAT_EQ(plate.armour, c.expected);
        EXPECT_LE(plate.healthRatio, 1.0f);
    }
}

// The extra mass of stuck limpets goes with them: released, knocked off or one let go.
TEST_F(RuleBoundaryTest, AShipsLimpetMassLeavesWithItsLimpets)
{
    SIM_Ship& layer = BuildShip("fed_cruiser", {"cruiser_limpet", "cruiser crew"});
    auto launchers = ModulesOf<SIM_LimpetLauncherModule>(layer);
    ASSERT_EQ(launchers.size(), 1u);
    SIM_Ship& target =
        BuildShip("fed_cruiser", {"cruiser crew"}, kFarAway + 500.0f, kFarAway, true);
    SIM_Limpet first(*launchers[0]);
    SIM_Limpet second(*launchers[0]);
    first.weight = 3.0f;
    second.weight = 5.0f;
    enum class Let
    {
        RELEASE,
        KNOCK_OFF,
        DETACH_FIRST,
    };
    struct Case
    {
        const char* what;
        Let let;
        float massLeft;
    };
    const Case cases[] = {
        {"released", Let::RELEASE, 0.0f},
        {"knocked off", Let::KNOCK_OFF, 0.0f},
        {"one let go", Let::DETACH_FIRST, 5.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        target.AttachLimpet(first);
        target.AttachLimpet(second);
        ASSERT_FLOAT_EQ(target.extraMass, 8.0f);
        switch (c.let)
        {
        case Let::RELEASE:
            target.ReleaseLimpets();
            break;
        case Let::KNOCK_OFF:
            target.KnockOffLimpets();
            break;
        case Let::DETACH_FIRST:
            target.DetachLimpet(first);
            target.DetachLimpet(second);
            target.AttachLimpet(second);
            break;
        }
        EXPECT_FLOAT_EQ(target.extraMass, c.massLeft);
        target.limpets.clear();
        target.extraMass = 0.0f;
    }
}

// A repair bay mends a module that has any health left and is not whole; one at exactly zero
// is lost, not mended.
TEST_F(RuleBoundaryTest, ARepairBayLeavesAModuleAtExactlyZeroHealthAlone)
{
    SIM_Ship& ship = BuildShip("fed_cruiser", {"cruiser_repair", "cruiser crew"});
    auto bays = ModulesOf<SIM_RepairModule>(ship);
    ASSERT_EQ(bays.size(), 1u);
    SIM_ShipModule* crew = nullptr;
    for (const auto& module : ship.modules)
    {
        if (module->GetClassName() == "SIM_CrewModule")
        {
            crew = module.get();
        }
    }
    ASSERT_NE(crew, nullptr);
    struct Case
    {
        float health;
        bool mended;
    };
    const Case cases[] = {{0.0f, false}, {0.001f, true}, {0.999f, true}, {1.0f, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.health);
        crew->healthRatio = c.health;
        crew->hitPoints = c.health * crew->maxHitPoints;
        crew->beingRepaired = false;
        bays[0]->PickTarget();
        EXPECT_EQ(bays[0]->repairTarget == crew, c.mended);
    }
}
