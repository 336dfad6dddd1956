#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "EffectCameraFixture.h"
#include "render/GUI_DebrisPool.h"
#include "render/GUI_EffectClock.h"
#include "render/GUI_EffectRandom.h"
#include "render/GUI_Map.h"
#include "render/GUI_SmokeSprite.h"
#include "render/GUI_WreckageOptions.h"

// Smoke clouds and debris slots.
class SmokeCloudTest : public EffectCameraFixture
{
protected:
    void SetUp() override
    {
        EffectCameraFixture::SetUp();
        GetEffectRandom().Seed(26);
        GUI_SmokeSprite::DeleteAll();
    }
    void TearDown() override
    {
        GUI_SmokeSprite::DeleteAll();
        EffectCameraFixture::TearDown();
    }
    // Runs the cloud pass for that many ms of battle time in 12 ms frames.
    static void Advance(float ms)
    {
        for (float t = 0.0f; t < ms; t += 12.0f)
        {
            GUI_SmokeSprite::RenderAll();
        }
    }
};

TEST_F(SmokeCloudTest, ABurstMakesLargeCloudsAtOnceAndFiveTimesAsManySmallOnesLater)
{
    SpawnSmokeBurst(80.0f, 3, 500.0f, 400.0f);
    const auto& clouds = GUI_SmokeSprite::AllClouds();
    ASSERT_EQ(clouds.size(), 18u);
    for (std::size_t i = 0; i < clouds.size(); ++i)
    {
        const GUI_SmokeSprite& cloud = *clouds[i];
        const bool large = i < 3;
        EXPECT_FLOAT_EQ(cloud.size, large ? 80.0f : 16.0f) << i;
        const float scatter = large ? 20.0f : 40.0f;
        EXPECT_LE(std::abs(cloud.worldX - 500.0f), scatter) << i;
        EXPECT_LE(std::abs(cloud.worldY - 400.0f), scatter) << i;
        EXPECT_GE(cloud.delay, large ? 0.0f : 200.0f) << i;
        EXPECT_LE(cloud.delay, large ? 300.0f : 2000.0f) << i;
        EXPECT_LE(std::abs(cloud.spin), large ? 0.025f : 0.1f) << i;
        EXPECT_GE(cloud.lifetime, 15000.0f) << i;
        EXPECT_LE(cloud.lifetime, 22000.0f) << i;
        EXPECT_GE(cloud.peakAlpha, 72.0f) << i;
        EXPECT_LE(cloud.peakAlpha, 180.0f) << i;
        EXPECT_GE(cloud.depth, 0.9f) << i;
        EXPECT_LE(cloud.depth, 1.1f) << i;
        EXPECT_EQ(cloud.state, GUI_SmokeSprite::State::WAITING) << i;
    }
}

TEST_F(SmokeCloudTest, ACloudFadesInGrowsHoldsAndThinsAwayOverItsLifetime)
{
    GUI_SmokeSprite cloud(500.0f, 400.0f, 1.0f, 60.0f, 100.0f, 0.0f);
    const float full = cloud.size + cloud.growth;
    // Waiting out the delay shows nothing.
    cloud.Update(96.0f);
    EXPECT_EQ(cloud.state, GUI_SmokeSprite::State::WAITING);
    cloud.Update(12.0f); // past the delay: shown, its age starts at 0
    ASSERT_EQ(cloud.state, GUI_SmokeSprite::State::SHOWN);
    EXPECT_FLOAT_EQ(cloud.age, 0.0f);
    struct Case
    {
        float age;
        float fade;
        float extent; // share of the full size
    };
    const float grown = cloud.lifetime / 12.0f;
    const float thinMiddle = 8000.0f + 0.5f * (cloud.lifetime - 8000.0f);
    for (const Case c :
         {Case{500.0f, 0.5f, std::sin(500.0f / grown * 1.5707964f)},
          Case{1000.0f, 1.0f, std::sin(1000.0f / grown * 1.5707964f)}, Case{grown, 1.0f, 1.0f},
          Case{7990.0f, 1.0f, 1.0f}, Case{thinMiddle, 0.5f, 1.0f}})
    {
        cloud.Update(c.age - cloud.age);
        EXPECT_NEAR(cloud.fade, c.fade, 1e-3f) << "age " << c.age;
        EXPECT_NEAR(cloud.sprite.width, c.extent * full, 1e-2f) << "age " << c.age;
        EXPECT_EQ(cloud.state, GUI_SmokeSprite::State::SHOWN) << "age " << c.age;
    }
    // Paused: nothing moves on.
    const float fade = cloud.fade;
    cloud.Update(0.0f);
    EXPECT_FLOAT_EQ(cloud.fade, fade);
    cloud.Update(cloud.lifetime - cloud.age + 12.0f);
    EXPECT_EQ(cloud.state, GUI_SmokeSprite::State::FINISHED);
}

TEST_F(SmokeCloudTest, TheCloudPassDropsEachCloudOnlyWhenItsLifeIsOver)
{
    SpawnSmokeBurst(50.0f, 2, 300.0f, 300.0f);
    ASSERT_EQ(GUI_SmokeSprite::AllClouds().size(), 12u);
    // Every cloud lives 15 s at least after its delay of at most 2 s.
    Advance(15000.0f);
    EXPECT_EQ(GUI_SmokeSprite::AllClouds().size(), 12u);
    // And at most 22 s.
    Advance(9100.0f);
    EXPECT_TRUE(GUI_SmokeSprite::AllClouds().empty());
}

TEST_F(SmokeCloudTest, DebrisTakesTheFirstFreeSlotAndNeverALivePieceAfterCompacting)
{
    // A pool of its own: compacting reorders a pool for good, and resets keep its free lists.
    auto owned = std::make_unique<GUI_DebrisPool>();
    GUI_DebrisPool& pool = *owned;
    pool.SpawnPiece(4.0f, 0.0f, true, 300.0f, 300.0f, 0.0f, 0.0f, 0, 7);
    EXPECT_TRUE(pool.GetPiece(0).alive) << "after a reset the first spawn takes slot 0";
    pool.Reset();
    // Twelve pieces, some lasting (a quarter of the fading ones turn out to last too).
    for (int i = 0; i < 12; ++i)
    {
        pool.SpawnPiece(4.0f, 30.0f * static_cast<float>(i), false, 100.0f + 60.0f * i, 300.0f,
                        0.0f, 0.0f, 0, 7);
    }
    ASSERT_EQ(pool.UsedCount(), 12);
    for (int i = 0; i < 600; ++i)
    {
        pool.Render();
    }
    int firstDead = -1;
    int lastAlive = -1;
    for (int i = 0; i < 12; ++i)
    {
        if (!pool.GetPiece(i).alive && firstDead < 0)
        {
            firstDead = i;
        }
        if (pool.GetPiece(i).alive)
        {
            lastAlive = i;
        }
    }
    ASSERT_GE(firstDead, 0) << "the fading pieces have faded";
    ASSERT_GT(lastAlive, firstDead) << "a lasting piece lies behind a faded one";
    // A faded piece's slot is the next one handed out.
    const int live = pool.LiveCount();
    pool.SpawnPiece(4.0f, 0.0f, true, 500.0f, 500.0f, 0.0f, 0.0f, 0, 7);
    EXPECT_TRUE(pool.GetPiece(firstDead).alive);
    EXPECT_EQ(pool.LiveCount(), live + 1);
    // Compacting moves live pieces onto slots the faded list still names: a spawn must not
    // take one of them.
    pool.Compact();
    for (int i = 0; i < 8; ++i)
    {
        const int before = pool.LiveCount();
        pool.SpawnPiece(4.0f, 0.0f, true, 500.0f, 500.0f, 0.0f, 0.0f, 0, 7);
        EXPECT_EQ(pool.LiveCount(), before + 1) << "spawn " << i;
    }
}
