#include <gtest/gtest.h>

#include <string>

#include "BattleScreenFixture.h"
#include "battle/SIM_BattleFrame.h"
#include "battle/SIM_Missile.h"
#include "battle/SIM_MissileModule.h"
#include "render/GUI_AsteroidField.h"
#include "render/GUI_BattleScenery.h"
#include "render/GUI_DebrisPool.h"
#include "render/GUI_EscapePod.h"
#include "render/GUI_ExplosionPlume.h"
#include "render/GUI_Hulk.h"
#include "render/GUI_MissileRenderer.h"
#include "render/GUI_ParticleConfig.h"
#include "render/GUI_ParticleEmmiter.h"
#include "render/GUI_ParticleEmmiterGroup.h"
#include "render/GUI_Starfield.h"

// A dying cruiser and flying missiles drawn by the battle screen on the headless device. Set
// VELTRANE_SHOT to a file name prefix to keep the frames as PPM pictures.
class WreckageDrawTest : public BattleScreenFixture
{
protected:
    void SetUp() override
    {
        BattleScreenFixture::SetUp();
        // Configurations loaded by an earlier test hold texture handles that test's teardown
        // deleted: load them afresh, with nothing left that points at the old ones.
        GUI_ParticleEmmiterGroup::DeleteAll();
        DeleteParticleEffects();
        DeleteParticleConfigs();
    }
    void TearDown() override
    {
        LeaveBattleScreen();
        GUI_ParticleEmmiterGroup::DeleteAll();
        BattleScreenFixture::TearDown();
    }
    void Show(SIM_Battle& battle)
    {
        BattleScreenFixture::Show(battle, screen_);
        ForgetTransition();
    }

    GUI_BattleGUI screen_;
};

TEST_F(WreckageDrawTest, ADyingCruiserLeavesDebrisPlumesPodsAndHulks)
{
    SIM_Battle& battle = SetUpSkirmish(true);
    Show(battle);
    RenderFrames(2);
    EXPECT_FALSE(GetAsteroidField().Asteroids().empty()) << "the convoy scenario has a belt";
    EXPECT_TRUE(GetStarfield().IsBuilt());
    SIM_Ship* cruiser = FirstOfClass(battle.GetEnemyFleet(), SIM_ShipClass::CRUISER);
    ASSERT_NE(cruiser, nullptr);
    // Zoomed in, where the small plumes and debris show.
    GUI_Map& map = GetBattleMap();
    map.zoom = map.targetZoom = 2.0f;
    map.CentreOn(cruiser->x, cruiser->y);
    map.UpdateViewRect();
    cruiser->BeginDestruction();
    bool plumesSeen = false;
    bool podsSeen = false;
    bool debrisSeen = false;
    for (int i = 0; i < 400 && GUI_Hulk::AllHulks().empty(); ++i)
    {
        RenderFrames(1);
        plumesSeen = plumesSeen || !GUI_ExplosionPlume::AllPlumes().empty();
        podsSeen = podsSeen || !GUI_EscapePod::AllPods().empty();
        debrisSeen = debrisSeen || GetDebrisPools()[0].LiveCount() > 0;
        if (i == 120)
        {
            KeepPicture("_dying.ppm");
        }
    }
    EXPECT_TRUE(podsSeen) << "the crew leaves during the destruction steps";
    EXPECT_TRUE(debrisSeen);
    ASSERT_FALSE(GUI_Hulk::AllHulks().empty()) << "the break-up leaves hulks";
    RenderFrames(40);
    plumesSeen = plumesSeen || !GUI_ExplosionPlume::AllPlumes().empty();
    EXPECT_TRUE(plumesSeen);
    KeepPicture("_wreck.ppm");
    RenderFrames(60);
    KeepPicture("_after.ppm");
    // Leaving the screen drops the wreckage of this battle.
    LeaveBattleScreen();
    EXPECT_TRUE(GUI_Hulk::AllHulks().empty());
    EXPECT_TRUE(GUI_EscapePod::AllPods().empty());
    EXPECT_EQ(GetDebrisPools()[0].LiveCount(), 0);
}

TEST_F(WreckageDrawTest, MissilesInFlightAreDrawnWithTheirTrails)
{
    SIM_Battle& battle = SetUpSkirmish(true);
    Show(battle);
    RenderFrames(2);
    ASSERT_FALSE(battle.MissileModules().empty()) << "the starter fleets carry launchers";
    SIM_Ship* target = FirstOfClass(battle.GetEnemyFleet(), SIM_ShipClass::CRUISER);
    ASSERT_NE(target, nullptr);
    // Every launcher fires at the cruiser from 600 units to its left.
    int launched = 0;
    for (SIM_MissileModule* launcher : battle.MissileModules())
    {
        if (launcher->missile.IsReady() && launcher->ship != target)
        {
            launcher->missile.Launch(target, nullptr, target->x - 600.0f,
                                     target->y - 100.0f + 20.0f * static_cast<float>(launched));
            ++launched;
        }
    }
    ASSERT_GT(launched, 0);
    GetBattleMap().CentreOn(target->x - 400.0f, target->y);
    int mostBodies = 0;
    int mostPuffs = 0;
    for (int i = 0; i < 60; ++i)
    {
        RenderFrames(1);
        mostBodies = std::max(mostBodies, GetMissileRenderer().LastBodyCount());
        mostPuffs = std::max(mostPuffs, GetMissileRenderer().LastPuffCount());
    }
    KeepPicture("_missiles.ppm");
    EXPECT_GT(mostBodies, 0);
    EXPECT_GT(mostPuffs, 0) << "the starter cruisers' missiles trail smoke";
}

// A missile that bursts in flight (shot down, out of fuel, its target gone) leaves the small
// blast of smoke, flames and sparks where it burst; one whose scrambled wandering runs out
// just ends, and the drawing of its ended flight adds nothing.
TEST_F(WreckageDrawTest, OnlyAMissileThatBurstsLeavesASmallBlast)
{
    SIM_Battle& battle = SetUpSkirmish(true);
    Show(battle);
    RenderFrames(2);
    SIM_Ship* target = FirstOfClass(battle.GetEnemyFleet(), SIM_ShipClass::CRUISER);
    ASSERT_NE(target, nullptr);
    SIM_Missile* missile = nullptr;
    for (SIM_MissileModule* launcher : battle.MissileModules())
    {
        if (missile == nullptr && launcher->missile.IsReady() && launcher->ship != target &&
            !launcher->missile.drawnWithLauncher)
        {
            missile = &launcher->missile;
        }
    }
    ASSERT_NE(missile, nullptr) << "the starter fleets carry launchers";
    GUI_Map& map = GetBattleMap();
    map.CentreOn(target->x - 300.0f, target->y);
    map.UpdateViewRect();
    SIM_BattleFrame frame;
    frame = frame.Next(16.0f, 1.0f);
    GUI_MissileRenderer& renderer = GetMissileRenderer();
    const auto launch = [&]
    {
        missile->Launch(target, nullptr, target->x - 300.0f, target->y);
        renderer.RenderMissiles(battle); // seen in flight
    };

    launch();
    const int before = CountActiveParticleEffects();
    missile->Scramble();
    missile->scrambledTimer = 2000.0f;
    missile->Update(frame);
    ASSERT_FALSE(missile->active) << "its wandering time ran out";
    renderer.RenderMissiles(battle);
    EXPECT_EQ(CountActiveParticleEffects(), before);

    launch();
    missile->Explode();
    ASSERT_FALSE(missile->active);
    renderer.RenderMissiles(battle);
    EXPECT_EQ(CountActiveParticleEffects(), before + 3) << "smoke, flames and sparks";
}
