/*
 * Puts ships through hits, explosions, bursts and radiation, and compares what each leaves behind:
 * the modules' hit points, the SIM_DamageEvent in the battle's statistics and the damage text. A
 * direct hit meets the shields, then the armour, then the hull, and in these tests TakeDamage
 * returns true just where the hull was hurt. Tests set module values by hand, so the ship's or
 * shield's totals have to be recalculated before the shot. Later tests cover what reaches ships
 * nearby, and the decoy, which takes no damage.
 */
#include "ModuleTestSupport.h"

#include <algorithm>
#include <cmath>

#include "battle/SIM_AreaOfEffect.h"
#include "battle/SIM_ArmourModule.h"
#include "battle/SIM_BattleFrame.h"
#include "battle/SIM_CrewModule.h"
#include "battle/SIM_DecoyShip.h"
#include "battle/SIM_DrawnShip.h"
#include "battle/SIM_ModuleStats.h"
#include "battle/SIM_RadiationManager.h"
#include "battle/SIM_Shield.h"
#include "battle/SIM_ShieldModule.h"
#include "battle/SIM_StatsDatabase.h"
#include "engine/GHook.h"
#include "engine/MathFunctions.h"

namespace
{

// Hits with the damage texts they show.
class DamageTest : public ModuleTestBase
{
protected:
    void SetUp() override
    {
        ModuleTestBase::SetUp();
        view_ = std::make_unique<ScopedHook<SIM_BattleView>>(BattleViewHook(), texts_);
    }
    void TearDown() override
    {
        // The recorder is unhooked before the base class takes the battle down, the reverse of
        // SetUp.
        view_.reset();
        ModuleTestBase::TearDown();
    }
    // Needs at least one recorded event, as back() on an empty list is undefined. The reference is
    // good only until the next hit adds an event.
    const SIM_DamageEvent& LastEvent() const
    {
        return battle_->GetStatsDatabase().DamageEvents().back();
    }

    // Declared before view_ so that it is destroyed after the hook that refers to it.
    DamageTextRecorder texts_;
    std::unique_ptr<ScopedHook<SIM_BattleView>> view_;
};

TEST_F(DamageTest, AShotBelowTheShieldsResistanceIsStoppedWholeEvenByOnePoint)
{
    SIM_Ship& target = BuildShip("fed_cruiser", {"cruiser_shield", "cruiser crew"});
    SIM_Ship& shooter = BuildShip("fed_cruiser", {"cruiser crew"}, 0.0f, 0.0f, true);
    // Here a crew module plays the gun: what matters is which module and ship the hit is booked
    // to.
    SIM_ShipModule& gun = *shooter.modules.back();
    SIM_ShieldModule& generator = *ModulesOf<SIM_ShieldModule>(target).front();
    generator.resistance = 10.0f;
    generator.shieldPoints = 1.0f;
    // The ship's shield takes its resistance from the generators only when recalculated; without
    // this the 10 set above would not count.
    target.shield->Recalculate();
    ASSERT_EQ(target.shield->state, SIM_ShieldState::UP);
    ASSERT_FLOAT_EQ(target.shield->resistance, 10.0f);
    const float hitPoints = ModuleHitPoints(target);

    // The shot brings 5 against a resistance of 10, so all 40 points are turned away. The
    // generator's single point is not spent, which shows that resistance is judged before
    // strength.
    EXPECT_FALSE(
        target.TakeDamage(&gun, 40.0f, 100.0f, 5.0f, target.NextDamagePoint(), 0.0f, 1.0f, false));
    EXPECT_FLOAT_EQ(generator.shieldPoints, 1.0f);
    EXPECT_EQ(ModuleHitPoints(target), hitPoints);
    EXPECT_FALSE(target.hit);
    ASSERT_EQ(texts_.texts.size(), 1u);
    EXPECT_EQ(texts_.texts[0].shield, 0.0f) << "a shot stopped by resistance shows 0";
    EXPECT_EQ(shooter.combatStats.shotsStoppedByEnemyShieldResistance, 1);
    EXPECT_EQ(target.combatStats.hitsStoppedByOwnShieldResistance, 1);
    EXPECT_EQ(target.combatStats.hitsTaken, 1);
    // The event keeps the full 40 as deflected although the text shows 0, and the gun is credited
    // with no shield damage.
    EXPECT_FLOAT_EQ(LastEvent().shieldDeflected, 40.0f);
    EXPECT_EQ(LastEvent().attackerShip, &shooter);
    EXPECT_EQ(gun.stats->damage[SIM_ModuleStats::SHIELD], 0.0f);

    // The same shot ignoring shields goes on to the hull.
    EXPECT_TRUE(
        target.TakeDamage(&gun, 40.0f, 100.0f, 5.0f, target.NextDamagePoint(), 0.0f, 1.0f, true));
    EXPECT_NEAR(ModuleHitPoints(target), hitPoints - 40.0f, 1e-3f);
    EXPECT_FLOAT_EQ(texts_.texts.back().hull, 40.0f);
    EXPECT_FLOAT_EQ(gun.stats->damage[SIM_ModuleStats::HULL], 40.0f);
}

TEST_F(DamageTest, GeneratorsOfTenPointsLetAtLeastSixtyOfAHundredThrough)
{
    SIM_Ship& target = BuildShip("fed_cruiser", {"cruiser_shield", "cruiser_shield",
                                                 "cruiser_shield", "cruiser_shield", "cruiser crew",
                                                 "cruiser crew", "cruiser crew"});
    // Four generators of 10 points can take 40 at most, so 60 or more of each 100 must reach the
    // hull. Only these bounds are checked, not the exact split.
    for (int shot = 0; shot < 20; ++shot)
    {
        // Every shot meets the same shield: refilled, online, and with no resistance that could
        // stop it whole.
        for (SIM_ShieldModule* generator : ModulesOf<SIM_ShieldModule>(target))
        {
            generator->shieldPoints = 10.0f;
            generator->online = true;
            generator->resistance = 0.0f;
        }
        // Put back up by hand, since the shot before may have brought the shield down.
        target.shield->state = SIM_ShieldState::UP;
        target.shield->Recalculate();
        // Without this repair the hull would lose at least 20 x 60 = 1200 points over the loop,
        // and the ship could die before its end.
        for (const auto& module : target.modules)
        {
            module->hitPoints = module->maxHitPoints;
        }
        const float full = ModuleHitPoints(target);
        EXPECT_TRUE(target.TakeDamage(nullptr, 100.0f, 0.0f, 50.0f, nullptr, 0.0f, 1.0f, false));
        const SIM_DamageEvent& event = LastEvent();
        EXPECT_LE(event.shieldAbsorbed, 40.0f);
        EXPECT_GE(event.hullDamage, 60.0f);
        // What the shield did not take goes to the hull, with nothing lost between them.
        EXPECT_FLOAT_EQ(event.shieldAbsorbed + event.hullDamage, 100.0f);
        EXPECT_NEAR(ModuleHitPoints(target), full - event.hullDamage, 1e-3f);
    }
}

TEST_F(DamageTest, HullDamageBelowATenthIsDealtButShownAsZero)
{
    SIM_Ship& target = BuildShip("fed_cruiser", {"cruiser crew", "cruiser_engine"});
    const float hitPoints = ModuleHitPoints(target);
    // 0.05 lies under the 0.1 that a text needs to show a figure; the hit points and the event
    // still carry the true amount.
    EXPECT_TRUE(target.TakeDamage(nullptr, 0.05f, 0.0f, 0.0f, nullptr, 0.0f, 1.0f, false));
    EXPECT_NEAR(ModuleHitPoints(target), hitPoints - 0.05f, 1e-4f);
    ASSERT_EQ(texts_.texts.size(), 1u);
    EXPECT_EQ(texts_.texts[0].hull, 0.0f);
    EXPECT_FLOAT_EQ(LastEvent().hullDamage, 0.05f);
}

TEST_F(DamageTest, ArmourDeflectsWeakShotsButThreeInAHundredAreLucky)
{
    SIM_Ship& target = BuildShip("fed_cruiser", {"cruiser_armour", "cruiser crew"});
    SIM_ArmourModule& armour = *ModulesOf<SIM_ArmourModule>(target).front();
    // Large enough to stay far above the shot's strength throughout: even 1000 lucky shots of 40
    // would take only 40,000 of the million.
    armour.maxArmour = 1.0e6f;
    armour.armour = armour.maxArmour;
    armour.maxHitPoints = armour.hitPoints = 1.0e6f;
    // armourPerModule is worked out here from the values just set, and it is what the shots are
    // measured against.
    target.RecalculateStats();
    ASSERT_GT(target.armourPerModule, 40.0f);
    const int shots = 1000; // once round the ring of random values
    int lucky = 0;
    for (int i = 0; i < shots; ++i)
    {
        // False for lucky shots too: they wear the armour down, but the armour takes all 40 and
        // nothing reaches the hull.
        EXPECT_FALSE(target.TakeDamage(nullptr, 40.0f, 0.0f, 0.0f, nullptr, 0.0f, 1.0f, false));
        const DamageTextRecorder::Text& text = texts_.texts.back();
        if (text.lucky)
        {
            ++lucky;
            EXPECT_FLOAT_EQ(text.armour, 40.0f);
        }
        else
        {
            EXPECT_EQ(text.armour, 0.0f);
        }
    }
    // Between 15 and 45 lucky shots in 1000 are accepted.
    EXPECT_NEAR(static_cast<double>(lucky) / shots, 0.03, 0.015);
    EXPECT_EQ(target.combatStats.hitsDeflectedByOwnArmour, shots - lucky);
    // Only lucky shots cost armour: 30 of them would leave 1,000,000 - 1200 = 998,800.
    EXPECT_FLOAT_EQ(armour.armour, 1.0e6f - 40.0f * static_cast<float>(lucky));
}

TEST_F(DamageTest, WhatOneArmourModuleCannotAbsorbReachesTheHull)
{
    SIM_Ship& target = BuildShip("fed_cruiser", {"cruiser_armour", "cruiser crew", "cruiser crew"});
    SIM_ArmourModule& armour = *ModulesOf<SIM_ArmourModule>(target).front();
    armour.armour = 30.0f;
    target.RecalculateStats();
    // A penetration of 1000 rules out a deflection, and the shields are ignored. The module's last
    // 30 points are used up and the other 70 go on.
    EXPECT_TRUE(target.TakeDamage(nullptr, 100.0f, 1000.0f, 0.0f, nullptr, 0.0f, 1.0f, true));
    EXPECT_FLOAT_EQ(LastEvent().armourAbsorbed, 30.0f);
    EXPECT_FLOAT_EQ(LastEvent().hullDamage, 70.0f);
    EXPECT_FLOAT_EQ(texts_.texts.back().hull, 70.0f);
    EXPECT_EQ(armour.armour, 0.0f);
}

TEST_F(DamageTest, HullDamageUsesUpModulesUntilTheShipStartsDying)
{
    SIM_Ship& target = BuildShip("fed_cruiser", {"cruiser crew", "cruiser crew"});
    SIM_Ship& shooter = BuildShip("fed_cruiser", {"cruiser crew"}, 0.0f, 0.0f, true);
    const float hitPoints = ModuleHitPoints(target);
    // 500 points more than the ship has: damage goes from module to module until none is left, and
    // the rest is dropped, so the total ends at 0 and not below.
    EXPECT_TRUE(target.TakeDamage(shooter.modules.back().get(), hitPoints + 500.0f, 1000.0f,
                                  1000.0f, nullptr, 0.0f, 1.0f, false));
    EXPECT_EQ(ModuleHitPoints(target), 0.0f);
    EXPECT_TRUE(target.IsOutOfPlay());
    // The ship is out of play at once but only DYING; DESTROYED comes later.
    EXPECT_EQ(target.state, SIM_ShipState::DYING);
}

// A destroyed ship's power hurts the ships within its hull's width.
TEST_F(DamageTest, ACruisersExplosionHurtsNeighboursHalfForFrigatesNothingForFighters)
{
    const float f = kFarAway;
    SIM_Ship& exploding = BuildShip("fed_cruiser", {"cruiser crew"}, f, f);
    // designs_.back() is the design of the ship just built, so this must come before the next
    // BuildShip.
    designs_.back()->powerProduced = 100.0f;
    ASSERT_FLOAT_EQ(exploding.width, 160.0f);
    // The hull is 160 wide, which is the reach. The cruiser, frigate and fighter stand 80 away, at
    // half of it, and the last ship 161 away, just outside.
    SIM_Ship& cruiser = BuildShip("fed_cruiser", {"cruiser crew", "cruiser crew"}, f + 80.0f, f);
    SIM_Ship& frigate = BuildShip("fed_frigate", {"frigate crew", "frigate crew"}, f, f + 80.0f);
    SIM_Ship& fighter = BuildShip("fed_fighter", {"fighter_engine"}, f - 80.0f, f);
    SIM_Ship& outside = BuildShip("fed_cruiser", {"cruiser crew"}, f, f - 161.0f);
    const float fighterHitPoints = ModuleHitPoints(fighter);
    const float outsideHitPoints = ModuleHitPoints(outside);

    exploding.Destroy();
    EXPECT_EQ(exploding.state, SIM_ShipState::DESTROYED);
    // At half the radius: cos(0.25 x 90 degrees) of the power.
    const float expected = std::cos(22.5f * kPi / 180.0f) * 100.0f;
    // Starts at a value no hit can give, so a ship without an event fails the checks below.
    float cruiserDamage = -1.0f;
    float frigateDamage = -1.0f;
    for (const SIM_DamageEvent& event : battle_->GetStatsDatabase().DamageEvents())
    {
        if (event.targetShip == &cruiser)
        {
            cruiserDamage = event.hullDamage;
        }
        else if (event.targetShip == &frigate)
        {
            frigateDamage = event.hullDamage;
        }
        else
        {
            // The fighter must not get even an event of zero damage.
            ADD_FAILURE() << "only the cruiser and the frigate are within reach";
        }
    }
    EXPECT_NEAR(cruiserDamage, expected, 1e-3f);
    EXPECT_NEAR(frigateDamage, expected / 2.0f, 1e-3f);
    EXPECT_EQ(ModuleHitPoints(fighter), fighterHitPoints);
    EXPECT_EQ(ModuleHitPoints(outside), outsideHitPoints);

    // A fighter's death hurts nobody.
    SIM_Ship& fighterNextToCruiser = BuildShip("fed_fighter", {"fighter_engine"}, f + 90.0f, f);
    const std::size_t events = battle_->GetStatsDatabase().DamageEvents().size();
    // The cruiser is only 10 units away, so it is the kind of ship and not the distance that
    // spares it.
    fighterNextToCruiser.Destroy();
    EXPECT_EQ(battle_->GetStatsDatabase().DamageEvents().size(), events);
}

TEST_F(DamageTest, ADyingShipsReactorGlarePushesItsNeighboursWhenWiderThan32)
{
    struct Case
    {
        const char* hull;
        float afterMs; // past the hull's EXP_BLASTGLARE step, before its last step
        float push;    // felt by a fighter 100 units away
    };
    // A cruiser's glare is a third of its 160 units: strength 53.3 / 256, at 100 units
    // (1 - 100^2 / 256^2) of it, times 64 / the fighter's 20 units of width. A frigate's
    // is 26.7 wide and pushes nothing.
    const float cruiserPush = (160.0f / 3.0f / 256.0f) * (1.0f - 10000.0f / 65536.0f) * 3.2f;
    const Case cases[] = {{"fed_cruiser", 1190.0f, cruiserPush}, {"fed_frigate", 790.0f, 0.0f}};
    float y = kFarAway;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.hull);
        // Keeps the second case out of reach of the first, whose ships are still in the battle.
        y += 3000.0f;
        SIM_Ship& dying = BuildShip(c.hull, {}, kFarAway, y);
        SIM_Ship& fighter = BuildShip("fed_fighter", {"fighter_engine"}, kFarAway + 100.0f, y);
        dying.BeginDestruction();
        SIM_BattleFrame frame;
        // Only the dying ship's own destruction is advanced, 10 ms at a time; the battle is not
        // stepped, so the pushes stay on the fighter to be added up.
        for (float t = 0.0f; t < c.afterMs; t += 10.0f)
        {
            frame = frame.Next(10.0f / 0.4f, 1.0f);
            dying.GetDrawnShip().UpdateDestruction(frame);
        }
        ASSERT_EQ(dying.state, SIM_ShipState::DYING) << "the last step is still to come";
        float felt = 0.0f;
        for (const SIM_Ship::Push& push : fighter.pushes)
        {
            felt += std::hypot(push.dx, push.dy);
            // The fighter stands at a greater x than the blast, so away from it means a positive
            // dx.
            EXPECT_GT(push.dx, 0.0f) << "away from the blast";
        }
        EXPECT_NEAR(felt, c.push, 1e-4f);
    }
}

TEST_F(DamageTest, AFlakBurstHitsEveryShipInItsRadiusInFullThroughShields)
{
    const float f = kFarAway;
    SIM_Ship& firing = BuildShip("fed_cruiser", {"cruiser crew"}, f, f);
    // At 99 of a radius of 100 the full 30 is still due: a burst does not weaken toward its edge,
    // as a ship's explosion does.
    SIM_Ship& inside = BuildShip("fed_cruiser", {"cruiser_shield", "cruiser crew"}, f + 99.0f, f);
    SIM_Ship& outside = BuildShip("fed_cruiser", {"cruiser crew"}, f, f + 101.0f);
    // Far more than a shot could beat, so the damage can only arrive by passing the shield by.
    ModulesOf<SIM_ShieldModule>(inside).front()->resistance = 1000.0f;
    inside.shield->Recalculate();
    const float insideHitPoints = ModuleHitPoints(inside);
    const float outsideHitPoints = ModuleHitPoints(outside);
    const float firingHitPoints = ModuleHitPoints(firing);

    SIM_AreaOfEffect::Burst burst;
    burst.radius = 100.0f;
    burst.damage = 30.0f;
    burst.armourPenetration = 1000.0f;
    // The burst is centred on the firing ship, which is spared because it is passed as the ship to
    // leave out.
    SIM_AreaOfEffect::ApplyAreaDamage(*battle_, firing.modules.back().get(), burst, &firing, f, f);
    EXPECT_NEAR(ModuleHitPoints(inside), insideHitPoints - 30.0f, 1e-3f);
    EXPECT_EQ(ModuleHitPoints(outside), outsideHitPoints);
    EXPECT_EQ(ModuleHitPoints(firing), firingHitPoints);
}

TEST_F(DamageTest, ADecoyTakesNoDamageAndDrawsFireOnlyWhileDeployed)
{
    SIM_Ship& owner = BuildShip("fed_cruiser", {"cruiser crew", "cruiser_engine"});
    SIM_Ship& enemy =
        BuildShip("fed_cruiser", {"cruiser crew"}, kFarAway + 2000.0f, kFarAway, true);
    SIM_DecoyShip& decoy = battle_->CreateDecoy(owner, nullptr);
    EXPECT_TRUE(decoy.IsDecoy());
    EXPECT_EQ(decoy.strength, owner.strength);
    // False although shields are ignored and the damage is large: a decoy has no hull to hurt.
    EXPECT_FALSE(decoy.TakeDamage(nullptr, 1000.0f, 1000.0f, 1000.0f, nullptr, 0.0f, 1.0f, true));
    SIM_Fleet& fleet = *battle_->GetPlayerFleet();
    auto listed = [&]
    {
        return std::find(fleet.liveShips.begin(), fleet.liveShips.end(), &decoy) !=
               fleet.liveShips.end();
    };
    EXPECT_FALSE(listed());
    // A decoy never joins the fleet's full list; Launch and Recall only add it to and take it from
    // the live ships.
    EXPECT_TRUE(std::find(fleet.ships.begin(), fleet.ships.end(), &decoy) == fleet.ships.end());

    decoy.Launch();
    EXPECT_TRUE(decoy.deployed);
    EXPECT_TRUE(listed());
    // Launched at least one and less than two owner's widths away, in any direction.
    const float distance = std::sqrt(decoy.offsetX * decoy.offsetX + decoy.offsetY * decoy.offsetY);
    EXPECT_GE(distance, owner.width);
    EXPECT_LT(distance, 2.0f * owner.width);
    // The offset is fixed at launch and does not turn with the owner: after a move and a turn the
    // decoy keeps its place beside it and copies only the heading.
    owner.x += 50.0f;
    owner.SetAngle(90.0f);
    decoy.Follow();
    EXPECT_FLOAT_EQ(decoy.x, owner.x + decoy.offsetX);
    EXPECT_FLOAT_EQ(decoy.heading, 90.0f);
    // Toward the enemy's strongest ship, give or take 45 degrees.
    enemy.strength = 1.0e9f;
    const float toward = GetAngleBetween(decoy.x, decoy.y, enemy.x, enemy.y);
    // The heading is picked at random within its range, so one try would prove little.
    for (int i = 0; i < 50; ++i)
    {
        const float heading = decoy.ChooseDirection();
        EXPECT_TRUE(heading >= 0.0f && heading < 360.0f);
        float off = heading - toward;
        // Brings the difference into -180 to 180, so that north does not split the range: 350
        // against 10 gives 340, which becomes -20.
        off += off < -180.0f ? 360.0f : (off >= 180.0f ? -360.0f : 0.0f);
        EXPECT_GE(off, -45.0f);
        EXPECT_LT(off, 45.0f);
    }

    decoy.Recall();
    EXPECT_FALSE(decoy.deployed);
    EXPECT_FALSE(listed());
    // Out of the live ships at once, while its picture is still fading.
    EXPECT_EQ(decoy.hologramState, SIM_DecoyShip::HologramState::FADING_OUT);
    battle_->DeleteShip(decoy);
}

TEST_F(DamageTest, RadiationHalvesEachSlowUpdateAndEndsBelowOne)
{
    // Enough modules to outlast all six doses, 98.4375 points together, so none is cut short by a
    // dying ship.
    SIM_Ship& target = BuildShip("fed_cruiser", {"cruiser crew", "cruiser crew", "cruiser crew",
                                                 "cruiser_engine", "cruiser_engine"});
    SIM_RadiationManager& radiation = target.GetRadiationManager();
    radiation.AddSource(100.0f, 0.5f);
    // Each update halves the strength first and then deals it, so the first dose is 50, not 100.
    const float expected[] = {50.0f, 25.0f, 12.5f, 6.25f, 3.125f, 1.5625f};
    for (float dose : expected)
    {
        ASSERT_EQ(radiation.Sources().size(), 1u);
        const float before = ModuleHitPoints(target);
        radiation.Update();
        EXPECT_NEAR(before - ModuleHitPoints(target), dose, 1e-3f);
    }
    // The next dose would be 0.78, below 1, so the source is already gone after the sixth update
    // and a further one does nothing.
    EXPECT_TRUE(radiation.Sources().empty());
    const float after = ModuleHitPoints(target);
    radiation.Update();
    EXPECT_EQ(ModuleHitPoints(target), after);
    EXPECT_TRUE(texts_.texts.empty()) << "radiation shows no damage text";
}
} // namespace
