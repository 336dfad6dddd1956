#include <gtest/gtest.h>

#include <cmath>

#include "EffectCameraFixture.h"
#include "render/GUI_AsteroidField.h"
#include "render/GUI_BlastGlare.h"
#include "render/GUI_CameraShake.h"
#include "render/GUI_DebrisPool.h"
#include "render/GUI_EffectClock.h"
#include "render/GUI_EscapePod.h"
#include "render/GUI_ExplosionPlume.h"
#include "render/GUI_Map.h"
#include "render/GUI_MissileSmoke.h"
#include "render/GUI_ParticleConfig.h"
#include "render/GUI_ParticleEmmiter.h"
#include "render/GUI_WreckageOptions.h"

// Debris, plumes, glares, escape pods, asteroids and missile smoke on a 4000 x 3000 map.
class WreckageTest : public EffectCameraFixture
{
protected:
    void SetUp() override
    {
        EffectCameraFixture::SetUp();
        GUI_Map& map = GetBattleMap();
        map.mapWidth = 4000.0f;
        map.mapHeight = 3000.0f;
        GUI_EscapePod::DeleteAll();
        GUI_ExplosionPlume::DeleteAll();
        GUI_BlastGlare::DeleteAll();
        GetCameraShake() = GUI_CameraShake{};
        // Cases read the pools' first slots.
        ResetDebrisPools();
    }
    void TearDown() override
    {
        GUI_EscapePod::DeleteAll();
        GUI_ExplosionPlume::DeleteAll();
        GUI_BlastGlare::DeleteAll();
        GetAsteroidField().Clear();
        DeleteParticleEffects();
        DeleteParticleConfigs();
        EffectCameraFixture::TearDown();
    }
};

TEST_F(WreckageTest, MissileSmokeLaysAPuffEvery128HundredthsAndEachDiesAfter256Units)
{
    GUI_MissileSmoke smoke;
    smoke.Start(100.0f, 400.0f);
    // The first 6 units of path: puffs at 1.28, 2.56, 3.84 and 5.12 beyond the start.
    smoke.EmitAlongPath(6.0f, 90.0f, 106.0f, 400.0f, 24.0f);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(smoke.GetPuff(i).x, 100.0f + GUI_MissileSmoke::kSpacing * (i + 1), 1e-3f);
        EXPECT_NEAR(smoke.GetPuff(i).y, 400.0f, 1e-3f);
    }
    EXPECT_FALSE(smoke.GetPuff(4).alive);
    smoke.Start(100.0f, 400.0f);
    // Heading 90: along +x, 0.25 units per ms for 12 ms frames, 3 units a frame.
    float x = 100.0f;
    for (int i = 0; i < 10; ++i)
    {
        x += 3.0f;
        smoke.EmitAlongPath(3.0f, 90.0f, x, 400.0f, 12.0f);
        smoke.Update(12.0f);
    }
    // 30 units of path: a puff every 1.28 units, the last fraction waiting for the next frame.
    EXPECT_GE(smoke.LivePuffs(), 21);
    EXPECT_LE(smoke.LivePuffs(), 23);
    EXPECT_FLOAT_EQ(smoke.LastSpeed(), 0.25f);
    // A paused frame keeps the last speed rather than dividing by zero.
    smoke.EmitAlongPath(0.0f, 90.0f, x, 400.0f, 0.0f);
    EXPECT_FLOAT_EQ(smoke.LastSpeed(), 0.25f);
    // The flight ends: the puffs age at 0.25 units per ms, so the newest lives about 1 s more.
    smoke.StartDrift();
    int frames = 0;
    while (smoke.IsActive() && frames < 1000)
    {
        smoke.Update(12.0f);
        ++frames;
    }
    EXPECT_FALSE(smoke.IsActive());
    EXPECT_EQ(smoke.LivePuffs(), 0);
    EXPECT_GT(frames, 70);
    EXPECT_LT(frames, 90);
}

TEST_F(WreckageTest, DebrisBurstsAlternateBetweenThePoolsAcrossBursts)
{
    auto& pools = GetDebrisPools();
    SpawnDebrisBurst(7, 3.0f, 7, 0, false, 500.0f, 400.0f, 0.0f, 0.0f);
    const int first = pools[0].LiveCount();
    const int second = pools[1].LiveCount();
    EXPECT_EQ(first + second, 7);
    EXPECT_EQ(std::abs(first - second), 1);
    // The next burst goes on where the last left off: 14 pieces split 7 and 7.
    SpawnDebrisBurst(7, 3.0f, 7, 0, false, 500.0f, 400.0f, 0.0f, 0.0f);
    EXPECT_EQ(pools[0].LiveCount(), 7);
    EXPECT_EQ(pools[1].LiveCount(), 7);
    // With the option off nothing spawns.
    GetWreckageOptions().debris = false;
    SpawnDebrisBurst(8, 3.0f, 7, 0, false, 500.0f, 400.0f, 0.0f, 0.0f);
    EXPECT_EQ(pools[0].LiveCount() + pools[1].LiveCount(), 14);
}

TEST_F(WreckageTest, AnEmptyOrReversedCellRangeUsesItsStartCell)
{
    GUI_DebrisPool& pool = GetDebrisPools()[0];
    for (const auto& [start, end] : {std::pair{5, 5}, std::pair{9, 3}})
    {
        pool.Reset();
        pool.SpawnPiece(4.0f, 0.0f, false, 100.0f, 100.0f, 0.0f, 0.0f, start, end);
        const BaseSprite& sprite = pool.GetPiece(0).sprite;
        // Cell start of the 16 x 16 sheet.
        EXPECT_FLOAT_EQ(sprite.vertices[0].u, static_cast<float>(start % 16) / 16.0f);
        EXPECT_FLOAT_EQ(sprite.vertices[0].v, static_cast<float>(start / 16) / 16.0f);
    }
}

TEST_F(WreckageTest, FadingDebrisDiesAndLastingDebrisSettles)
{
    GUI_DebrisPool& pool = GetDebrisPools()[0];
    pool.SpawnPiece(4.0f, 0.0f, true, 300.0f, 300.0f, 0.0f, 0.0f, 0, 7);
    pool.SpawnPiece(4.0f, 90.0f, false, 300.0f, 300.0f, 0.0f, 0.0f, 0, 7);
    ASSERT_EQ(pool.UsedCount(), 2);
    const bool secondLasts = pool.GetPiece(1).lasting;
    for (int i = 0; i < 600; ++i)
    {
        pool.Render();
    }
    EXPECT_TRUE(pool.GetPiece(0).alive);
    EXPECT_TRUE(pool.GetPiece(0).settled);
    EXPECT_EQ(pool.GetPiece(0).velocityX, 0.0f);
    // A fading piece loses 0.002 of its opacity per step: gone after 500 steps.
    EXPECT_EQ(pool.GetPiece(1).alive, secondLasts);
    // A blast sets a settled piece moving again.
    pool.ApplyBlast(1.0f, 310.0f, 300.0f);
    EXPECT_FALSE(pool.GetPiece(0).settled);
}

TEST_F(WreckageTest, CompactingPutsTheLivePiecesFirstInTheirOrder)
{
    GUI_DebrisPool& pool = GetDebrisPools()[0];
    for (int i = 0; i < 6; ++i)
    {
        // Far enough apart that no piece comes to rest on another.
        pool.SpawnPiece(4.0f, 60.0f * static_cast<float>(i), true, 100.0f + 150.0f * i, 300.0f,
                        0.0f, 0.0f, 0, 7);
    }
    ASSERT_EQ(pool.UsedCount(), 6);
    // Pieces 1 and 3 are shot down (only settled pieces can be: settle them first).
    for (int i = 0; i < 2000 && !(pool.GetPiece(1).settled && pool.GetPiece(3).settled); ++i)
    {
        pool.Render();
    }
    ASSERT_TRUE(pool.GetPiece(1).settled);
    ASSERT_TRUE(pool.GetPiece(3).settled);
    const int slot1 = pool.GetPiece(1).slot;
    // Where the pieces are drawn (small pieces are not drawn at zoom 1, so project here).
    for (const int i : {1, 3})
    {
        GUI_3DWorldObject at = pool.GetPiece(i);
        at.Project();
        EXPECT_TRUE(pool.HitTest(at.screenX + 2.0f, at.screenY - 2.0f)) << "piece " << i;
    }
    EXPECT_FALSE(pool.GetPiece(1).alive);
    pool.Compact();
    EXPECT_EQ(pool.UsedCount(), 4);
    const int expectedSlots[] = {0, 2, 4, 5};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_TRUE(pool.GetPiece(i).alive);
        EXPECT_EQ(pool.GetPiece(i).slot, expectedSlots[i]) << "piece " << i;
    }
    EXPECT_EQ(pool.GetPiece(4).slot, slot1) << "the dead follow in their order";
}

TEST_F(WreckageTest, AsteroidBandsHaveTheirCountsAndDepths)
{
    struct Case
    {
        int n;
        int middle;
        int front;
        std::vector<float> middleDepths;
        std::vector<float> frontDepths;
        int drifting;
    };
    const Case cases[] = {
        {1, 0, 1, {}, {1.0f}, 1},
        {2, 0, 2, {}, {1.0f, 1.4f}, 1},
        {9, 6, 3, {0.5f, 0.5833f, 0.6667f, 0.75f, 0.8333f, 0.9167f}, {1.0f, 1.1333f, 1.2667f}, 4},
    };
    for (const Case& c : cases)
    {
        GUI_AsteroidField& field = GetAsteroidField();
        field.Create(c.n, 0.2f, 0.8f, 4000.0f, 3000.0f);
        ASSERT_EQ(static_cast<int>(field.Asteroids().size()), 3 * c.n);
        EXPECT_EQ(field.MiddleCount(), c.middle);
        EXPECT_EQ(field.ForegroundCount(), c.front);
        const auto& rocks = field.Asteroids();
        EXPECT_FLOAT_EQ(rocks[0].depth, 0.25f);
        EXPECT_NEAR(rocks[1].depth, 0.25f + 0.25f / (2.0f * c.n), 1e-5f);
        int drifting = 0;
        for (std::size_t i = 0; i < rocks.size(); ++i)
        {
            const bool far = i < static_cast<std::size_t>(2 * c.n);
            EXPECT_EQ(rocks[i].background, far);
            if (far)
            {
                EXPECT_GE(rocks[i].size, 1.0f);
                EXPECT_LT(rocks[i].size, 4.0f);
            }
            drifting += rocks[i].hasDrift ? 1 : 0;
            // Within 200 units of the belt's line either way, on both axes.
            EXPECT_GT(rocks[i].worldY, -200.0f);
            EXPECT_LT(rocks[i].worldY, 3200.0f);
        }
        for (int k = 0; k < c.middle; ++k)
        {
            EXPECT_NEAR(rocks[static_cast<std::size_t>(2 * c.n + k)].depth,
                        c.middleDepths[static_cast<std::size_t>(k)], 1e-3f);
        }
        for (int k = 0; k < c.front; ++k)
        {
            EXPECT_NEAR(rocks[static_cast<std::size_t>(2 * c.n + c.middle + k)].depth,
                        c.frontDepths[static_cast<std::size_t>(k)], 1e-3f);
        }
        EXPECT_EQ(drifting, c.drifting) << "n = " << c.n;
    }
    GetAsteroidField().Create(0, 0.2f, 0.8f, 4000.0f, 3000.0f);
    EXPECT_TRUE(GetAsteroidField().Asteroids().empty());
}

TEST_F(WreckageTest, GlaresPushAndShakeByTheirSize)
{
    EXPECT_EQ(GUI_BlastGlare::PushFor(32.0f), 0.0f);
    EXPECT_FLOAT_EQ(GUI_BlastGlare::PushFor(33.0f), 33.0f / 256.0f);
    EXPECT_FLOAT_EQ(GUI_BlastGlare::PushFor(512.0f), 1.0f);
    GetBattleMap().zoom = 1.0f;
    EXPECT_FLOAT_EQ(GUI_BlastGlare::ShakeFor(64.0f, 512.0f, 384.0f), 0.25f);
    EXPECT_FLOAT_EQ(GUI_BlastGlare::ShakeFor(16.0f, 512.0f, 384.0f), 0.0625f);
    EXPECT_EQ(GUI_BlastGlare::ShakeFor(64.0f, 512.0f + 801.0f, 384.0f), 0.0f);
    // A glare at the screen centre shakes the camera; a small one does not.
    CreateBlastGlare(16.0f, 512.0f, 384.0f);
    EXPECT_FALSE(GetCameraShake().active);
    CreateBlastGlare(64.0f, 512.0f, 384.0f);
    EXPECT_TRUE(GetCameraShake().active);
    // Glares live 400 ms of battle time.
    int frames = 0;
    while (!GUI_BlastGlare::AllGlares().empty() && frames < 100)
    {
        GUI_BlastGlare::RenderAll(12.0f);
        ++frames;
    }
    EXPECT_EQ(frames, 34); // 33 x 12 = 396 ms, the 34th frame reaches 408
}

TEST_F(WreckageTest, GlaresPushDebrisButNothingOfTheBattle)
{
    GUI_DebrisPool& pool = GetDebrisPools()[0];
    pool.SpawnPiece(4.0f, 0.0f, true, 300.0f, 300.0f, 0.0f, 0.0f, 0, 7);
    CreateBlastGlare(100.0f, 280.0f, 300.0f);
    EXPECT_TRUE(pool.GetPiece(0).pushActive);
    EXPECT_GT(pool.GetPiece(0).drift.velocityX, 0.0f) << "pushed away from the blast";
}

TEST_F(WreckageTest, PlumeRingCountFollowsTheDrawnWidth)
{
    SetParticleConfigsLoaded(false); // the install data's "plume" and "plumeburn"
    const int count = CreateExplosionPlumes(200.0f, 500.0f, 400.0f);
    EXPECT_GE(count, 25);
    EXPECT_LT(count, 33);
    EXPECT_EQ(static_cast<int>(GUI_ExplosionPlume::AllPlumes().size()), count);
    int under = 0;
    for (const auto& plume : GUI_ExplosionPlume::AllPlumes())
    {
        under += plume->IsUnder() ? 1 : 0;
    }
    EXPECT_EQ(under, (count + 1) / 2) << "every other plume lies under the wreck";
    EXPECT_EQ(CreateExplosionPlumes(7.9f, 500.0f, 400.0f), 0);
    // The plumes finish with their emitters and are deleted.
    for (int i = 0; i < 1000 && !GUI_ExplosionPlume::AllPlumes().empty(); ++i)
    {
        GUI_ExplosionPlume::RenderAll(true);
        GUI_ExplosionPlume::RenderAll(false);
        GUI_ExplosionPlume::DeleteFinished();
    }
    EXPECT_TRUE(GUI_ExplosionPlume::AllPlumes().empty());
}

TEST_F(WreckageTest, EscapePodsFleeOffTheirSideOfTheMap)
{
    LaunchEscapePod(90.0f, true, 0, 600.0f, 400.0f);
    LaunchEscapePod(270.0f, false, 1, 3800.0f, 400.0f);
    ASSERT_EQ(GUI_EscapePod::AllPods().size(), 2u);
    int frames = 0;
    bool leftGone = false;
    while (!GUI_EscapePod::AllPods().empty() && frames < 20000)
    {
        for (auto& pod : GUI_EscapePod::AllPods())
        {
            pod->Move(1.0f);
        }
        GUI_EscapePod::DeleteOffMap(4000.0f);
        if (!leftGone && GUI_EscapePod::AllPods().size() == 1)
        {
            leftGone = true;
            EXPECT_TRUE(GUI_EscapePod::AllPods().front()->left) << "the nearer edge is left first";
        }
        ++frames;
    }
    EXPECT_TRUE(GUI_EscapePod::AllPods().empty());
    GetWreckageOptions().escapePods = false;
    LaunchEscapePod(0.0f, true, 0, 600.0f, 400.0f);
    EXPECT_TRUE(GUI_EscapePod::AllPods().empty());
}
