/*
 * Drives tractor beams and shield support beams by hand rather than by stepping a battle. Each
 * test places ships at chosen distances, puts a module on one of them with settings written as
 * text, and calls its update or search methods itself, so times follow from the milliseconds
 * passed in. Results are read at both ends of the beam: the state of the module and the marks it
 * leaves on the other ship. Anomalies are set in the shared scenario and put back once the module
 * has taken them in.
 */
#include "SpecialWeaponTestSupport.h"

#include "battle/SIM_LimpetLauncherModule.h"
#include "battle/SIM_Shield.h"
#include "battle/SIM_ShieldModule.h"
#include "battle/SIM_ShieldSupportBeam.h"
#include "battle/SIM_TractorModule.h"
#include "battle/SIM_TractorProjector.h"

namespace
{
constexpr float kTick = 200.0f; // one slow update

class TractorTest : public SpecialWeaponTestBase
{
protected:
    // The numbers give the times the tests expect: 100 power used at 0.05 a millisecond lasts 2000
    // ms, and regaining it at 0.01 takes 10000 ms. fire_interval is the time between searches.
    SIM_TractorModule& Tractor(SIM_Ship& ship, const std::string& name, int projectors = 1)
    {
        return Add<SIM_TractorModule>(
            ship, MakeType(name, "SIM_TractorModule",
                           "range = 500\nmax_range = 500\nfire_interval = 1000\n"
                           "beamweight = 50\nbeampower = 100\npowerusage = 0.05\n"
                           "powerrecharge = 0.01\nprojectors = " +
                               std::to_string(projectors) + "\n"));
    }
};

TEST_F(TractorTest, AHoldLastsTwoSecondsAndTheRechargeTenThenItSearchesEverySecond)
{
    SIM_Ship& holder = Place("fed_cruiser", {"cruiser crew"}, kModuleShipsX, kModuleShipsY, false);
    SIM_Ship& prey =
        Place("fed_cruiser", {"cruiser crew"}, kModuleShipsX + 300.0f, kModuleShipsY, true);
    SIM_TractorModule& tractor = Tractor(holder, "tractor_timing");
    ASSERT_EQ(tractor.projectors.size(), 1u);
    SIM_TractorProjector& beam = *tractor.projectors[0];
    const float freeSpeed = prey.maxSpeed;
    // Ticks at which holds start and end.
    std::vector<int> starts;
    std::vector<int> ends;
    bool holding = false;
    // 160 ticks are 32 seconds. With holds of 10 ticks and gaps of 56, holds start at ticks 6, 72
    // and 138, so the two starts needed below fit with room to spare.
    for (int tick = 1; tick <= 160; ++tick)
    {
        tractor.SlowUpdate(kTick);
        if (beam.IsHolding() != holding)
        {
            holding = beam.IsHolding();
            (holding ? starts : ends).push_back(tick);
        }
        if (holding)
        {
            ASSERT_EQ(beam.target, &prey);
            ASSERT_GT(prey.slowdown, 0.0f);
            ASSERT_LT(prey.maxSpeed, freeSpeed);
        }
        else
        {
            ASSERT_FLOAT_EQ(prey.slowdown, 0.0f);
        }
    }
    ASSERT_GE(starts.size(), 2u);
    ASSERT_GE(ends.size(), 1u);
    // At full power it searches once more than 1000 ms have gathered: the sixth tick.
    EXPECT_EQ(starts[0], 6);
    EXPECT_EQ((ends[0] - starts[0]) * kTick, 2000.0f);
    // 10000 ms back to full power, then the next search a second later.
    EXPECT_EQ((starts[1] - ends[0]) * kTick, 10000.0f + 6 * kTick);
    // If that rhythm holds, the third hold has ended by tick 148 and the loop leaves the prey
    // free, so this asks for its full speed back.
    EXPECT_FLOAT_EQ(prey.maxSpeed, freeSpeed * (1.0f - prey.slowdown));
}

TEST_F(TractorTest, AFighterBeatsACruiserAndAShipHeldElsewhereCountsFourTimes)
{
    SIM_Ship& holder = Place("fed_cruiser", {"cruiser crew"}, kModuleShipsX, kModuleShipsY, false);
    SIM_Ship& cruiser =
        Place("fed_cruiser", {"cruiser crew"}, kModuleShipsX + 200.0f, kModuleShipsY, true);
    SIM_Ship& fighter =
        Place("fed_fighter", {"fighter_engine"}, kModuleShipsX - 200.0f, kModuleShipsY, true);
    SIM_TractorModule& first = Tractor(holder, "tractor_first", 2);
    // The order of the searches matters, as a later one has to reckon with holds already made. The
    // lowest score wins: both ships are 200 away, so the fighter counts 200^2 = 40000 and the
    // cruiser, doubled for its class, 80000.
    first.projectors[0]->SearchForTarget();
    EXPECT_EQ(first.projectors[0]->target, &fighter);
    // Its own module never holds a ship twice: the cruiser is the second projector's.
    first.projectors[1]->SearchForTarget();
    EXPECT_EQ(first.projectors[1]->target, &cruiser);
    EXPECT_EQ(fighter.tractorBeams.size(), 1u);
    EXPECT_TRUE(fighter.IsHeldByTractor(first));
    // Another module: the held fighter at 200 counts 4 x 200^2, a free cruiser at 250
    // 2 x 250^2; the cruiser held by the other module counts 8 x 200^2.
    SIM_Ship& freeCruiser =
        Place("fed_cruiser", {"cruiser crew"}, kModuleShipsX, kModuleShipsY + 250.0f, true);
    SIM_TractorModule& second = Tractor(holder, "tractor_second");
    // 125000 for the free cruiser beats 160000 for the held fighter and 320000 for the held
    // cruiser, although the free one is furthest away.
    second.projectors[0]->SearchForTarget();
    EXPECT_EQ(second.projectors[0]->target, &freeCruiser);
    // A held fighter is a preferred target of weapons.
    first.ReleaseAll();
    EXPECT_TRUE(fighter.tractorBeams.empty());
    EXPECT_FLOAT_EQ(fighter.slowdown, 0.0f);
}

TEST_F(TractorTest, AHolderThatLeavesPlayLetsGo)
{
    SIM_Ship& holder = Place("fed_cruiser", {"cruiser crew"}, kModuleShipsX, kModuleShipsY, false);
    SIM_Ship& prey =
        Place("fed_cruiser", {"cruiser crew"}, kModuleShipsX + 300.0f, kModuleShipsY, true);
    SIM_TractorModule& tractor = Tractor(holder, "tractor_dies");
    tractor.projectors[0]->SearchForTarget();
    ASSERT_EQ(prey.tractorBeams.size(), 1u);
    // No update follows, so the release has to happen within this call on the holder, and the prey
    // must already show it.
    holder.BeginDestruction();
    EXPECT_TRUE(prey.tractorBeams.empty());
    EXPECT_FLOAT_EQ(prey.slowdown, 0.0f);
}

TEST_F(TractorTest, TheInoperableAnomalyStopsRechargeAndHolds)
{
    SIM_Ship& holder = Place("fed_cruiser", {"cruiser crew"}, kModuleShipsX, kModuleShipsY, false);
    Place("fed_cruiser", {"cruiser crew"}, kModuleShipsX + 300.0f, kModuleShipsY, true);
    SIM_TractorModule& tractor = Tractor(holder, "tractor_off");
    SIM_TractorProjector& beam = *tractor.projectors[0];
    // The flag is up only while ApplyAnomalies runs, so the module has to remember it afterwards.
    scenario_->flags[static_cast<int>(SIM_AnomalyFlag::TRACTOR_INOPERABLE)] = true;
    tractor.ApplyAnomalies();
    scenario_->flags[static_cast<int>(SIM_AnomalyFlag::TRACTOR_INOPERABLE)] = false;
    // Below full power, so that recharging would show. At 0.01 a millisecond a tick adds 2, so a
    // working tractor would be full after 45 of the 100 ticks and could then catch the ship 300
    // away.
    beam.power = 10.0f;
    for (int tick = 0; tick < 100; ++tick)
    {
        tractor.SlowUpdate(kTick);
    }
    EXPECT_FALSE(beam.IsHolding());
    EXPECT_FLOAT_EQ(beam.power, 10.0f);
}

TEST_F(TractorTest, TheRangeAnomalyStretchesNeitherTractorsNorLimpets)
{
    SIM_Ship& holder = Place("fed_cruiser", {"cruiser crew"}, kModuleShipsX, kModuleShipsY, false);
    // A reference into the shared scenario, which is why the old value is saved and put back. The
    // modules have to be made in between, since they take the multiplier in during set-up.
    float& multiplier =
        scenario_->multipliers[static_cast<int>(SIM_AnomalyMultiplier::WEAPON_RANGE_MULTIPLIER)];
    const float old = multiplier;
    multiplier = 2.0f;
    SIM_TractorModule& tractor = Tractor(holder, "tractor_far");
    auto& limpets = Add<SIM_LimpetLauncherModule>(
        holder, MakeType("limpets_far", "SIM_LimpetLauncher",
                         "max_range = 700\nfire_interval = 500\nseek_range = 400\n"));
    // The gun is the control: its 700 doubled to 1400 shows that the multiplier was in force while
    // these modules were made.
    auto& gun = Add<SIM_TargetedModule>(holder, MakeType("gun_far", "SIM_BulletWeaponModule",
                                                         "max_range = 700\nfire_interval = 500\n"));
    multiplier = old;
    EXPECT_FLOAT_EQ(tractor.maxRange, 500.0f);
    EXPECT_FLOAT_EQ(tractor.projectors[0]->rangeSq, 500.0f * 500.0f);
    EXPECT_FLOAT_EQ(limpets.maxRange, 700.0f);
    EXPECT_FLOAT_EQ(limpets.maxRangeSq, 700.0f * 700.0f);
    EXPECT_FLOAT_EQ(limpets.limpets[0]->seekRangeSq, 400.0f * 400.0f);
    EXPECT_FLOAT_EQ(gun.maxRange, 1400.0f); // as guns are
}

// ---------------------------------------------------------------- shield support

class ShieldSupportTest : public SpecialWeaponTestBase
{
protected:
    SIM_ShieldSupportBeam& Beam(SIM_Ship& ship, const std::string& name)
    {
        return Add<SIM_ShieldSupportBeam>(
            ship, MakeType(name, "SIM_ShieldSupportBeam",
                           "max_range = 600\nfire_interval = 100\nbeamwidth = 8\n"
                           "pulseduration = 400\nssb_beamrate = 60\nssb_rechargerate = 12\n"
                           "capacitorsize = 300\nmincaptodischarge = 100\n"));
    }
    // A friend with a deflector, in its fleet's list of ships as a set-up puts it there.
    SIM_Ship& Friend(float x, float y)
    {
        SIM_Ship& ship = Place("fed_cruiser", {"cruiser_shield", "cruiser crew"}, x, y, false);
        ship.fleet->ships.push_back(&ship);
        return ship;
    }
    // Gives each shield module the same share of its own maximum. The ship must have a shield, as
    // ship.shield is not checked here.
    static void SetShieldFraction(SIM_Ship& ship, float fraction)
    {
        for (SIM_ShipModule* module : ship.shieldModules)
        {
            auto& shieldModule = static_cast<SIM_ShieldModule&>(*module);
            shieldModule.shieldPoints = shieldModule.maxShieldPoints * fraction;
        }
        // UP even at a fraction of 0, so that an empty shield is refused for its fraction and not
        // for being down.
        ship.shield->state = SIM_ShieldState::UP;
        ship.shield->Recalculate();
        ship.shield->fraction = fraction; // exactly, for the band's edges
    }
    // Retarget, then frames of the fire cycle.
    static void Run(SIM_ShieldSupportBeam& beam, int frames)
    {
        // One long call is enough for the beam to choose a target. Ten frames of 16 ms then make
        // 160 ms: past the 100 ms fire interval but inside the 400 ms pulse, so a beam that has
        // fired is still on when Run returns.
        beam.SlowUpdate(2100.0f);
        for (int i = 0; i < frames; ++i)
        {
            beam.Update(Frame(16.0f));
        }
    }
};

TEST_F(ShieldSupportTest, ItFeedsOnlyShieldsBetweenEmptyAndEightTenths)
{
    struct Case
    {
        float fraction;
        bool supports;
    };
    const Case cases[] = {
        {0.0f, false}, {0.3f, true}, {0.79f, true}, {0.8f, false}, {0.95f, false}};
    float y = kModuleShipsY;
    for (const Case& c : cases)
    {
        SIM_Ship& support = Place("fed_cruiser", {"cruiser crew"}, kModuleShipsX, y, false);
        SIM_Ship& friendShip = Friend(kModuleShipsX + 300.0f, y);
        // Each pair stands 3000 from the last, far outside the beam's range of 600, so friends
        // from earlier rounds can't be chosen.
        y += 3000.0f;
        ASSERT_NE(friendShip.shield, nullptr);
        SetShieldFraction(friendShip, c.fraction);
        SIM_ShieldSupportBeam& beam = Beam(support, "support_band");
        Run(beam, 10);
        EXPECT_EQ(beam.supporting, c.supports) << c.fraction;
        EXPECT_EQ(friendShip.supportedBy == &beam, c.supports) << c.fraction;
        EXPECT_TRUE(friendShip.attackers.empty()) << c.fraction;
    }
}

TEST_F(ShieldSupportTest, ItStopsWhenTheShieldIsFullAndTwoBeamsNeverShareAShip)
{
    SIM_Ship& support = Place("fed_cruiser", {"cruiser crew"}, kModuleShipsX, kModuleShipsY, false);
    SIM_Ship& friendShip = Friend(kModuleShipsX + 300.0f, kModuleShipsY);
    SetShieldFraction(friendShip, 0.5f);
    SIM_ShieldSupportBeam& first = Beam(support, "support_first");
    SIM_ShieldSupportBeam& second = Beam(support, "support_second");
    // The first beam must take the friend before the second looks; with no other friend placed,
    // the second is left without a target.
    Run(first, 10);
    ASSERT_TRUE(first.supporting);
    Run(second, 10);
    EXPECT_FALSE(second.supporting);
    EXPECT_EQ(second.target, nullptr);
    const float before = friendShip.shield->fraction;
    const int flashes = view_.effects.shieldFlashes;
    for (int i = 0; i < 200 && first.supporting; ++i)
    {
        first.Update(Frame(16.0f));
    }
    // 60 points a second against a 260-point deflector half full: full in about 2.2 s.
    EXPECT_FALSE(first.supporting);
    EXPECT_GT(friendShip.shield->fraction, before);
    EXPECT_GE(friendShip.shield->fraction, 1.0f);
    EXPECT_EQ(friendShip.supportedBy, nullptr);
    EXPECT_LT(first.capacitor, 300.0f);
    EXPECT_GT(view_.effects.shieldFlashes, flashes);
    // Idle, the capacitor fills up again.
    const float drained = first.capacitor;
    // The friend is full, so the beam stays idle. 100 frames are 1.6 s, which at 12 a second adds
    // 19.2 points, unless the capacitor reaches its size of 300 first.
    for (int i = 0; i < 100; ++i)
    {
        first.Update(Frame(16.0f));
    }
    EXPECT_NEAR(first.capacitor, std::min(300.0f, drained + 12.0f * 1.6f), 0.01f);
}
} // namespace
