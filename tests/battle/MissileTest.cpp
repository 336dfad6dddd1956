/*
 * Tests missiles, their launchers, point defence, target painters, beams and lightning on two
 * opposing cruisers held still, mostly by stepping one object instead of the whole battle. SetUp
 * starts a battle and stops both ships; MakeType writes a module type to a text file and loads it,
 * AddLauncher mounts a launcher of such a type, Launch sends its missile off and Fly steps it to
 * its end. The tests then read booked hits, hull points and the links between missile, launcher
 * and target. The replay test instead runs whole battles on one seed and compares them as text.
 */
#include "BattleTestSupport.h"

#include <algorithm>
#include <cmath>

#include "battle/SIM_BeamWeaponModule.h"
#include "battle/SIM_DrawnShip.h"
#include "battle/SIM_LightningGunModule.h"
#include "battle/SIM_Missile.h"
#include "battle/SIM_MissileModule.h"
#include "battle/SIM_ModuleFactory.h"
#include "battle/SIM_ModuleStats.h"
#include "battle/SIM_PointDefenceModule.h"
#include "battle/SIM_RadiationManager.h"
#include "battle/SIM_Shield.h"
#include "battle/SIM_ShipOrders.h"
#include "battle/SIM_TargetPainterModule.h"
#include "data/SIM_DesignSlot.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/MathFunctions.h"
#include "engine/TextFunctions.h"

namespace
{
SIM_BattleFrame Frame(float ms)
{
    SIM_BattleFrame frame;
    frame.frameTime = ms;
    // A factor of 1 stands for 12 ms, so the usual 16 ms frame gives about 1.33. Both fields come
    // from the same ms and must agree.
    frame.frameFactor = ms / 12.0f;
    return frame;
}

// A missile's hits and misses are booked on the launcher that fired it, so the missile tests pass
// the launcher here.
int Hits(const SIM_TargetedModule& m)
{
    return m.stats->CountEvents(SIM_ModuleStats::HIT);
}
int Misses(const SIM_TargetedModule& m)
{
    return m.stats->CountEvents(SIM_ModuleStats::MISSED);
}

// A line cruiser of each side 600 units apart, held in place, and launchers of hand-written
// types put on the player's ship.
class MissileTest : public BattleTestBase
{
protected:
    void SetUp() override
    {
        BattleTestBase::SetUp();
        player_.AddShip(testsupport::DeployedShip("ai_kor_line", 1, 1000.0f, 1000.0f, 90.0f));
        enemy_.AddShip(testsupport::DeployedShip("ai_fed_line", 1, 1600.0f, 1000.0f, 270.0f));
        scenario_ = testsupport::StarterData::FindScenario("skirmish_convoy");
        ASSERT_NE(scenario_, nullptr);
        scenario_->generated = true;
        // Seeded before Start, so the rolls repeat from run to run from the very beginning of the
        // battle.
        battle_.SetSeed(77);
        ASSERT_TRUE(battle_.Start(scenario_, &player_, &enemy_, false));
        // These tests do not step this battle, so the ships are made active by hand. With no
        // throttle or speed they stay 600 units apart, and the distances worked out in the tests
        // hold.
        for (SIM_Ship* ship : battle_.AllShips())
        {
            ship->state = SIM_ShipState::ACTIVE;
            ship->throttle = 0.0f;
            ship->speed = 0.0f;
        }
        shooter_ = battle_.GetPlayerFleet()->ships.at(0);
        target_ = battle_.GetEnemyFleet()->ships.at(0);
    }
    SIM_ShipModuleType& MakeType(const std::string& name, const std::string& extra,
                                 const std::string& classname = "SIM_MissileModule")
    {
        // The name is also the file name, so two types in one test need different names or the
        // second overwrites the first's file. The extra lines come last and may name a base key
        // again, as fuel and max_range do below.
        const std::string path = UserRoot() + "/" + name + ".txt";
        testsupport::WriteFile(path, "[config]\nname = " + name + "\nclassname = " + classname +
                                         "\nslot_type = TURRET\nsize = CRUISER\n"
                                         "category = WEAPONS\nhitpoints = 50\nweight = 5\n"
                                         "max_range = 1200\noptimum_range = 600\n"
                                         "fire_interval = 1000\ntracking_speed = 5\n"
                                         "missilespeed = 0.5\nmissilewidth = 4\n"
                                         "missilelength = 12\nfuel = 1500\nturnspeed = 6\n"
                                         "trail_fade_time = 300\n" +
                                         extra);
        // The vector holds pointers, so a reference handed out earlier stays good when later types
        // make it grow.
        types_.push_back(std::make_unique<SIM_ShipModuleType>(path));
        return *types_.back();
    }
    SIM_MissileModule& AddLauncher(const std::string& name, const std::string& extra)
    {
        auto module =
            std::make_unique<SIM_MissileModule>(MakeType(name, extra), &shooter_->GetOrders());
        // The reference is taken before the move: afterwards the ship owns the module and the
        // local pointer is empty.
        SIM_MissileModule& added = *module;
        shooter_->AddModule(nullptr, std::move(module), true);
        added.Initialise();
        // No target search runs in these tests, so the target is set by hand; Fire needs it.
        added.target = target_;
        return added;
    }
    // A missile launched from the launcher's ship at the target.
    SIM_Missile& Launch(SIM_MissileModule& launcher, bool willHit = true)
    {
        launcher.aimPoint = target_->NextDamagePoint();
        launcher.missile.Launch(target_, launcher.aimPoint, shooter_->x, shooter_->y);
        // Replaces the roll made inside Launch, so the caller decides between hit and miss. A
        // dummy stays a miss even when a hit is asked for. Tests that study the roll itself must
        // call the missile's own Launch.
        launcher.missile.willHit = willHit && launcher.missile.warhead != SIM_MissileWarhead::DUMMY;
        return launcher.missile;
    }
    // Steps the missile alone until its flight ends; returns the frames it took.
    static int Fly(SIM_Missile& missile, int limit = 2000)
    {
        // Returns the limit if the missile is still flying then, so callers check active as well
        // where it matters. A return of n means n x 16 ms of flight.
        int n = 0;
        for (; missile.active && n < limit; ++n)
        {
            missile.Render(Frame(16.0f));
        }
        return n;
    }
    void NoShield(SIM_Ship& ship)
    {
        // The drawn bubble and the simulated shield are separate: the bubble decides where a shot
        // meets the shield, the state whether the shield works. Both must be off for shots to
        // reach the hull, and a ship may have no shield at all.
        ship.GetDrawnShip().SetShieldRaised(false);
        if (ship.shield)
        {
            ship.shield->state = SIM_ShieldState::DOWN;
        }
    }

    SIM_Battle battle_;
    // Both ships belong to the battle's fleets; these are plain pointers into them, good only
    // while battle_ lives.
    SIM_Ship* shooter_ = nullptr;
    SIM_Ship* target_ = nullptr;
    std::vector<std::unique_ptr<SIM_ShipModuleType>> types_;
};

TEST_F(MissileTest, TheFactoryBuildsLaunchersAndPointDefence)
{
    int launchers = 0;
    int pds = 0;
    for (SIM_TargetedModule* module : target_->targetedModules)
    {
        launchers += dynamic_cast<SIM_MissileModule*>(module) != nullptr ? 1 : 0;
        pds += dynamic_cast<SIM_PointDefenceModule*>(module) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(launchers, 1);
    EXPECT_EQ(pds, 1);
    EXPECT_EQ(battle_.MissileModules().size(), 2u); // one on each line cruiser
    EXPECT_TRUE(SIM_Missile::IsKnownWarhead("ECMSHOCK"));
    // The names are matched by case: the lower-case spelling of a known warhead is unknown.
    EXPECT_FALSE(SIM_Missile::IsKnownWarhead("explosive"));
}

TEST_F(MissileTest, EachWarheadDoesItsOwnThing)
{
    struct Case
    {
        const char* name;
        const char* warhead;
    };
    const Case cases[] = {
        {"w_explosive", "EXPLOSIVE"}, {"w_dummy", "DUMMY"},  {"w_disruptor", "SHIELD_DISRUPTOR"},
        {"w_radiation", "RADIATION"}, {"w_ecm", "ECMSHOCK"},
    };
    for (const Case& c : cases)
    {
        // Each case carries the same damage, radiation and shock values, so a difference in effect
        // can come only from the warhead.
        SIM_MissileModule& launcher =
            AddLauncher(c.name, std::string("damage = 40\narmour_penetration = 100\n"
                                            "shield_penetration = 100\nwarhead = ") +
                                    c.warhead +
                                    "\nradiation_damage = 3\nradiation_decay = 0.1\n"
                                    "shock_duration = 2000\necm_strength = 1000\n");
        ASSERT_TRUE(target_->shield != nullptr);
        NoShield(*target_);
        // The disruptor's shield is up (only an up shield drains); no bubble is in the way
        // and no armour stands before the hull.
        target_->shield->state = std::string(c.warhead) == "SHIELD_DISRUPTOR"
                                     ? SIM_ShieldState::UP
                                     : SIM_ShieldState::DOWN;
        // A known starting value, so that any drain shows as less than 500.
        target_->shield->stability = 500.0f;
        target_->armourModules.clear();
        target_->RecalculateStats();
        const float hullBefore = target_->moduleHitPoints;
        // The target serves all the cases, so a shock or radiation left by an earlier one must go
        // before this one is judged.
        target_->ecmShocked = false;
        target_->radiation.reset();
        SIM_Missile& missile = Launch(launcher);
        Fly(missile);
        EXPECT_FALSE(missile.active) << c.name;
        // The hull total is worked out by RecalculateStats, so it is called before both readings;
        // without it the damage would not show.
        target_->RecalculateStats();
        const bool hullHurt = target_->moduleHitPoints < hullBefore;
        const std::string warhead = c.warhead;
        // Each effect is compared with the one warhead, or the two, that may cause it, so an
        // effect turning up under the wrong warhead fails as surely as one that is absent.
        EXPECT_EQ(hullHurt, warhead == "EXPLOSIVE" || warhead == "RADIATION") << c.name;
        EXPECT_EQ(target_->shield->stability < 500.0f, warhead == "SHIELD_DISRUPTOR") << c.name;
        EXPECT_EQ(target_->ecmShocked, warhead == "ECMSHOCK") << c.name;
        EXPECT_EQ(target_->radiation != nullptr, warhead == "RADIATION") << c.name;
        // The dummy flies until its fuel is spent: a miss, never a hit.
        EXPECT_EQ(Hits(launcher), warhead == "DUMMY" ? 0 : 1) << c.name;
        EXPECT_EQ(Misses(launcher), warhead == "DUMMY" ? 1 : 0) << c.name;
        target_->ecmShocked = false;
        target_->ecmShockTime = 0.0f;
    }
}

TEST_F(MissileTest, AnUnknownWarheadIsFatal)
{
    SIM_ShipModuleType& type = MakeType("napalm", "damage = 1\nwarhead = NAPALM\n");
    // Loading the type and building the launcher must both pass; the fatal error comes when a
    // missile is set up from the type. AddLauncher would also initialise the launcher, so it is
    // not used here.
    auto launcher = std::make_unique<SIM_MissileModule>(type, &shooter_->GetOrders());
    SIM_Missile missile;
    EXPECT_FATAL(missile.InitFromType(&type, launcher.get()),
                 "Failed to load missile warhead type");
}

TEST_F(MissileTest, RadiationNeedsHullDamageAndTheShockNeedsItsChance)
{
    SIM_MissileModule& rad =
        AddLauncher("rad_stopped", "damage = 40\nshield_penetration = 0\nwarhead = RADIATION\n"
                                   "radiation_damage = 3\nradiation_decay = 0.1\n");
    // The raised shield's resistance stops the whole shot: no hull damage, no source.
    target_->shield->state = SIM_ShieldState::UP;
    target_->GetDrawnShip().SetShieldRaised(true);
    // Makes sure of the starting point: if a penetration of 0 got through, the case would show
    // nothing about radiation.
    ASSERT_FALSE(target_->shield->CanBePenetratedBy(0.0f));
    SIM_Missile& missile = Launch(rad);
    Fly(missile);
    // A shot the shield stops still counts as a hit; only its damage is lost.
    EXPECT_EQ(Hits(rad), 1);
    // Either no radiation manager was made, or one was made and holds no source: both mean a clean
    // ship.
    EXPECT_EQ(target_->radiation == nullptr || target_->GetRadiationManager().Sources().empty(),
              true);

    // A weak shock against a strong ECM shield is rolled, and mostly fails.
    NoShield(*target_);
    SIM_MissileModule& ecm = AddLauncher(
        "weak_ecm", "damage = 0\nwarhead = ECMSHOCK\nshock_duration = 500\necm_strength = 0\n");
    int shocked = 0;
    for (int i = 0; i < 40; ++i)
    {
        target_->ecmShocked = false;
        // The flight is skipped: HitTarget is called straight after the launch, which leaves only
        // the roll of the shock. Deactivate then ends the flight so that the launcher's one
        // missile can go again.
        Launch(ecm);
        ecm.missile.HitTarget();
        ecm.missile.Deactivate();
        shocked += target_->ecmShocked ? 1 : 0;
    }
    // The seed fixes the rolls but the exact count is not the point: at least one must succeed and
    // at least one must fail.
    EXPECT_GT(shocked, 0);
    EXPECT_LT(shocked, 40);
}

TEST_F(MissileTest, ALauncherWaitsForItsTrailToFade)
{
    NoShield(*target_);
    SIM_MissileModule& launcher = AddLauncher("trail_wait", "damage = 1\nwarhead = EXPLOSIVE\n");
    EXPECT_TRUE(launcher.missile.IsReady());
    // Fire is used instead of the Launch helper, so the launcher itself sends the missile at the
    // target set in AddLauncher.
    launcher.Fire();
    EXPECT_TRUE(launcher.missile.active);
    Fly(launcher.missile);
    ASSERT_FALSE(launcher.missile.active);
    EXPECT_FALSE(launcher.missile.IsReady());
    // Render goes on doing work after the flight has ended, since it is what fades the trail. At
    // 200 ms there are still 100 to go.
    launcher.missile.Render(Frame(200.0f));
    EXPECT_FALSE(launcher.missile.IsReady());
    launcher.missile.Render(Frame(150.0f)); // 350 ms after the end: the 300 ms trail is gone
    EXPECT_TRUE(launcher.missile.IsReady());
}

TEST_F(MissileTest, SplineAndTwoStageGuidanceReachTheTarget)
{
    NoShield(*target_);
    SIM_MissileModule& spline =
        AddLauncher("splined", "damage = 1\nwarhead = EXPLOSIVE\nhas_splines = 1\n");
    ASSERT_EQ(spline.missile.guidance, SIM_MissileGuidance::SPLINE);
    SIM_Missile& s = Launch(spline);
    // The path: five points ahead on the launch heading, spread at most d/12 off it, and the
    // target point last.
    EXPECT_EQ(s.waypointIndex, 1);
    EXPECT_FALSE(s.terminal);
    float tx = 0.0f;
    float ty = 0.0f;
    s.TargetPointInWorld(tx, ty);
    // Point 0 is the launch position and point 5 the target, so only 1 to 4 are spread and are
    // checked in the loop below.
    EXPECT_FLOAT_EQ(s.waypointX[5], tx);
    EXPECT_FLOAT_EQ(s.waypointY[5], ty);
    EXPECT_FLOAT_EQ(s.waypointX[0], shooter_->x);
    const float d = Distance(shooter_->x, shooter_->y, tx, ty);
    // Headings count from the y axis, so the sine gives the x part. With d near 600 the points
    // stand about 99 units apart: point 2 is expected near x = 1000 + 198, give or take 50. Only x
    // is checked, and the 0.01 is for rounding.
    for (std::size_t k = 1; k <= 4; ++k)
    {
        const float sine = std::sin(s.heading * 3.14159265f / 180.0f);
        const float along = shooter_->x + sine * static_cast<float>(k) * 0.165f * d;
        EXPECT_LE(std::abs(s.waypointX[k] - along), d / 12.0f + 0.01f) << k;
    }
    Fly(s);
    EXPECT_EQ(Hits(spline), 1);

    SIM_MissileModule& staged = AddLauncher(
        "staged", "damage = 1\nwarhead = EXPLOSIVE\ntwostage = 1\nstage_separation_delay = 100\n"
                  "second_stage_speed = 1.0\nsecond_stage_turnspeed = 9\n");
    ASSERT_EQ(staged.missile.guidance, SIM_MissileGuidance::TWO_STAGE);
    SIM_Missile& t = Launch(staged);
    float direct = GetAngleBetween(shooter_->x, shooter_->y, tx, ty);
    // The first stage leaves at an angle to the straight line, on either side, between 22.5 and 45
    // degrees; the limits leave a tenth for rounding and for the aim point.
    const float kick = AngleDifference(t.heading, direct);
    EXPECT_GE(kick, 22.4f);
    EXPECT_LE(kick, 45.1f);
    t.Render(Frame(16.0f)); // 8 units of fuel used
    EXPECT_EQ(t.stageSeparated, 0);
    EXPECT_FLOAT_EQ(t.speed, 0.5f);
    // Thirteen frames in all use 13 x 8 = 104 units of fuel, past the separation delay of 100.
    // Speed and turn rate must both change to the second stage's values.
    for (int i = 0; i < 12; ++i)
    {
        t.Render(Frame(16.0f));
    }
    EXPECT_EQ(t.stageSeparated, 1);
    EXPECT_FLOAT_EQ(t.speed, 1.0f);
    EXPECT_FLOAT_EQ(t.turnRate, 9.0f);
    Fly(t);
    EXPECT_EQ(Hits(staged), 1);
}

TEST_F(MissileTest, SubmunitionsLiveAndNotLive)
{
    NoShield(*target_);
    struct Case
    {
        const char* name;
        const char* items;
        int count;
        bool live;
    };
    // Without num_submunitions a launcher carries 3, and a request for 40 is cut to 18, so count
    // is what is really carried.
    const Case cases[] = {
        {"subs_dead", "has_decoys = 1\nsubmunitionslive = 0\n", 3, false},
        {"subs_live", "has_decoys = 1\nsubmunitionslive = 1\nnum_submunitions = 40\n", 18, true},
    };
    for (const Case& c : cases)
    {
        SIM_MissileModule& launcher =
            AddLauncher(c.name, std::string("damage = 1\nwarhead = EXPLOSIVE\n"
                                            "decoy_release_range = 400\n") +
                                    c.items);
        EXPECT_EQ(launcher.missile.submunitionCount, c.count) << c.name;
        SIM_Missile& parent = Launch(launcher, false); // the parent itself misses
        // The ships are 600 units apart and the release range is 400, so the parent has about 200
        // units to fly, some 25 frames at 8 units each. The cap only stops a parent that does not
        // release.
        for (int i = 0; i < 400 && !parent.decoysReleased; ++i)
        {
            parent.Render(Frame(16.0f));
        }
        ASSERT_TRUE(parent.decoysReleased) << c.name;
        int flying = 0;
        for (int i = 0; i < c.count; ++i)
        {
            // ASSERT, not EXPECT, because the next line follows the pointer.
            ASSERT_TRUE(parent.submunitions[static_cast<std::size_t>(i)]) << c.name;
            const SIM_Missile& sub = *parent.submunitions[static_cast<std::size_t>(i)];
            flying += sub.active ? 1 : 0;
            EXPECT_TRUE(sub.submunition);
            // A submunition may not release others in its turn.
            EXPECT_FALSE(sub.hasDecoys);
            // A submunition that is not live must have no hit rolled; for a live one either result
            // passes, since its roll is its own.
            EXPECT_EQ(sub.willHit, c.live && sub.willHit) << c.name;
            // They fan out at most 40 degrees to each side of the parent's heading, with 0.01 for
            // rounding.
            EXPECT_LE(AngleDifference(sub.launchHeading, parent.heading), 40.01f);
        }
        EXPECT_EQ(flying, c.count) << c.name;
        // The parent ends: dead submunitions end with it, live ones fly on and hold the
        // launcher.
        parent.Explode();
        flying = 0;
        for (int i = 0; i < c.count; ++i)
        {
            flying += parent.submunitions[static_cast<std::size_t>(i)]->active ? 1 : 0;
        }
        EXPECT_EQ(flying, c.live ? c.count : 0) << c.name;
        // Only the parent is rendered here, yet live submunitions land hits: its Render carries
        // them along after its own end. 3200 ms is also far more than the 300 its trail needs to
        // fade.
        for (int i = 0; i < 200; ++i)
        {
            parent.Render(Frame(16.0f));
        }
        EXPECT_FALSE(parent.trailVisible);
        bool anyActive = false;
        for (int i = 0; i < c.count; ++i)
        {
            anyActive = anyActive || parent.submunitions[static_cast<std::size_t>(i)]->active;
        }
        // The parent's own trail is gone by now, so the only thing that may still hold the
        // launcher is a submunition in flight.
        EXPECT_EQ(parent.IsReady(), !anyActive) << c.name;
        if (c.live)
        {
            EXPECT_GT(Hits(launcher), 0) << c.name; // live ones that rolled a hit landed
        }
        else
        {
            EXPECT_EQ(Hits(launcher), 0) << c.name;
        }
    }
}

TEST_F(MissileTest, APaintedShipIsAlwaysHit)
{
    SIM_MissileModule& launcher = AddLauncher("blind", "damage = 1\nwarhead = EXPLOSIVE\n");
    launcher.trackingSpeed = 0.0f; // cannot hit on its own
    target_->speed = 1000.0f;
    int hits = 0;
    // Calls the missile's Launch directly, because the fixture's helper would overwrite willHit
    // and hide the roll. Each missile is ended at once: only the roll made at launch is of
    // interest.
    for (int i = 0; i < 20; ++i)
    {
        launcher.missile.Launch(target_, target_->NextDamagePoint(), shooter_->x, shooter_->y);
        hits += launcher.missile.willHit ? 1 : 0;
        launcher.missile.Deactivate();
    }
    EXPECT_EQ(hits, 0);
    // A painter paints the ship: every missile now rolls a hit.
    auto module = std::make_unique<SIM_TargetPainterModule>(
        MakeType("painter", "beam_duration = 500\n", "SIM_TargetPainterModule"),
        &shooter_->GetOrders());
    SIM_TargetPainterModule& painter = *module;
    shooter_->AddModule(nullptr, std::move(module), true);
    painter.Initialise();
    painter.target = target_;
    painter.Fire();
    // Fire enters the painter in the target's list, and the missile's roll at launch depends on
    // that.
    ASSERT_EQ(target_->targetPainters.size(), 1u);
    for (int i = 0; i < 20; ++i)
    {
        launcher.missile.Launch(target_, target_->NextDamagePoint(), shooter_->x, shooter_->y);
        hits += launcher.missile.willHit ? 1 : 0;
        launcher.missile.Deactivate();
    }
    // The count goes on from the 0 above, so each of the 20 new missiles must have rolled a hit.
    EXPECT_EQ(hits, 20);
    // The target moves out of range: the painting stops in that frame.
    target_->x += 5000.0f;
    // The target is now 5600 units away against a range of 1200. The range is checked in Update,
    // while the duration below is checked in SlowUpdate.
    painter.Update(Frame(16.0f));
    EXPECT_FALSE(painter.painting);
    EXPECT_TRUE(target_->targetPainters.empty());
    // Painting ends after its duration at a slow update.
    target_->x -= 5000.0f;
    painter.target = target_;
    painter.Fire();
    // 300 of 500 ms have passed, so it still paints; the second slow update makes 600 and ends it.
    painter.SlowUpdate(300.0f);
    EXPECT_TRUE(painter.painting);
    painter.SlowUpdate(300.0f);
    EXPECT_FALSE(painter.painting);
    EXPECT_TRUE(target_->targetPainters.empty());
}

TEST_F(MissileTest, PointDefenceKillChanceIsClamped)
{
    SIM_PointDefenceModule pd(MakeType("pd_a", "beam_duration = 100\n", "SIM_PointDefenseModule"));
    struct Case
    {
        float tracking;
        float speed;
        float chance;
    };
    // The chance grows with the tracking speed and falls with the missile's speed, held between
    // 0.05 and 0.95. The first two cases run into the upper and lower limit; only the third, 9
    // against 1, gives a value in between.
    const Case cases[] = {{90.0f, 1.0f, 0.95f}, {90.0f, 100.0f, 0.05f}, {9.0f, 1.0f, 0.3f}};
    for (const Case& c : cases)
    {
        pd.trackingSpeed = c.tracking;
        EXPECT_FLOAT_EQ(pd.GetKillChance(c.speed), c.chance) << c.tracking << " " << c.speed;
    }
}

TEST_F(MissileTest, TwoPointDefencesNeverShareAMissile)
{
    NoShield(*target_);
    // The enemy's own launcher fires at the player's ship, which gets two point defences.
    SIM_ShipModuleType& pdType =
        MakeType("pd_pair", "beam_duration = 100\nmax_range = 900\n", "SIM_PointDefenseModule");
    std::vector<SIM_PointDefenceModule*> pds;
    for (int i = 0; i < 2; ++i)
    {
        auto module = std::make_unique<SIM_PointDefenceModule>(pdType);
        // The pointer is kept before the move gives the module to the ship.
        pds.push_back(module.get());
        shooter_->AddModule(nullptr, std::move(module), true);
        pds.back()->Initialise();
    }
    SIM_MissileModule* enemyLauncher = nullptr;
    for (SIM_TargetedModule* module : target_->targetedModules)
    {
        if (auto* launcher = dynamic_cast<SIM_MissileModule*>(module))
        {
            enemyLauncher = launcher;
        }
    }
    ASSERT_NE(enemyLauncher, nullptr);
    enemyLauncher->target = shooter_;
    enemyLauncher->aimPoint = shooter_->NextDamagePoint();
    // It starts at the enemy's ship, 600 units off, which is already inside the point defences'
    // range of 900.
    enemyLauncher->missile.Launch(shooter_, enemyLauncher->aimPoint, target_->x, target_->y);
    ASSERT_EQ(battle_.LiveMissiles().size(), 1u);
    SIM_Missile& missile = enemyLauncher->missile;
    EXPECT_EQ(shooter_->FindNearestEnemyMissile(), &missile);
    EXPECT_EQ(target_->FindNearestEnemyMissile(), nullptr); // its own side's
    // The order matters: the first module updated claims the missile, and the second, finding it
    // taken, stays ready instead of wasting its shot.
    for (SIM_PointDefenceModule* pd : pds)
    {
        pd->SlowUpdate(200.0f);
    }
    EXPECT_EQ(pds[0]->pdState, SIM_PointDefenceState::ENGAGING);
    EXPECT_EQ(pds[0]->engagedMissile, &missile);
    EXPECT_EQ(pds[1]->pdState, SIM_PointDefenceState::READY);
    EXPECT_EQ(pds[1]->engagedMissile, nullptr);
    // The claim is held on both sides, in the module's engagedMissile and in the missile's
    // engagedBy; the second is what another point defence can see.
    EXPECT_EQ(missile.engagedBy, pds[0]);
    // The beam's time passes: the interception is resolved one way or the other, and the
    // module reloads.
    pds[0]->trackingSpeed = 1000.0f; // a sure kill
    // One frame of 150 ms outlasts the 100 ms beam, so the interception is decided within this
    // single call.
    pds[0]->Update(Frame(150.0f));
    EXPECT_FALSE(missile.active);
    EXPECT_EQ(pds[0]->engagedMissile, nullptr);
    EXPECT_EQ(pds[0]->pdState, SIM_PointDefenceState::RELOADING);
    EXPECT_EQ(Hits(*pds[0]), 1);
    EXPECT_TRUE(battle_.LiveMissiles().empty());
}

TEST_F(MissileTest, ScrambledMissilesWanderAndReturnedOnesChangeSides)
{
    NoShield(*target_);
    // At 8 units a frame this fuel would last 12500 frames, so it cannot be what ends the
    // scrambled flight.
    SIM_MissileModule& launcher = AddLauncher("jammed", "damage = 1\nwarhead = EXPLOSIVE\n"
                                                        "fuel = 100000\n");
    SIM_Missile& missile = Launch(launcher);
    missile.Scramble();
    EXPECT_TRUE(missile.scrambled);
    // A scrambled missile no longer counts as live or as incoming for its old target, so both
    // lists must drop it.
    EXPECT_TRUE(battle_.LiveMissiles().empty());
    EXPECT_TRUE(target_->incomingMissiles.empty());
    EXPECT_LE(std::abs(missile.wanderX - missile.x), 260.0f);
    EXPECT_LE(std::abs(missile.wanderY - missile.y), 260.0f);
    // The wandering has a time limit of its own. 125 frames make exactly 2000 ms, and 2016 allows
    // one frame more.
    const int frames = Fly(missile);
    EXPECT_LE(frames * 16, 2016); // ended within 2000 ms
    EXPECT_EQ(Hits(launcher), 0);

    SIM_Missile& back = Launch(launcher);
    // Side and turn rate are kept from before the return, to compare with afterwards; the fuel is
    // nearly emptied so that the refill shows.
    SIM_Fleet* side = back.ownerFleet;
    const float turn = back.turnRate;
    back.fuelLeft = 10.0f;
    back.ReturnToSender();
    EXPECT_EQ(back.targetShip, shooter_);
    EXPECT_FLOAT_EQ(back.turnRate, 2.0f * turn);
    EXPECT_FLOAT_EQ(back.fuelLeft, back.fuel);
    EXPECT_NE(back.ownerFleet, side);
    EXPECT_FALSE(back.canBeReturned);
    EXPECT_EQ(shooter_->incomingMissiles.size(), 1u);
    // The second call must change nothing: otherwise the turn rate would be doubled again, to four
    // times the first, or the missile would change its target once more.
    back.ReturnToSender(); // only once
    EXPECT_EQ(back.targetShip, shooter_);
    EXPECT_FLOAT_EQ(back.turnRate, 2.0f * turn);
    // Ending the flight must also take the missile off its new target's list.
    back.Deactivate();
    EXPECT_TRUE(shooter_->incomingMissiles.empty());
}

TEST_F(MissileTest, DeletingTheTargetEndsTheFlightQuietly)
{
    SIM_MissileModule& launcher = AddLauncher("orphan", "damage = 1\nwarhead = EXPLOSIVE\n");
    SIM_Missile& missile = Launch(launcher);
    // Shows that the list was filled, or finding it empty at the end would prove nothing.
    ASSERT_EQ(target_->incomingMissiles.size(), 1u);
    target_->BeginDestruction();
    missile.Render(Frame(16.0f)); // out of play: destroyed, no miss booked
    EXPECT_FALSE(missile.active);
    EXPECT_EQ(Misses(launcher), 0);
    EXPECT_TRUE(target_->incomingMissiles.empty());
}

// Line cruisers carry missiles and point defence: their battle replays the same.
TEST_F(MissileTest, ALineCruiserBattleReplaysTheSame)
{
    // Each run builds its fleets and its session anew, so nothing but the scenario is shared and
    // the second battle cannot inherit anything from the first one's ships.
    auto run = [this]()
    {
        SIM_DeployedFleet player;
        SIM_DeployedFleet enemy;
        player.AddShip(testsupport::DeployedShip("ai_kor_line", 1, 1000.0f, 900.0f, 90.0f));
        player.AddShip(testsupport::DeployedShip("ai_kor_line", 2, 1000.0f, 1100.0f, 90.0f));
        enemy.AddShip(testsupport::DeployedShip("ai_fed_line", 1, 1700.0f, 1000.0f, 270.0f));
        SIM_BattleSession session;
        SIM_Battle& battle = session.Battle();
        battle.SetSeed(4242);
        if (!battle.Start(scenario_, &player, &enemy, false))
        {
            // ASSERT cannot be used in a lambda that returns a string, so a failed start gives a
            // text without "missile frames", which the check after the first run catches.
            return std::string("no battle");
        }
        SIM_BattleFrame frame;
        int launches = 0;
        SIM_BattleSession::Limits limits;
        limits.maxFrames = 3000;
        session.Run(frame, limits,
                    [&](SIM_Battle& stepped)
                    {
                        HoldShips(stepped);
                        // Adds up the missiles in the air at each frame, so one that flies for 50
                        // frames counts 50: this is a sum of missile frames, not of launches.
                        launches += static_cast<int>(stepped.LiveMissiles().size());
                    });
        int hits = 0;
        for (SIM_MissileModule* launcher : battle.MissileModules())
        {
            hits += Hits(*launcher);
        }
        return FormatText("missile frames %d hits %d\n", launches, hits) + Digest(battle, frame);
    };
    const std::string first = run();
    EXPECT_NE(first.find("missile frames"), std::string::npos);
    // The space after the 0 makes this match a count of exactly nothing. Two battles without a
    // missile would replay the same and prove little.
    EXPECT_EQ(first.find("missile frames 0 "), std::string::npos) << first;
    // The whole text is compared: missile frames, hits and the digest of the battle's end.
    EXPECT_EQ(first, run());
}
// Beams and arcs share the launcher fixture: the same two held cruisers.
using InstantWeaponTest = MissileTest;

TEST_F(InstantWeaponTest, ABeamDamagesOnceAtItsFireDelay)
{
    NoShield(*target_);
    target_->armourModules.clear();
    auto module = std::make_unique<SIM_BeamWeaponModule>(
        MakeType("beam_200", "damage = 30\nbeam_duration = 1000\nfiredelay = 200\n",
                 "SIM_BeamWeaponModule"),
        &shooter_->GetOrders());
    SIM_BeamWeaponModule& beam = *module;
    shooter_->AddModule(nullptr, std::move(module), true);
    beam.Initialise();
    EXPECT_FLOAT_EQ(beam.fadeTime, 100.0f);
    target_->width = 256.0f; // easy to hit
    target_->speed = 0.0f;
    bool hitOnce = false;
    // A shot may miss, so it is fired until one hits, 20 times at most. Each miss is checked too:
    // it has no damage waiting and burns for half the duration, 500 of 1000 ms, and is then
    // switched off by hand before the next shot.
    for (int attempt = 0; attempt < 20 && !hitOnce; ++attempt)
    {
        beam.target = target_;
        beam.Fire();
        hitOnce = beam.isHit;
        if (!hitOnce)
        {
            EXPECT_FALSE(beam.damagePending);
            EXPECT_FLOAT_EQ(beam.beamTime, 500.0f);
            beam.beamOn = false;
        }
    }
    ASSERT_TRUE(hitOnce);
    EXPECT_FLOAT_EQ(beam.beamTime, 1000.0f);
    target_->RecalculateStats();
    const float before = target_->moduleHitPoints;
    int landedAt = -1;
    int damageChanges = 0;
    float last = before;
    // Set far below zero, so that the 1120 ms to come cannot load the beam again.
    beam.charge = -1.0e9f; // no second shot during the test
    for (int i = 1; i <= 70; ++i)
    {
        beam.Update(Frame(16.0f));
        // The hull total is renewed in each frame, so the loop can tell which one brought the
        // damage, and whether a second one brought more.
        target_->RecalculateStats();
        if (target_->moduleHitPoints < last)
        {
            ++damageChanges;
            landedAt = i;
            last = target_->moduleHitPoints;
        }
    }
    EXPECT_EQ(damageChanges, 1);
    EXPECT_EQ(landedAt, 13);   // the first frame at or past 200 ms: 13 x 16 = 208
    EXPECT_FALSE(beam.beamOn); // 70 x 16 = 1120 ms: over after 1000
    EXPECT_TRUE(beam.autoTarget);
}

TEST_F(InstantWeaponTest, LightningDamagesTheMomentItFires)
{
    NoShield(*target_);
    target_->armourModules.clear();
    auto module = std::make_unique<SIM_LightningGunModule>(
        MakeType("arc_gun", "damage = 30\nbeam_duration = 200\n", "SIM_LightningGunModule"),
        &shooter_->GetOrders());
    SIM_LightningGunModule& gun = *module;
    shooter_->AddModule(nullptr, std::move(module), true);
    gun.Initialise();
    EXPECT_FLOAT_EQ(gun.fadeTime, 50.0f);
    target_->width = 256.0f;
    target_->speed = 0.0f;
    target_->RecalculateStats();
    float before = target_->moduleHitPoints;
    bool hit = false;
    for (int attempt = 0; attempt < 20 && !hit; ++attempt)
    {
        gun.target = target_;
        gun.Fire();
        hit = gun.isHit;
        target_->RecalculateStats();
        // Checked on each shot and in both directions: the hull drops within the Fire call itself
        // when the shot hits, and does not when it misses.
        EXPECT_EQ(target_->moduleHitPoints < before, gun.isHit);
        // Moves the mark along, so that the next shot is measured only against its own start.
        before = target_->moduleHitPoints;
    }
    EXPECT_TRUE(hit);
    EXPECT_TRUE(gun.arcOn);
    // A raised bubble the line from far away misses: logged, and the arc ends at the aim
    // point instead of stopping the game.
    target_->GetDrawnShip().SetShieldRaised(true);
    float ex = 0.0f;
    float ey = 0.0f;
    // Start and aim point both lie 5000 units to the right of the target, one above and one below
    // it, so the line between them runs well past the bubble.
    gun.aimWorldX = target_->x + 5000.0f;
    gun.aimWorldY = target_->y + 5000.0f;
    gun.GetEndPoint(target_->x + 5000.0f, target_->y - 5000.0f, ex, ey);
    EXPECT_FLOAT_EQ(ex, gun.aimWorldX);
    EXPECT_FLOAT_EQ(ey, gun.aimWorldY);
}

TEST_F(InstantWeaponTest, ConvergingBeamsMeetAheadAndLandAfterEveryTurret)
{
    struct Case
    {
        const char* name;
        const char* items;
        float heading; // the shooter's; the target lies at 90 degrees
        bool converges;
    };
    // Joining needs both the setting and a shooter that faces its target: in the second case the
    // ship points 90 degrees away from it, and in the third the setting is off.
    const Case cases[] = {
        {"beam_converge", "convergence = 1\n", 90.0f, true},
        {"beam_converge_aside", "convergence = 1\n", 0.0f, false},
        {"beam_parallel", "convergence = 0\n", 90.0f, false},
    };
    NoShield(*target_);
    for (const Case& c : cases)
    {
        auto module = std::make_unique<SIM_BeamWeaponModule>(
            MakeType(c.name,
                     std::string("damage = 30\nbeam_duration = 1000\nfiredelay = 100\n") + c.items,
                     "SIM_BeamWeaponModule"),
            &shooter_->GetOrders());
        SIM_BeamWeaponModule& beam = *module;
        shooter_->AddModule(nullptr, std::move(module), true);
        // Two turrets, set before Initialise. Joined, they need 100 ms each and the common beam
        // another 100, hence the 300 below; parallel beams land after a single 100.
        beam.turretOffsets = {{-20.0f, 0.0f}, {20.0f, 0.0f}};
        beam.Initialise();
        shooter_->SetAngle(c.heading);
        // Makes sure there is room: the joining point, half a ship's width out, lies well short of
        // the target.
        ASSERT_GT(Distance(shooter_->x, shooter_->y, target_->x, target_->y),
                  2.0f * shooter_->width);
        beam.target = target_;
        beam.Fire();
        EXPECT_EQ(beam.converging, c.converges) << c.name;
        // Each turret's beam takes its delay in turn before the joined one lands.
        EXPECT_FLOAT_EQ(beam.GetDamageTime(), c.converges ? 300.0f : 100.0f) << c.name;
        if (c.converges)
        {
            // The beams join half a ship's width out from the turrets, towards the target.
            EXPECT_GT(beam.convergeX, shooter_->x) << c.name;
            EXPECT_LT(beam.convergeX, target_->x) << c.name;
            // The ship faces straight along x, so the joining point keeps the ship's y.
            EXPECT_NEAR(beam.convergeY, shooter_->y, 1.0f) << c.name;
        }
        beam.healthRatio = 0.0f; // out of the way of the next case
        beam.beamOn = false;
    }
}

TEST_F(InstantWeaponTest, AShieldThatStopsTheBeamSplashesItAside)
{
    ASSERT_NE(target_->shield, nullptr);
    target_->shield->state = SIM_ShieldState::UP;
    target_->shield->Recalculate();
    // The weak beam's penetration is 1, so the resistance must be higher for the shield to stop
    // it; it is worked out afresh once the shield is up.
    ASSERT_GT(target_->shield->resistance, 1.0f);
    target_->width = 256.0f; // easy to hit
    target_->speed = 0.0f;
    struct Case
    {
        const char* name;
        const char* items;
        bool splashes;
    };
    const Case cases[] = {{"beam_weak", "shield_penetration = 1\n", true},
                          {"beam_strong", "shield_penetration = 1000\n", false}};
    for (const Case& c : cases)
    {
        auto module = std::make_unique<SIM_BeamWeaponModule>(
            MakeType(c.name, std::string("damage = 30\nbeam_duration = 1000\n") + c.items,
                     "SIM_BeamWeaponModule"),
            &shooter_->GetOrders());
        SIM_BeamWeaponModule& beam = *module;
        shooter_->AddModule(nullptr, std::move(module), true);
        beam.Initialise();
        int hits = 0;
        // The loop does not end at the first hit: the splash angle varies, so it is checked for
        // each hit among the 40 shots.
        for (int attempt = 0; attempt < 40; ++attempt)
        {
            beam.target = target_;
            beam.Fire();
            // A miss does not meet the shield, so it says nothing about splashing.
            if (!beam.isHit)
            {
                continue;
            }
            ++hits;
            EXPECT_EQ(beam.stoppedByShield, c.splashes) << c.name;
            if (c.splashes)
            {
                EXPECT_GE(beam.splashAngle, -22.0f) << c.name;
                EXPECT_LE(beam.splashAngle, 22.0f) << c.name;
            }
        }
        // Without one hit the checks above would not have run, and the case would pass for
        // nothing.
        EXPECT_GT(hits, 0) << c.name;
        beam.healthRatio = 0.0f;
        beam.beamOn = false;
    }
}

TEST_F(MissileTest, AnOutsideFleetWithAnUnknownWarheadIsRejected)
{
    SIM_ShipModuleType& type = MakeType("napalm_rack", "damage = 1\nwarhead = NAPALM\n");
    SIM_ShipDesign design;
    // The fleet file below asks for this design by name, so the two names must match.
    design.name = "napalm_boat";
    design.hull = SIM_ShipHull::GetHull("kor_frigate");
    ASSERT_NE(design.hull, nullptr);
    SIM_DesignSlot slot;
    slot.moduleType = &type;
    design.slots.push_back(slot);
    const std::string path = UserRoot() + "/napalm_fleet.txt";
    testsupport::WriteFile(path, "[config]\nfleetname = Napalm\n\n[ship0]\nshipid = 1\n"
                                 "name = Pyre\ndesign = napalm_boat\npos = 300,600\n"
                                 "quantity = 1\nangle = 90\n");
    SIM_DeployedFleet outside;
    // The whole load fails and leaves no ship behind, and the reason goes to the error log.
    EXPECT_FALSE(outside.Load(path, nullptr, false, SIM_OrderSource::OUTSIDE));
    EXPECT_TRUE(outside.Ships().empty());
    EXPECT_NE(testsupport::ReadFile(ErrorLog()).find("Fleet rejected"), std::string::npos);
    // Install data is trusted: the fleet loads (and the battle would stop at the warhead).
    SIM_DeployedFleet install;
    // The same file and the same design: only the order source differs, so it alone decides
    // whether the warhead is checked while loading.
    EXPECT_TRUE(install.Load(path, nullptr, false, SIM_OrderSource::INSTALL));
    EXPECT_EQ(install.Ships().size(), 1u);
}
} // namespace
