/*
 * Steps missile-jamming beams, a shock beam and smart bombs by hand against missiles launched at a
 * chosen place, and reads the modules' state after each step. The jammer and the bomb choose or go
 * off in SlowUpdate, while Update runs out the time of what has begun, so the order of these calls
 * is part of each case. EcmTest supplies the jammer and the incoming missile, and SmartBombTest
 * derives from it to reuse the missile. Outcomes left to chance are counted over many trials or
 * tried again until one lands.
 */
#include "SpecialWeaponTestSupport.h"

#include "battle/SIM_CamoflageShieldModule.h"
#include "battle/SIM_ECMBeamModule.h"
#include "battle/SIM_ECMShockModule.h"
#include "battle/SIM_Missile.h"
#include "battle/SIM_MissileModule.h"
#include "battle/SIM_SmartBombModule.h"

namespace
{
class EcmTest : public SpecialWeaponTestBase
{
protected:
    SIM_ECMBeamModule& Jammer(SIM_Ship& ship, const std::string& name, const std::string& extra)
    {
        return Add<SIM_ECMBeamModule>(
            ship, MakeType(name, "SIM_ECMBeamModule",
                           "max_range = 400\nfire_interval = 1200\ntracking_speed = 8\n"
                           "beam_width = 4\nbeam_duration = 700\n" +
                               extra));
    }
    // An enemy launcher far away whose missile is put in flight near the ship, at the ship.
    SIM_Missile& IncomingMissile(SIM_Ship& victim, float dx = 200.0f)
    {
        // At 3000 units the launcher stands outside the jammer's 400 and the bomb's 300, so only
        // its missile matters. The last argument picks the side: a victim in the player's fleet
        // gets an enemy launcher.
        SIM_Ship& launcherShip = Place("fed_cruiser", {"cruiser_missile"}, victim.x + 3000.0f,
                                       victim.y, victim.fleet == battle_->GetPlayerFleet());
        auto launchers = ModulesOf<SIM_MissileModule>(launcherShip);
        EXPECT_EQ(launchers.size(), 1u);
        // EXPECT_EQ does not stop the test, so at() is what throws if the ship carries no
        // launcher.
        SIM_Missile& missile = launchers.at(0)->missile;
        // The start point is given apart from the launcher, so the flight begins dx from the
        // victim; a negative dx puts it on the other side.
        missile.Launch(&victim, nullptr, victim.x + dx, victim.y);
        return missile;
    }
};

TEST_F(EcmTest, AJamScramblesOrReturnsAndAQuarterFailButTakeTheWholeDuration)
{
    struct Case
    {
        const char* name;
        const char* payload;
        bool returns;
    };
    // With no payload line a jam scrambles; only RETURNTOSENDER sends the missile back.
    const Case cases[] = {{"jam_scramble", "", false},
                          {"jam_return", "ecmpayload = RETURNTOSENDER\n", true}};
    for (const Case& c : cases)
    {
        SIM_Ship& ship =
            Place("fed_cruiser", {"cruiser crew"}, kModuleShipsX, kModuleShipsY, false);
        SIM_ECMBeamModule& jammer = Jammer(ship, c.name, c.payload);
        SIM_Missile& missile = IncomingMissile(ship);
        SIM_Ship* sender = missile.launcher->ship;
        int failed = 0;
        const int trials = 200;
        for (int t = 0; t < trials; ++t)
        {
            // Each trial needs a fresh flight from the same spot, since the last one left the
            // missile scrambled, turned round or merely jammed.
            missile.Deactivate();
            missile.Launch(&ship, nullptr, ship.x + 200.0f, ship.y);
            jammer.SlowUpdate(200.0f);
            ASSERT_EQ(jammer.jamState, SIM_JamState::JAMMING) << c.name;
            ASSERT_EQ(jammer.jammedMissile, &missile) << c.name;
            int frames = 0;
            // 43 frames make 688 ms, short of the 700, and the 44th makes 704. The cap of 1000
            // keeps a jam that does not end from hanging the test.
            while (jammer.jamState == SIM_JamState::JAMMING && frames < 1000)
            {
                jammer.Update(Frame(16.0f));
                ++frames;
            }
            // 700 ms in 16 ms frames, whatever the outcome.
            ASSERT_EQ(frames, 44) << c.name;
            // The comparison holds both ways: a successful jam must change the missile, and a
            // failed one must leave it alone.
            const bool changed = c.returns ? missile.targetShip == sender : missile.scrambled;
            ASSERT_EQ(changed, jammer.jamSucceeds) << c.name;
            failed += changed ? 0 : 1;
        }
        // A quarter of 200 trials is 50 failures; the limits of 25 and 75 leave wide room for
        // chance.
        EXPECT_GT(failed, trials / 8) << c.name;
        EXPECT_LT(failed, trials * 3 / 8) << c.name;
        missile.Deactivate();
        // The next case places its ship on the same spot, so this one is taken out of play first.
        ship.outOfPlay = true;
    }
}

TEST_F(EcmTest, TheMissileEndingLeavesTheBeamFreeAndACloakHoldsTheJam)
{
    SIM_Ship& ship = Place("fed_cruiser", {"cruiser crew", "cruiser_cloak"}, kModuleShipsX,
                           kModuleShipsY, false);
    ASSERT_NE(ship.cloakModule, nullptr);
    SIM_ECMBeamModule& jammer = Jammer(ship, "jam_cloaked", "");
    SIM_Missile& missile = IncomingMissile(ship);
    jammer.SlowUpdate(200.0f);
    ASSERT_EQ(jammer.jamState, SIM_JamState::JAMMING);
    // Cloaked, the jam stands still; the slow updates of a paused module do not run either.
    ship.cloakModule->cloakState = SIM_CloakState::CLOAKED;
    ship.PauseModulesForCloak();
    EXPECT_FALSE(jammer.active);
    // 1600 ms pass, more than twice the 700 ms jam, so a clock still running would have ended it.
    for (int i = 0; i < 100; ++i)
    {
        jammer.Update(Frame(16.0f));
    }
    EXPECT_FLOAT_EQ(jammer.jamElapsed, 0.0f);
    EXPECT_EQ(jammer.jamState, SIM_JamState::JAMMING);
    ship.cloakModule->cloakState = SIM_CloakState::UNCLOAKED;
    ship.ResumeModulesAfterCloak();
    jammer.Update(Frame(16.0f));
    EXPECT_FLOAT_EQ(jammer.jamElapsed, 16.0f);
    // The flight ends: the beam searches again at once.
    missile.Explode();
    // Explode itself frees the beam, with no update in between. Both ends of the link must go: the
    // beam's pointer to the missile and the missile's list of jammers.
    EXPECT_EQ(jammer.jamState, SIM_JamState::SEARCHING);
    EXPECT_EQ(jammer.jammedMissile, nullptr);
    EXPECT_TRUE(missile.jammers.empty());
}

TEST_F(EcmTest, TheShockNeverChoosesFightersAndJamsTheShipItHits)
{
    SIM_Ship& ship = Place("fed_cruiser", {"cruiser crew"}, kModuleShipsX, kModuleShipsY, false);
    SIM_ECMShockModule& shock = Add<SIM_ECMShockModule>(
        ship, MakeType("shock", "SIM_ECMShockModule",
                       "max_range = 600\noptimum_range = 400\nfire_interval = 1000\n"
                       "tracking_speed = 50\nbeam_duration = 500\nbeamwidth = 6\n"
                       "ecm_strength = 1000\nshock_duration = 4000\n"));
    SIM_Ship& fighter =
        Place("fed_fighter", {"fighter_engine"}, kModuleShipsX + 200.0f, kModuleShipsY, true);
    // The fighter is the only enemy so far, and neither argument may make the module settle for
    // it. Later it is still passed over, although it is nearer than the cruiser, 200 units against
    // 300.
    shock.AcquireTarget(0);
    shock.AcquireTarget(1);
    EXPECT_EQ(shock.target, nullptr);
    SIM_Ship& cruiser =
        Place("fed_cruiser", {"cruiser crew"}, kModuleShipsX + 300.0f, kModuleShipsY, true);
    shock.AcquireTarget(1);
    ASSERT_EQ(shock.target, &cruiser);
    (void)fighter;
    const int shocks = view_.effects.ecmShocks;
    int tries = 0;
    // A shot can fail to shock, so it is fired until one does, 50 times at most. The effect count
    // rises by one in total, which shows that failed shots draw no shock.
    while (!cruiser.ecmShocked && tries++ < 50)
    {
        shock.Fire();
        EXPECT_TRUE(shock.shockFiring);
    }
    EXPECT_TRUE(cruiser.ecmShocked);
    EXPECT_FLOAT_EQ(cruiser.ecmShockTime, 4000.0f);
    EXPECT_EQ(view_.effects.ecmShocks, shocks + 1);
    // No hit or miss of its own is booked.
    EXPECT_EQ(Count(shock, SIM_ModuleStats::HIT), 0);
    EXPECT_EQ(Count(shock, SIM_ModuleStats::MISSED), 0);
    // 640 ms, past the beam's 500.
    for (int i = 0; i < 40; ++i)
    {
        shock.Update(Frame(16.0f));
    }
    EXPECT_FALSE(shock.shockFiring);
}

// ---------------------------------------------------------------- smart bomb

class SmartBombTest : public EcmTest
{
protected:
    SIM_SmartBombModule& Bomb(SIM_Ship& ship, const std::string& name, float chance)
    {
        // The chance is a fraction despite its key: 1.0 takes each missile in range and 0.0 takes
        // none.
        return Add<SIM_SmartBombModule>(
            ship, MakeType(name, "SIM_SmartBombModule",
                           "max_range = 300\nfire_interval = 1000\nsb_trigger_percentage = " +
                               std::to_string(chance) + "\n"));
    }
};

TEST_F(SmartBombTest, ThreeMissilesTriggerItTwoDoNotAndItsSiblingsStartAgain)
{
    SIM_Ship& ship = Place("fed_cruiser", {"cruiser crew"}, kModuleShipsX, kModuleShipsY, false);
    SIM_SmartBombModule& bomb = Bomb(ship, "bomb_main", 1.0f);
    SIM_SmartBombModule& sibling = Bomb(ship, "bomb_sibling", 1.0f);
    SIM_Missile& first = IncomingMissile(ship, 100.0f);
    SIM_Missile& second = IncomingMissile(ship, -100.0f);
    // One of the ship's own side's missiles in range counts for nothing...
    SIM_Ship& enemy =
        Place("fed_cruiser", {"cruiser crew"}, kModuleShipsX + 8000.0f, kModuleShipsY, true);
    SIM_Ship& friendLauncher =
        Place("fed_cruiser", {"cruiser_missile"}, kModuleShipsX - 5000.0f, kModuleShipsY, false);
    SIM_Missile& own = ModulesOf<SIM_MissileModule>(friendLauncher).at(0)->missile;
    own.Launch(&enemy, nullptr, kModuleShipsX, kModuleShipsY + 150.0f);
    // The sibling gets no update in this test, so only the other bomb going off can bring its 700
    // down to 0.
    sibling.bombCharge = 700.0f;
    // 4000 ms is four times the charge needed, so only the count of enemy missiles, two, holds the
    // bomb back.
    for (int i = 0; i < 20; ++i)
    {
        bomb.SlowUpdate(200.0f);
    }
    EXPECT_FALSE(bomb.detonating);
    EXPECT_EQ(view_.effects.smartBombs, 0);
    EXPECT_GT(bomb.bombCharge, 1000.0f);
    // ...a third enemy one sets it off at the next slow update.
    SIM_Missile& third = IncomingMissile(ship, 250.0f);
    bomb.SlowUpdate(200.0f);
    ASSERT_TRUE(bomb.detonating);
    EXPECT_EQ(view_.effects.smartBombs, 1);
    EXPECT_FLOAT_EQ(view_.effects.smartBombRadius, 300.0f);
    EXPECT_FLOAT_EQ(bomb.bombCharge, 0.0f);
    EXPECT_FLOAT_EQ(sibling.bombCharge, 0.0f);
    // Every missile in range goes within 300 ms, the own side's too.
    EXPECT_EQ(bomb.pendingKills.size(), 4u);
    // 20 frames make 320 ms, just past the 300 in which the kills fall.
    for (int i = 0; i < 20; ++i)
    {
        bomb.Update(Frame(16.0f));
    }
    EXPECT_FALSE(bomb.detonating);
    for (SIM_Missile* missile : {&first, &second, &third, &own})
    {
        EXPECT_FALSE(missile->active);
    }
}

TEST_F(SmartBombTest, ItWaitsForItsChargeAndKillsByItsChance)
{
    SIM_Ship& ship = Place("fed_cruiser", {"cruiser crew"}, kModuleShipsX, kModuleShipsY, false);
    // With a chance of 0 the bomb still goes off but marks no missile, so the next Update has
    // nothing to wait for and ends the detonation.
    SIM_SmartBombModule& bomb = Bomb(ship, "bomb_chance", 0.0f);
    IncomingMissile(ship, 100.0f);
    IncomingMissile(ship, 120.0f);
    IncomingMissile(ship, 140.0f);
    // 1000 ms of charge: the fifth slow update of 200 ms is not above it, the sixth is.
    for (int i = 0; i < 5; ++i)
    {
        bomb.SlowUpdate(200.0f);
    }
    EXPECT_FALSE(bomb.detonating);
    bomb.SlowUpdate(200.0f);
    EXPECT_TRUE(bomb.detonating);
    EXPECT_TRUE(bomb.pendingKills.empty());
    bomb.Update(Frame(16.0f));
    EXPECT_FALSE(bomb.detonating);
}
} // namespace
