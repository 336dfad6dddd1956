/*
 * Drives the terrain items, nebula lightning, asteroid field, post-processor and distortion
 * manager through their public calls and compares the numbers they leave in their fields. Most of
 * the state is global: the map, effect clock, random source, terrain lists, asteroid field and
 * distortion manager are reached through static calls or getters, so the fixture sets them up
 * before a test and empties them afterwards. A typical test sets the camera, creates its objects,
 * steps them by hand with Place, Update or Render, and reads the result. The camera has to be set
 * before anything is placed or projected, because screen positions are worked out from it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "data/SIM_Scenario.h"
#include "engine/ErrorFunctions.h"
#include "engine/ScreenSize.h"
#include "render/GUI_AsteroidField.h"
#include "render/GUI_DistortionManager.h"
#include "render/GUI_EffectClock.h"
#include "render/GUI_EffectRandom.h"
#include "render/GUI_Map.h"
#include "render/GUI_NebulaLightning.h"
#include "render/GUI_ParticleEmmiter.h"
#include "render/GUI_PostProcessor.h"
#include "render/GUI_ShieldRipple.h"
#include "render/GUI_TerrainItem.h"

// Terrain items, nebula lightning, the asteroids' hit test and the post-processor's plan,
// without a device, over a camera at zoom 1 on the top-left 1024 x 768 of a 4000 x 3000 map.
class SceneryTest : public testsupport::HomeFixture
{
protected:
    // The base fixture is set up first and torn down last, so the settings here are laid over its
    // state. The fixed seed makes each test's random draws repeatable, and the 12 ms frame time is
    // what the ring test counts its frames by.
    void SetUp() override
    {
        HomeFixture::SetUp();
        ScreenSize() = {1024, 768};
        SetCamera(1.0f, 0.0f, 0.0f);
        GetBattleMap().mapWidth = 4000.0f;
        GetBattleMap().mapHeight = 3000.0f;
        GetBattleMap().cameraSpeed = 0.0f;
        GetEffectClock() = GUI_EffectClock{};
        GetEffectClock().frameTime = 12.0f;
        GetEffectRandom().Seed(7);
        GetDistortionManager().Reset(true, 1.0f);
    }
    // These objects are global and would outlive the test, so items, rocks, rings and effects left
    // here would show up in the next test's lists and counts.
    void TearDown() override
    {
        GUI_TerrainItem::DeleteAll();
        GetAsteroidField().Clear();
        GetDistortionManager().Reset(false, 0.0f);
        DeleteParticleEffects();
        GetEffectClock() = GUI_EffectClock{};
        HomeFixture::TearDown();
    }
    // Sets all four view edges together, since they must agree with the zoom and the 1024 x 768
    // screen. At zoom 2 from (200, 392) the view spans 512 x 384 units and ends at (712, 776),
    // which puts its centre at (456, 584).
    static void SetCamera(float zoom, float left, float top)
    {
        GUI_Map& map = GetBattleMap();
        map.zoom = zoom;
        map.viewLeft = left;
        map.viewTop = top;
        map.viewRight = left + 1024.0f / zoom;
        map.viewBottom = top + 768.0f / zoom;
    }
    // Copies only the planned operations, as plain numbers, so that a plan can be compared with a
    // literal list. Slots past OpCount are left out and need a check of their own.
    static std::vector<int> Codes(const GUI_PostProcessor& post)
    {
        std::vector<int> codes;
        for (int i = 0; i < post.OpCount(); ++i)
        {
            codes.push_back(static_cast<int>(post.Ops()[static_cast<std::size_t>(i)]));
        }
        return codes;
    }
};

TEST_F(SceneryTest, TerrainRowsAreReadInOrderAndFiledByDepth)
{
    // The row's fields are x, y, depth, texture, angle, left u, top v, right u, bottom v, width,
    // height, always drawn and on backdrop.
    const GUI_TerrainItem& planet =
        GUI_TerrainItem::Add("900,280,0.5,terrain_planet.dds,15,0.25,0,0.75,0.5,256,128,1,1");
    EXPECT_FLOAT_EQ(planet.worldX, 900.0f);
    EXPECT_FLOAT_EQ(planet.worldY, 280.0f);
    EXPECT_FLOAT_EQ(planet.depth, 0.5f);
    EXPECT_EQ(planet.textureName, "terrain_planet.dds");
    EXPECT_FLOAT_EQ(planet.sprite.angle, 15.0f);
    EXPECT_FLOAT_EQ(planet.width, 256.0f);
    EXPECT_FLOAT_EQ(planet.height, 128.0f);
    EXPECT_TRUE(planet.alwaysDrawn);
    EXPECT_TRUE(planet.onBackdrop);
    // Corners 0 to 3: (left, top), (right, top), (left, bottom), (right, bottom).
    EXPECT_FLOAT_EQ(planet.sprite.vertices[0].u, 0.25f);
    EXPECT_FLOAT_EQ(planet.sprite.vertices[1].u, 0.75f);
    EXPECT_FLOAT_EQ(planet.sprite.vertices[2].v, 0.5f);
    EXPECT_FLOAT_EQ(planet.sprite.vertices[3].v, 0.5f);
    EXPECT_EQ(planet.sprite.vertices[0].color, 0xFFFFFFFFu);

    // A short row: the rest reads as 0 and an empty name, and the item is simply invisible.
    const GUI_TerrainItem& stub = GUI_TerrainItem::Add("10,20");
    EXPECT_FLOAT_EQ(stub.depth, 0.0f);
    EXPECT_EQ(stub.textureName, "");
    EXPECT_FLOAT_EQ(stub.width, 0.0f);
    EXPECT_FALSE(stub.alwaysDrawn);

    // Exactly 1 lies behind the ships; just above it in front of them.
    GUI_TerrainItem::Add("0,0,1,a.dds");
    GUI_TerrainItem::Add("0,0,1.0001,b.dds");
    GUI_TerrainItem::Add("0,0,2,c.dds");
    // The back list holds the planet at 0.5, the short row at 0 and a.dds at exactly 1. The front
    // list holds the items at 1.0001 and 2.
    ASSERT_EQ(GUI_TerrainItem::BackList().size(), 3u);
    ASSERT_EQ(GUI_TerrainItem::FrontList().size(), 2u);
    EXPECT_EQ(GUI_TerrainItem::BackList()[2]->textureName, "a.dds");
    EXPECT_EQ(GUI_TerrainItem::FrontList()[0]->textureName, "b.dds");
    EXPECT_EQ(GUI_TerrainItem::FrontList()[1]->textureName, "c.dds");
    GUI_TerrainItem::DeleteAll();
    EXPECT_TRUE(GUI_TerrainItem::BackList().empty());
    EXPECT_TRUE(GUI_TerrainItem::FrontList().empty());
}

TEST_F(SceneryTest, TerrainFollowsTheWorldByDepthOrTheBackdropWindow)
{
    // The camera centre is (456, 584) at zoom 2 (view from 200, 392).
    SetCamera(2.0f, 200.0f, 392.0f);
    GUI_TerrainItem& near = GUI_TerrainItem::Add("556,634,1.5,x.dds,0,0,0,1,1,100,50,0,0");
    EXPECT_TRUE(near.Place());
    // 512 - (456 - 556) x 1.5 x 2 and 384 - (584 - 634) x 1.5 x 2.
    EXPECT_FLOAT_EQ(near.screenX, 812.0f);
    EXPECT_FLOAT_EQ(near.screenY, 534.0f);
    // Size follows the zoom alone: 100 x 50 becomes 200 x 100 at zoom 2. The depth of 1.5 shifts
    // the item's position but does not enlarge it.
    EXPECT_FLOAT_EQ(near.sprite.width, 200.0f);
    EXPECT_FLOAT_EQ(near.sprite.height, 100.0f);

    // Far off screen: not drawn, unless always drawn.
    GUI_TerrainItem& far = GUI_TerrainItem::Add("3900,2900,1,x.dds,0,0,0,1,1,10,10,0,0");
    // At depth 1 and zoom 2 the item lands at 512 + (3900 - 456) x 2 = 7400 across and 384 + (2900
    // - 584) x 2 = 5016 down, well outside the screen.
    EXPECT_FALSE(far.Place());
    GUI_TerrainItem& pinned = GUI_TerrainItem::Add("3900,2900,1,x.dds,0,0,0,1,1,10,10,1,0");
    EXPECT_TRUE(pinned.Place());

    // On the backdrop: pixels of the 1024 picture through the texture window, unscaled.
    GUI_Map& map = GetBattleMap();
    map.backdropLeftU = 0.25f;
    map.backdropRightU = 0.75f;
    map.backdropTopV = 0.125f;
    map.backdropBottomV = 0.625f;
    GUI_TerrainItem& painted = GUI_TerrainItem::Add("512,256,0.5,x.dds,0,0,0,1,1,64,32,0,1");
    EXPECT_TRUE(painted.Place());
    // Both coordinates are divided by 1024, so x 512 gives u 0.5 and y 256 gives v 0.25. The
    // window shows half the picture each way, which puts the item at 0.25 x 1024 / 0.5 = 512
    // across and 0.125 x 768 / 0.5 = 192 down.
    EXPECT_FLOAT_EQ(painted.screenX, (0.5f - 0.25f) / (0.5f / 1024.0f));
    EXPECT_FLOAT_EQ(painted.screenY, (0.25f - 0.125f) / (0.5f / 768.0f));
    EXPECT_FLOAT_EQ(painted.sprite.width, 64.0f);
    EXPECT_FLOAT_EQ(painted.sprite.height, 32.0f);
}

TEST_F(SceneryTest, ABattleRebuildsTheTerrainFromItsScenario)
{
    SIM_Scenario scenario;
    scenario.terrain = {"0,0,0.5,a.dds", "0,0,2,b.dds"};
    // At depth 1 this leftover would sit in the back list, so the count of one and the name a.dds
    // below show that a rebuild drops the old items first.
    GUI_TerrainItem::Add("0,0,1,old.dds");
    GUI_TerrainItem::CreateFromScenario(&scenario);
    ASSERT_EQ(GUI_TerrainItem::BackList().size(), 1u);
    ASSERT_EQ(GUI_TerrainItem::FrontList().size(), 1u);
    EXPECT_EQ(GUI_TerrainItem::BackList()[0]->textureName, "a.dds");
    // No scenario: reported, and no items.
    GUI_TerrainItem::CreateFromScenario(nullptr);
    EXPECT_NE(GetLastAssertionText().find("GUI_TerrainItem"), std::string::npos);
    EXPECT_TRUE(GUI_TerrainItem::BackList().empty());
    EXPECT_TRUE(GUI_TerrainItem::FrontList().empty());
}

TEST_F(SceneryTest, LightningStormsAreAShortFlashAndOneToFiveLongerOnes)
{
    GUI_NebulaLightning lightning;
    // The durations and flash counts are random, so the ranges are tried over twenty seeds. One
    // object serves them all, which means Init has to clear what the previous storm left.
    for (std::uint32_t seed = 1; seed <= 20; ++seed)
    {
        GetEffectRandom().Seed(seed);
        lightning.Init(4000.0f, 0.6f);
        // The wait is drawn between half the interval and the whole of it, here 2000 to 4000 ms.
        EXPECT_GE(lightning.wait, 2000.0f);
        EXPECT_LE(lightning.wait, 4000.0f);
        float idle = 0.0f;
        while (!lightning.storm)
        {
            // Checked before the step, so the storm may start in the very step that carries the
            // idle time past the wait. It also ends the loop if no storm ever comes.
            ASSERT_LE(idle, lightning.wait) << "the storm comes once the wait has passed";
            lightning.Update(10.0f);
            idle += 10.0f;
            // This holds for the step that starts the storm too: light appears only from the next
            // step on.
            EXPECT_EQ(lightning.intensity, 0.0f);
        }
        EXPECT_GE(lightning.flashDuration, 30.0f);
        EXPECT_LE(lightning.flashDuration, 70.0f);
        EXPECT_GE(lightning.extraFlashes, 1);
        EXPECT_LE(lightning.extraFlashes, 5);
        // Each flash a half sine; count the flashes until the storm ends.
        int flashes = 1;
        float peak = 0.0f;
        for (int frame = 0; lightning.storm; ++frame)
        {
            ASSERT_LT(frame, 1000);
            // Read before the step, since a new flash can be recognised only by the index changing
            // across it.
            const int index = lightning.flashIndex;
            lightning.Update(5.0f);
            if (lightning.storm && lightning.flashIndex != index)
            {
                ++flashes;
                EXPECT_GE(lightning.flashDuration, 100.0f);
                EXPECT_LE(lightning.flashDuration, 200.0f);
            }
            else if (lightning.storm && lightning.flashTime <= lightning.flashDuration)
            {
                // A 50 ms flash is brightest at 25 ms, where the sine of half pi is 1. At the very
                // end rounding can push the sine just below zero, hence the clamp.
                const float expected =
                    std::sin(3.14159265f * lightning.flashTime / lightning.flashDuration);
                EXPECT_NEAR(lightning.intensity, std::max(0.0f, expected), 1e-4f);
            }
            peak = std::max(peak, lightning.intensity);
        }
        EXPECT_EQ(flashes, 1 + lightning.extraFlashes) << "seed " << seed;
        // The longer flashes last at least 100 ms and are sampled every 5 ms, so some sample falls
        // within 2.5 ms of the middle, where the sine is still above 0.99.
        EXPECT_GT(peak, 0.9f);
        EXPECT_EQ(lightning.intensity, 0.0f);
        EXPECT_EQ(lightning.idleTime, 0.0f);
    }
}

TEST_F(SceneryTest, LightningHoldsWhilePausedAndStaysDarkWithoutStrength)
{
    GUI_NebulaLightning lightning;
    // Interval 0: the storm starts on the first frame in which battle time passes.
    lightning.Init(0.0f, 1.0f);
    lightning.Update(0.0f);
    EXPECT_FALSE(lightning.storm);
    lightning.Update(1.0f);
    EXPECT_TRUE(lightning.storm);
    // The first flash lasts 30 ms or more, so this step ends inside it, with the light on.
    lightning.Update(10.0f);
    const float lit = lightning.intensity;
    EXPECT_GT(lit, 0.0f);
    for (int i = 0; i < 50; ++i)
    {
        lightning.Update(0.0f);
    }
    EXPECT_EQ(lightning.intensity, lit);
    EXPECT_TRUE(lightning.storm);

    // Called in the middle of a storm, so Init must end it. With interval 0 the first step would
    // start another, and only the zero strength prevents that.
    lightning.Init(0.0f, 0.0f);
    for (int i = 0; i < 100; ++i)
    {
        lightning.Update(50.0f);
    }
    EXPECT_FALSE(lightning.storm);
    EXPECT_EQ(lightning.intensity, 0.0f);
}

TEST_F(SceneryTest, NearRocksAreHitCloseToTheirDrawnMiddleOnly)
{
    struct Case
    {
        float zoom;
        float size;
        float offset; // pixels right of the drawn centre
        bool hit;
    };
    // The hit distance for size 40 grows from 10 to 40 pixels when the zoom doubles, so it rises
    // fourfold. The limit itself already counts as a miss.
    const Case cases[] = {
        {1.0f, 8.0f, 0.0f, false}, // 8 and below are never hit
        {1.0f, 8.1f, 0.0f, true},   {1.0f, 40.0f, 9.9f, true},   {1.0f, 40.0f, 10.0f, false},
        {2.0f, 40.0f, 39.9f, true}, {2.0f, 40.0f, 40.0f, false},
    };
    for (const Case& c : cases)
    {
        GUI_AsteroidField& field = GetAsteroidField();
        // Creating the field again replaces the rocks of the previous case. The foreground rock
        // comes last, which is why back() is taken and then checked not to be background.
        field.Create(1, 0.5f, 0.5f, 4000.0f, 3000.0f);
        SetCamera(c.zoom, 0.0f, 0.0f);
        auto& rock = const_cast<GUI_AsteroidField::Asteroid&>(field.Asteroids().back());
        ASSERT_FALSE(rock.background);
        rock.worldX = 300.0f;
        rock.worldY = 200.0f;
        rock.size = c.size;
        rock.cullRadius = 1.5f * c.size;
        // The sprite's width is in screen pixels, so it has to be set again for each zoom, unlike
        // size, which is in world units.
        rock.sprite.width = rock.size * c.zoom;
        // Project works out screenX and screenY from the world position and the camera, so it must
        // come after both are set. The hit test is aimed at its result.
        rock.Project();
        EXPECT_EQ(field.HitTest(rock.screenX + c.offset, rock.screenY), c.hit)
            << "zoom " << c.zoom << " size " << c.size << " offset " << c.offset;
    }
    GetAsteroidField().Clear();
    EXPECT_FALSE(GetAsteroidField().HitTest(0.0f, 0.0f));
}

TEST_F(SceneryTest, BlastsPushRocksOnlyWithSpareTime)
{
    GUI_AsteroidField& field = GetAsteroidField();
    field.Create(9, 0.1f, 0.1f, 4000.0f, 3000.0f);
    // Starting at the size stands for "none found", and the assertion below stops the test before
    // that value could be used as an index.
    std::size_t pushable = field.Asteroids().size();
    for (std::size_t i = 0; i < field.Asteroids().size(); ++i)
    {
        if (field.Asteroids()[i].hasDrift)
        {
            pushable = i;
            break;
        }
    }
    ASSERT_LT(pushable, field.Asteroids().size());
    // The reference stays bound to the rock inside the field, so it shows what ApplyBlast changes,
    // as long as the field is not created again.
    const auto& rock = field.Asteroids()[pushable];
    // A blast right beside it, in a frame short of spare time: the rock stays still.
    GetEffectClock().spareTime = 0.04f;
    field.ApplyBlast(1.0f, rock.worldX + 10.0f, rock.worldY);
    EXPECT_FALSE(rock.driftActive);
    // The minimum is inclusive: 0.05 is enough where 0.04 was not. The blast lies 10 units to the
    // right, so the push must give a negative x velocity.
    GetEffectClock().spareTime = 0.05f;
    field.ApplyBlast(1.0f, rock.worldX + 10.0f, rock.worldY);
    EXPECT_TRUE(rock.driftActive);
    EXPECT_LT(rock.drift.velocityX, 0.0f) << "pushed away from the blast";
}

TEST_F(SceneryTest, ThePostProcessorPlansItsPassesInOrder)
{
    struct Case
    {
        bool scenario;
        bool distortion;
        bool blur;
        std::vector<int> ops;
    };
    // All eight combinations. Code 4 belongs to the scenario effect, 9 to distortion, 6 to blur,
    // and 7 stands in when none is wanted. They run in that order, and the last one always follows
    // 5. With two effects the first sits between 1 and 3, as in 2, 1, 4, 3, 5, 9; with three, the
    // middle one follows 0 and a second 2.
    const Case cases[] = {
        {false, false, false, {2, 5, 7}},        {true, true, true, {2, 1, 4, 3, 0, 9, 2, 5, 6}},
        {false, false, true, {2, 5, 6}},         {true, false, false, {2, 5, 4}},
        {false, true, false, {2, 5, 9}},         {true, true, false, {2, 1, 4, 3, 5, 9}},
        {false, true, true, {2, 1, 9, 3, 5, 6}}, {true, false, true, {2, 1, 4, 3, 5, 6}},
    };
    GUI_PostProcessor post;
    for (const Case& c : cases)
    {
        post.BuildOpList(c.scenario, c.distortion, c.blur);
        EXPECT_EQ(Codes(post), c.ops) << c.scenario << c.distortion << c.blur;
        // The same object plans every case, and the nine-step plan is followed by one of three
        // steps, so leftovers in the unused slots would show here.
        for (int i = post.OpCount(); i < GUI_PostProcessor::kMaxOps; ++i)
        {
            EXPECT_EQ(post.Ops()[static_cast<std::size_t>(i)], GUI_PostProcessor::Op::Nothing);
        }
    }
}

TEST_F(SceneryTest, MotionBlurNeedsAMovingFreeCameraAndTheOption)
{
    struct Case
    {
        float cameraSpeed;
        bool paused;
        bool option;
        bool following;
        bool blur;
    };
    // The first row meets every condition for blur. Each later row breaks just one: camera at
    // rest, paused, option off, following a ship.
    const Case cases[] = {
        {0.4f, false, true, false, true}, {0.0f, false, true, false, false},
        {0.4f, true, true, false, false}, {0.4f, false, false, false, false},
        {0.4f, false, true, true, false},
    };
    GUI_PostProcessor post;
    for (const Case& c : cases)
    {
        // The camera speed is taken from the map, while the other three conditions are handed over
        // in the passes.
        GetBattleMap().cameraSpeed = c.cameraSpeed;
        GUI_PostProcessor::Passes passes;
        passes.paused = c.paused;
        passes.motionBlurOption = c.option;
        passes.followingShip = c.following;
        post.BuildOpList(passes);
        EXPECT_EQ(post.MotionBlurWanted(), c.blur);
        const std::vector<int> expected =
            c.blur ? std::vector<int>{2, 5, 6} : std::vector<int>{2, 5, 7};
        EXPECT_EQ(Codes(post), expected);
    }
    // A scenario effect record that holds no effect (missing or unknown file) adds no pass.
    GShaderEffect none;
    GUI_PostProcessor::Passes passes;
    // The pointer is not null, so this shows that the record's contents are looked at as well.
    passes.scenario = &none;
    post.BuildOpList(passes);
    EXPECT_FALSE(post.ScenarioWanted());
}

TEST_F(SceneryTest, DistortionIsWantedOnlyWhileTheManagerHoldsRings)
{
    GUI_PostProcessor post;
    GUI_DistortionManager& manager = GetDistortionManager();
    manager.Reset(true, 0.0f); // the distortion option off
    manager.AddRipple(10.0f, 100.0f, 120.0f, 1.0f, 300.0f, 300.0f);
    post.BuildOpList(GUI_PostProcessor::Passes{});
    EXPECT_FALSE(post.DistortionWanted());
    manager.Reset(false, 1.0f); // shaders off
    manager.AddRipple(10.0f, 100.0f, 120.0f, 1.0f, 300.0f, 300.0f);
    EXPECT_EQ(manager.RippleCount(), 0u);
    manager.Reset(true, 1.0f);
    // Visibility does not matter to the plan: a ring that is never seen still asks for the
    // distortion pass and still ages.
    manager.AddRipple(10.0f, 100.0f, 120.0f, 1.0f, 9000.0f, 9000.0f); // off screen: not drawn
    post.BuildOpList(GUI_PostProcessor::Passes{});
    EXPECT_TRUE(post.DistortionWanted());
    EXPECT_EQ(Codes(post), (std::vector<int>{2, 5, 9}));
    // 120 frame steps of 12 ms: 1440 ms of battle time.
    int frames = 0;
    while (manager.RippleCount() > 0 && frames < 1000)
    {
        // Render also moves the rings on by one frame, so calling it is what brings the ring to
        // its end. The frame limit keeps a ring that never ends from hanging the test.
        manager.Render();
        ++frames;
    }
    // After 120 frames the age is exactly 1440 ms and the ring is still held; frame 121 takes it
    // to 1452 and removes it.
    EXPECT_EQ(frames * 12, 1440 + 12) << "the ring ends in the first frame past its lifetime";
    post.BuildOpList(GUI_PostProcessor::Passes{});
    EXPECT_FALSE(post.DistortionWanted());
}

TEST_F(SceneryTest, AShieldRingIsLentOnceAndRestartsOnAnotherHit)
{
    GUI_DistortionManager& manager = GetDistortionManager();
    // The ring belongs to the test, and the manager only keeps track of it while it is attached.
    // It is detached again before it goes out of scope.
    GUI_ShieldRipple ripple;
    ripple.ship = nullptr;
    manager.Attach(ripple);
    EXPECT_TRUE(ripple.active);
    // Puts the ring part way through its run, so that the second Attach can be seen to set it back
    // to 0 without adding a second entry.
    ripple.elapsed = 200.0f;
    manager.Attach(ripple);
    EXPECT_EQ(manager.AttachedCount(), 1u);
    EXPECT_EQ(ripple.elapsed, 0.0f);
    // Its shield goes: the ring is given back and never touched again.
    manager.Detach(ripple);
    EXPECT_EQ(manager.AttachedCount(), 0u);
    EXPECT_FALSE(ripple.active);
    // Disabled, the manager takes nothing.
    manager.Reset(false, 1.0f);
    manager.Attach(ripple);
    EXPECT_FALSE(ripple.active);
    EXPECT_FALSE(manager.HasWork());
}
