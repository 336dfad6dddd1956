/*
 * Drives plasma torpedoes and limpets against ships placed by hand, then checks flight ends,
 * states, statistics, drawn effects and debug log texts. The plasma cases either let a charged
 * launcher fire through its Update or launch one torpedo directly and step it alone, which keeps
 * charging and target choice out of the result. The limpet cases call Fire themselves and then
 * step the launcher together with the ships that may carry a limpet, because a limpet in flight
 * and one stuck to a ship are advanced from different places. Ships move only where a test changes
 * their position, so distances can be worked out from the placements.
 */
#include "SpecialWeaponTestSupport.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/SIM_Limpet.h"
#include "battle/SIM_LimpetLauncherModule.h"
#include "battle/SIM_Plasma.h"
#include "battle/SIM_PlasmaLauncherModule.h"
#include "battle/SIM_Shield.h"
#include "engine/MathFunctions.h"

namespace
{
// The settings shared by the plasma cases. Since the first value of a key counts and this text
// goes in front, a case can add a key such as shield_penetration but cannot override one listed
// here.
const char* const kPlasmaItems = "max_range = 1200\noptimum_range = 600\nfire_interval = 100\n"
                                 "tracking_speed = 5\ndamage = 40\nspeed = 4\nfuel = 3000\n"
                                 "turnspeed = 6\nspritesize = 12\n"
                                 "armour_penetration = 500\n";

class PlasmaTest : public SpecialWeaponTestBase
{
protected:
    // Makes a module type from the shared settings plus the case's own and mounts a launcher of it
    // on the ship. Any occurrence of "style" in the extra text, even inside another word,
    // suppresses the CUSTOM default.
    SIM_PlasmaLauncherModule& Launcher(SIM_Ship& ship, const std::string& name,
                                       const std::string& extra = "")
    {
        // CUSTOM unless the case names its own style (the first value of a key counts).
        const std::string style =
            extra.find("style") == std::string::npos ? "style = CUSTOM\n" : "";
        return Add<SIM_PlasmaLauncherModule>(
            ship, MakeType(name, "SIM_PlasmaLauncherModule", kPlasmaItems + extra + style));
    }
    // Steps the torpedo alone until its flight ends; returns the frames it took.
    static int Fly(SIM_Plasma& torpedo, int limit = 5000)
    {
        // The limit only stops a torpedo that would never end, so a caller that depends on the end
        // of the flight has to check active itself. At about 5.33 units a frame, fuel for 3000
        // units lasts some 563 frames, far below the limit.
        int n = 0;
        for (; torpedo.active && n < limit; ++n)
        {
            torpedo.Update(Frame(16.0f));
        }
        return n;
    }
};

TEST_F(PlasmaTest, AtMostMaxSimultaneousTorpedoesFly)
{
    struct Case
    {
        const char* name;
        const char* items;
        // Both the expected simultaneousCount and the expected number of shots. The last case asks
        // for nine and gets four, the upper cap; without the key the count is one.
        int inFlight;
    };
    const Case cases[] = {
        {"plasma_default", "", 1},
        {"plasma_two", "maxsimultaneous = 2\n", 2},
        {"plasma_nine", "maxsimultaneous = 9\n", 4},
    };
    for (const Case& c : cases)
    {
        SIM_Ship& shooter =
            Place("fed_cruiser", {"cruiser crew"}, kModuleShipsX, kModuleShipsY, false);
        SIM_Ship& target =
            Place("fed_cruiser", {"cruiser crew"}, kModuleShipsX + 1000.0f, kModuleShipsY, true);
        SIM_PlasmaLauncherModule& launcher = Launcher(shooter, c.name, c.items);
        EXPECT_EQ(launcher.simultaneousCount, c.inFlight) << c.name;
        launcher.target = &target;
        // Twelve frames offer more chances to fire than the largest cap of four. They are also too
        // short for a hit: 12 steps of about 5.33 units cover 64 of the 1000 units to the target,
        // so no torpedo lands and frees its place for another shot.
        for (int i = 0; i < 12; ++i)
        {
            // Refilled before each update so that a lack of charge can never be what holds a shot
            // back; only the number of torpedoes in flight can.
            launcher.charge = 1.0e6f;
            launcher.Update(Frame(16.0f));
            int flying = 0;
            for (const SIM_Plasma& torpedo : launcher.torpedoes)
            {
                flying += torpedo.active ? 1 : 0;
            }
            ASSERT_LE(flying, c.inFlight) << c.name;
        }
        // Only a free torpedo makes a shot: the charge waits for the others.
        EXPECT_EQ(Count(launcher, SIM_ModuleStats::SHOT_FIRED), c.inFlight) << c.name;
        EXPECT_GT(launcher.charge, launcher.effectiveInterval) << c.name;
        // The next case places its ships at the same coordinates, so this pair is taken out of
        // play first.
        shooter.outOfPlay = true;
        target.outOfPlay = true;
    }
}

TEST_F(PlasmaTest, DamageIsTheRangeFactorAtTheDistanceFlown)
{
    struct Case
    {
        float distance;
        float factor; // the launcher's falloff: 0.5 near, 1 at 600, 0.5 at 1200
    };
    // The factor rises from 0.5 at the muzzle to 1 at 600 and falls back to 0.5 at 1200. So 60
    // units give 0.5 + 0.5 x 60/600 = 0.55, and 900 give 1 - 0.5 x 300/600 = 0.75.
    const Case cases[] = {{600.0f, 1.0f}, {1200.0f, 0.5f}, {60.0f, 0.55f}, {900.0f, 0.75f}};
    int i = 0;
    for (const Case& c : cases)
    {
        // Rows 3000 units apart keep the ships of one case well away from those of the others.
        const float y = kModuleShipsY + 3000.0f * static_cast<float>(i++);
        SIM_Ship& shooter = Place("fed_cruiser", {"cruiser crew"}, kModuleShipsX, y, false);
        SIM_Ship& target =
            Place("fed_cruiser", {"cruiser crew"}, kModuleShipsX + c.distance, y, true);
        SIM_PlasmaLauncherModule& launcher = Launcher(shooter, "plasma_range");
        // The scenario may stretch weapon ranges; these are the falloff's own figures.
        launcher.optimumRange = 600.0f;
        launcher.maxRange = 1200.0f;
        launcher.target = &target;
        SIM_Plasma& torpedo = launcher.torpedoes[0];
        torpedo.Launch(&target, nullptr, shooter.x, shooter.y);
        // Set after Launch, so nothing that Launch assigns can replace it and the case always
        // tests a hit.
        torpedo.willHit = true;
        Fly(torpedo);
        EXPECT_FALSE(torpedo.active);
        ASSERT_EQ(Count(launcher, SIM_ModuleStats::HIT), 1) << c.distance;
        // Two checks follow. The first compares with the table and allows 0.4: the falloff changes
        // by 0.5 over 600 units, so one step of 5.33 units shifts a damage of 40 by only about
        // 0.18. The second is exact, as it takes the distance really flown from the fuel used.
        const float dealt = launcher.stats->damage[SIM_ModuleStats::HULL];
        // The flight ends within one step (4 units x 16/12) of the target's centre.
        EXPECT_NEAR(dealt, 40.0f * c.factor, 40.0f * 6.0f / 600.0f) << c.distance;
        EXPECT_FLOAT_EQ(dealt, 40.0f * launcher.GetRangeFactor(torpedo.fuel - torpedo.fuelLeft))
            << c.distance;
    }
}

TEST_F(PlasmaTest, ATorpedoWhoseTargetWarpsAwayFliesStraightAndMisses)
{
    SIM_Ship& shooter = Place("fed_cruiser", {"cruiser crew"}, kModuleShipsX, kModuleShipsY, false);
    SIM_Ship& target =
        Place("fed_cruiser", {"cruiser crew"}, kModuleShipsX + 800.0f, kModuleShipsY, true);
    SIM_PlasmaLauncherModule& launcher = Launcher(shooter, "plasma_lost");
    launcher.target = &target;
    SIM_Plasma& torpedo = launcher.torpedoes[0];
    torpedo.Launch(&target, nullptr, shooter.x, shooter.y);
    torpedo.willHit = true;
    // Twenty steps bring the torpedo about 107 units along its 800, so it loses its target in
    // mid-flight.
    for (int i = 0; i < 20; ++i)
    {
        torpedo.Update(Frame(16.0f));
    }
    target.state = SIM_ShipState::RETREATED;
    target.y += 300.0f;           // it would have to turn to follow
    torpedo.Update(Frame(16.0f)); // the frame it notices
    // Read only after the frame in which the loss is noticed, since the rule under test is that
    // the heading stays fixed from then on.
    const float heading = torpedo.heading;
    Fly(torpedo);
    EXPECT_FALSE(torpedo.willHit);
    EXPECT_FLOAT_EQ(torpedo.heading, heading);
    EXPECT_EQ(Count(launcher, SIM_ModuleStats::HIT), 0);
    EXPECT_EQ(Count(launcher, SIM_ModuleStats::MISSED), 1);
    EXPECT_EQ(launcher.stats->damage[SIM_ModuleStats::HULL], 0.0f);
}

TEST_F(PlasmaTest, ARaisedBubbleEndsTheTorpedoWithAnExplosionAndAFlashOnlyWhenItGetsThrough)
{
    struct Case
    {
        const char* name;
        const char* items;
        int flashes;
    };
    // The starter deflector resists 5; the default torpedo penetrates 500.
    const Case cases[] = {{"plasma_through", "shield_penetration = 500\n", 1},
                          {"plasma_stopped", "shield_penetration = 1\n", 0}};
    int i = 0;
    for (const Case& c : cases)
    {
        const float y = kModuleShipsY + 3000.0f * static_cast<float>(i++);
        // The view outlives a case, so its counters are cleared to keep the first case's explosion
        // out of the second case's count.
        view_.effects = DrawnEffects{};
        SIM_Ship& shooter = Place("fed_cruiser", {"cruiser crew"}, kModuleShipsX, y, false);
        SIM_Ship& target = Place("fed_cruiser", {"cruiser_shield", "cruiser crew"},
                                 kModuleShipsX + 700.0f, y, true);
        // Without a raised shield there is no bubble to end the flight, and the checks on distance
        // and explosion would mean nothing.
        ASSERT_TRUE(target.GetDrawnShip().IsShieldRaised());
        SIM_PlasmaLauncherModule& launcher = Launcher(shooter, c.name, c.items);
        launcher.target = &target;
        SIM_Plasma& torpedo = launcher.torpedoes[0];
        torpedo.Launch(&target, nullptr, shooter.x, shooter.y);
        torpedo.willHit = true;
        Fly(torpedo);
        // The torpedo has to stop just inside the bubble instead of flying on to the ship's
        // centre. The margin of 8 units leaves room for one step of about 5.33 past the edge.
        const float radius = target.GetDrawnShip().GetShieldRadius();
        EXPECT_LT(Distance(torpedo.x, torpedo.y, target.x, target.y), radius) << c.name;
        EXPECT_GT(Distance(torpedo.x, torpedo.y, target.x, target.y), radius - 8.0f) << c.name;
        EXPECT_EQ(view_.effects.explosions, 1) << c.name;
        EXPECT_EQ(view_.effects.lastExplosionType, SIM_Plasma::kBubbleExplosionType) << c.name;
        EXPECT_EQ(view_.effects.penetratingHits, c.flashes) << c.name;
        // A torpedo stopped by the shield still counts as a hit; the two cases differ only in the
        // penetration flash.
        EXPECT_EQ(Count(launcher, SIM_ModuleStats::HIT), 1) << c.name;
    }
}

TEST_F(PlasmaTest, AWreckedLauncherEndsItsTorpedoesQuietly)
{
    SIM_Ship& shooter = Place("fed_cruiser", {"cruiser crew"}, kModuleShipsX, kModuleShipsY, false);
    SIM_Ship& target =
        Place("fed_cruiser", {"cruiser crew"}, kModuleShipsX + 1000.0f, kModuleShipsY, true);
    SIM_PlasmaLauncherModule& launcher = Launcher(shooter, "plasma_wreck", "maxsimultaneous = 3\n");
    for (int i = 0; i < 3; ++i)
    {
        // Launched directly and never updated, so all three are certainly in flight when the
        // launcher is wrecked.
        launcher.torpedoes[static_cast<std::size_t>(i)].Launch(&target, nullptr, kModuleShipsX,
                                                               kModuleShipsY);
    }
    launcher.Damage(1.0e6f);
    for (const SIM_Plasma& torpedo : launcher.torpedoes)
    {
        EXPECT_FALSE(torpedo.active);
    }
    // Torpedoes ended with their launcher leave no trace: they are not counted as misses and draw
    // no explosion.
    EXPECT_EQ(Count(launcher, SIM_ModuleStats::MISSED), 0);
    EXPECT_EQ(view_.effects.explosions, 0);
}

TEST_F(PlasmaTest, AStandardTorpedoWithoutAPositiveAnimationGapIsReportedAndStaysStill)
{
    SIM_Ship& shooter = Place("fed_cruiser", {"cruiser crew"}, kModuleShipsX, kModuleShipsY, false);
    SIM_Ship& target =
        Place("fed_cruiser", {"cruiser crew"}, kModuleShipsX + 1000.0f, kModuleShipsY, true);
    // The two types need different names because the log is searched for the type's name in front
    // of the message.
    SIM_PlasmaLauncherModule& still =
        Launcher(shooter, "plasma_still", "style = STANDARD\nanimationgap = 0\nframes = 4\n");
    SIM_PlasmaLauncherModule& moving =
        Launcher(shooter, "plasma_moving", "style = STANDARD\nanimationgap = 30\nframes = 4\n");
    EXPECT_NE(DebugLog().find("plasma_still: animationgap must be above 0"), std::string::npos);
    EXPECT_EQ(DebugLog().find("plasma_moving: animationgap"), std::string::npos);
    for (SIM_PlasmaLauncherModule* launcher : {&still, &moving})
    {
        SIM_Plasma& torpedo = launcher->torpedoes[0];
        EXPECT_EQ(torpedo.style, SIM_PlasmaStyle::STANDARD);
        torpedo.Launch(&target, nullptr, kModuleShipsX, kModuleShipsY);
        for (int i = 0; i < 10; ++i)
        {
            // Only Render is called, so the animation has to advance with the drawn frames' time,
            // without any flight step.
            torpedo.Render(Frame(16.0f));
        }
    }
    EXPECT_EQ(still.torpedoes[0].animationStep, 0);
    // 160 ms at one step per 30 ms: five steps, wrapping at four.
    EXPECT_EQ(moving.torpedoes[0].animationStep, 1);
}

// ---------------------------------------------------------------- limpets

const char* const kLimpetItems =
    "max_range = 700\nfire_interval = 500\ntracking_speed = 5\nlaunch_duration = 200\n"
    "start_launch_speed = 4\nend_launch_speed = 1\nlimpet_weight = 20\nseek_acceleration = 0.01\n"
    "max_seek_speed = 6\nlimpetsize = 8\ndrift_decelleration = 0.02\nseek_range = 400\n"
    "turnspeed = 30\n";

class LimpetTest : public SpecialWeaponTestBase
{
protected:
    // The base set-up has to run first, as placing a ship needs the battle to exist. Each test
    // then starts with one limpet launcher on a player cruiser.
    void SetUp() override
    {
        SpecialWeaponTestBase::SetUp();
        shooter_ = &Place("fed_cruiser", {"cruiser crew"}, kModuleShipsX, kModuleShipsY, false);
        launcher_ = &Add<SIM_LimpetLauncherModule>(
            *shooter_, MakeType("limpets", "SIM_LimpetLauncher", kLimpetItems));
    }
    // Frames of the launcher's and the attached limpets' steps, as the battle step runs them;
    // the launcher fires only when a test says so.
    void Step(int frames, std::initializer_list<SIM_Ship*> carriers)
    {
        // Ships passed as carriers get only their limpet pass, not a full update, so they stay
        // where they were placed. A ship left out would not advance the limpets stuck to it.
        for (int i = 0; i < frames; ++i)
        {
            const SIM_BattleFrame frame = Frame(16.0f);
            // Reset in each frame to far below the fire_interval of 500, so that charging during
            // the update can never set off a shot.
            launcher_->charge = -1.0e9f;
            launcher_->Update(frame);
            for (SIM_Ship* ship : carriers)
            {
                ship->UpdateAttachedLimpets(frame);
            }
        }
    }

    // Neither pointer owns anything: the battle deletes the ship, and the launcher goes with its
    // ship.
    SIM_Ship* shooter_ = nullptr;
    SIM_LimpetLauncherModule* launcher_ = nullptr;
};

TEST_F(LimpetTest, LimpetsGoOnlyForFightersAndWeighThemDown)
{
    // The frigate and the cruiser stand 60 units from the shooter, the fighter about 269, which is
    // still within the seek range of 400. A limpet that took the nearest enemy of any class would
    // therefore fail this test.
    SIM_Ship& frigate =
        Place("fed_frigate", {"frigate crew"}, kModuleShipsX + 60.0f, kModuleShipsY, true);
    SIM_Ship& cruiser =
        Place("fed_cruiser", {"cruiser crew"}, kModuleShipsX, kModuleShipsY + 60.0f, true);
    SIM_Ship& fighter = Place("fed_fighter", {"fighter_engine"}, kModuleShipsX + 250.0f,
                              kModuleShipsY + 100.0f, true);
    const float speedBefore = fighter.maxSpeed;
    launcher_->target = &fighter;
    launcher_->Fire();
    SIM_Limpet& first = *launcher_->limpets[0];
    EXPECT_EQ(first.state, SIM_LimpetState::LAUNCHING);
    Step(600, {&fighter, &frigate, &cruiser});
    ASSERT_EQ(first.state, SIM_LimpetState::ATTACHED);
    EXPECT_EQ(first.target, &fighter);
    EXPECT_EQ(fighter.limpets.size(), 1u);
    EXPECT_FLOAT_EQ(fighter.extraMass, 20.0f);
    EXPECT_LT(fighter.maxSpeed, speedBefore);
    EXPECT_EQ(Count(*launcher_, SIM_ModuleStats::HIT), 1);
    // The fighter carries as much as a limpet weighs: the next one drifts by its own ship.
    launcher_->Fire();
    SIM_Limpet& second = *launcher_->limpets[1];
    // Stepped one frame at a time so that even a brief attachment or target choice by the second
    // limpet is caught, not just its state at the end.
    for (int i = 0; i < 800; ++i)
    {
        Step(1, {&fighter, &frigate, &cruiser});
        ASSERT_NE(second.state, SIM_LimpetState::ATTACHED);
        ASSERT_EQ(second.target, nullptr);
        if (second.state == SIM_LimpetState::DRIFTING)
        {
            // A drifting limpet's goal stays within 128 units of the launching ship on each axis,
            // so it hovers near its own ship instead of following the fighter.
            EXPECT_LE(std::abs(second.driftX - kModuleShipsX), 128.0f);
            EXPECT_LE(std::abs(second.driftY - kModuleShipsY), 128.0f);
        }
    }
    EXPECT_TRUE(frigate.limpets.empty());
    EXPECT_TRUE(cruiser.limpets.empty());
    // Out of its seek range, a fighter is left alone too.
    SIM_Ship& far =
        Place("fed_fighter", {"fighter_engine"}, kModuleShipsX + 2000.0f, kModuleShipsY, true);
    Step(200, {&fighter, &far});
    EXPECT_EQ(second.target, nullptr);
}

TEST_F(LimpetTest, AFighterLeavingPlayFreesItsLimpetsAtOnce)
{
    struct Case
    {
        const char* how;
        // Takes a plain function pointer, so the lambdas in the table cannot capture anything.
        void (*leave)(SIM_Ship&);
    };
    const Case cases[] = {
        {"dying", [](SIM_Ship& ship) { ship.BeginDestruction(); }},
        {"retreated", [](SIM_Ship& ship) { ship.state = SIM_ShipState::RETREATED; }},
        {"destroyed", [](SIM_Ship& ship) { ship.Destroy(); }},
    };
    float y = kModuleShipsY;
    for (const Case& c : cases)
    {
        // The shooter moves along with each case's new fighter, keeping it 150 units away and 3000
        // units from the previous one.
        shooter_->y = y;
        SIM_Ship& fighter =
            Place("fed_fighter", {"fighter_engine"}, kModuleShipsX + 150.0f, y, true);
        y += 3000.0f;
        launcher_->target = &fighter;
        launcher_->Fire();
        SIM_Limpet* limpet = nullptr;
        // Limpets of earlier cases are back to FREE by now, so the one that is LAUNCHING is the
        // one just fired, whichever place in the rack it came from.
        for (auto& candidate : launcher_->limpets)
        {
            if (candidate->state == SIM_LimpetState::LAUNCHING)
            {
                limpet = candidate.get();
            }
        }
        ASSERT_NE(limpet, nullptr) << c.how;
        Step(600, {&fighter});
        ASSERT_EQ(limpet->state, SIM_LimpetState::ATTACHED) << c.how;
        c.leave(fighter);
        // The battle step's limpet pass frees what the ship itself has not freed yet.
        fighter.UpdateAttachedLimpets(Frame(16.0f));
        EXPECT_EQ(limpet->state, SIM_LimpetState::FREE) << c.how;
        EXPECT_EQ(limpet->target, nullptr) << c.how;
        EXPECT_TRUE(fighter.limpets.empty()) << c.how;
        EXPECT_FLOAT_EQ(fighter.extraMass, 0.0f) << c.how;
        // With a limpet back in the rack, the launcher may choose targets by itself again.
        EXPECT_TRUE(launcher_->autoTarget) << c.how;
    }
    // Every limpet came back to the rack.
    int free = 0;
    for (auto& limpet : launcher_->limpets)
    {
        free += limpet->state == SIM_LimpetState::FREE ? 1 : 0;
    }
    EXPECT_EQ(free, SIM_LimpetLauncherModule::kRackSize);
}

TEST_F(LimpetTest, AnEmptyRackStopsTheTargetChoiceAndAFurtherShotIsLost)
{
    SIM_Ship& fighter =
        Place("fed_fighter", {"fighter_engine"}, kModuleShipsX + 5000.0f, kModuleShipsY, true);
    for (int i = 0; i < SIM_LimpetLauncherModule::kRackSize; ++i)
    {
        // Set before each shot because firing can clear the target, as the check after the loop
        // shows for the last limpet. No update runs in this test, so none of the limpets can
        // return to the rack meanwhile.
        launcher_->target = &fighter;
        launcher_->Fire();
        // True as long as a limpet is left after the shot, and false once the last one has gone.
        EXPECT_EQ(launcher_->autoTarget, i + 1 < SIM_LimpetLauncherModule::kRackSize);
    }
    EXPECT_EQ(launcher_->FindFreeLimpet(), nullptr);
    EXPECT_EQ(launcher_->target, nullptr);
    launcher_->target = &fighter;
    launcher_->Fire();
    EXPECT_NE(DebugLog().find("limpet not ready"), std::string::npos);
    // The shot without a limpet is counted as fired too, hence one more than the rack holds.
    EXPECT_EQ(Count(*launcher_, SIM_ModuleStats::SHOT_FIRED),
              SIM_LimpetLauncherModule::kRackSize + 1);
}

TEST_F(LimpetTest, AShockwaveOrACarrierShakesLimpetsLoose)
{
    SIM_Ship& fighter =
        Place("fed_fighter", {"fighter_engine"}, kModuleShipsX + 150.0f, kModuleShipsY, true);
    launcher_->target = &fighter;
    launcher_->Fire();
    Step(600, {&fighter});
    SIM_Limpet& limpet = *launcher_->limpets[0];
    ASSERT_EQ(limpet.state, SIM_LimpetState::ATTACHED);
    // The blast is centred 10 units beside the fighter. Unlike a fighter that leaves play, which
    // sends its limpets back to FREE, a shaken one leaves them DRIFTING, still out of the rack.
    fighter.ApplyShockwave(100.0f, fighter.x + 10.0f, fighter.y);
    EXPECT_EQ(limpet.state, SIM_LimpetState::DRIFTING);
    EXPECT_TRUE(fighter.limpets.empty());
    EXPECT_FLOAT_EQ(fighter.extraMass, 0.0f);
}
} // namespace

// A launcher is in the battle's list from the moment it is put on a ship until it is
// deleted with the ship; a reset empties the list without the launchers' help.
TEST_F(PlasmaTest, ALauncherLeavesTheBattleListWithItsShip)
{
    // A reference to the battle's own list, so the sizes read below follow each change without
    // fetching it again.
    std::vector<SIM_PlasmaLauncherModule*>& launchers = battle_->PlasmaLaunchers();
    // The skirmish's ships may already have launchers in the list, so the checks count from this
    // size instead of from zero.
    const std::size_t before = launchers.size();
    SIM_Ship& kept = Place("fed_cruiser", {"cruiser crew"}, kModuleShipsX, kModuleShipsY, false);
    SIM_Ship& doomed =
        Place("fed_cruiser", {"cruiser crew"}, kModuleShipsX, kModuleShipsY + 300.0f, false);
    SIM_PlasmaLauncherModule* keptLauncher = &Launcher(kept, "plasma_kept");
    SIM_PlasmaLauncherModule* doomedLauncher = &Launcher(doomed, "plasma_doomed");
    ASSERT_EQ(launchers.size(), before + 2);
    EXPECT_EQ(launchers[before], keptLauncher);
    EXPECT_EQ(launchers[before + 1], doomedLauncher);

    // From here doomedLauncher points to a deleted module. It may only be compared with the list's
    // entries, never dereferenced.
    battle_->DeleteShip(doomed);
    EXPECT_EQ(launchers.size(), before + 1);
    EXPECT_EQ(std::count(launchers.begin(), launchers.end(), doomedLauncher), 0);
    EXPECT_EQ(launchers[before], keptLauncher);

    battle_->Reset();
    EXPECT_TRUE(battle_->PlasmaLaunchers().empty());
}
