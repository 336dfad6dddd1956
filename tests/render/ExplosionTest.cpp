/*
 * Exercises the path from an explosion type through its table row and named config to a group of
 * particle emitters, and the shock wave rings beside it. Groups come from a pool by config name
 * when reuse is on and are built afresh otherwise. The pool, the configs and the reuse switch are
 * shared by the whole process, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "render/GUI_Explosion.h"
#include "render/GUI_ExplosionConfig.h"
#include "render/GUI_ExplosionType.h"
#include "render/GUI_ParticleConfig.h"
#include "render/GUI_ParticleEmmiter.h"
#include "render/GUI_ParticleEmmiterGroup.h"
#include "render/GUI_RenderObject.h"
#include "render/GUI_ShockWave.h"

// The explosion table and the group pool, over the game's own explosion and particle
// configurations (the tests run from the repository root).
class ExplosionTest : public testsupport::HomeFixture
{
protected:
    void SetUp() override
    {
        HomeFixture::SetUp();
        // Pool counts are compared exactly below, so groups left by an earlier test would spoil
        // them.
        GUI_ParticleEmmiterGroup::DeleteAll();
        GUI_ExplosionConfig::DeleteAll();
        ReuseEmmiterGroups = true;
    }
    void TearDown() override
    {
        // The groups go first, then the configs they were built from.
        GUI_ParticleEmmiterGroup::DeleteAll();
        GUI_ExplosionConfig::DeleteAll();
        DeleteParticleConfigs();
        // A test that stops while the switch is off must not leave it off for the next one.
        ReuseEmmiterGroups = true;
        HomeFixture::TearDown();
    }
};

TEST_F(ExplosionTest, TypesAreFoundByTheirExactName)
{
    struct Case
    {
        const char* name;
        int type;
    };
    const Case cases[] = {{"EXP_FRIGATE", 0},
                          {"EXP_SMALL", 4},
                          {"EXP_STARTBREAKUP", 10},
                          {"EXP_PLUMES", 14},
                          {"EXP_CRUISER_PLUMECENTER", 21},
                          {"", 6}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(static_cast<int>(GetExplosionTypeByName(c.name)), c.type) << c.name;
    }
    // Case matters. GetExplosionTypeByName treats a miss as fatal, while FindExplosionType returns
    // an empty optional.
    EXPECT_FATAL(GetExplosionTypeByName("exp_small"), "unknown explosion type");
    EXPECT_FALSE(FindExplosionType("EXP_small").has_value());
    // Types 4 and 13 share their config; 10, 11, 12, 14, 17, 18 fire no group.
    EXPECT_EQ(ExplosionTypeRow(GUI_ExplosionType::DESTRUCTION_PLACED).configName, "exp_small");
    int withoutGroup = 0;
    for (const GUI_ExplosionTypeRow& row : ExplosionTypeTable())
    {
        withoutGroup += row.configName.empty() ? 1 : 0;
    }
    EXPECT_EQ(withoutGroup, 6);
}

TEST_F(ExplosionTest, EveryConfigOfTheTableLoadsAndAMissingOneIsFatal)
{
    for (const GUI_ExplosionTypeRow& row : ExplosionTypeTable())
    {
        if (row.configName.empty())
        {
            continue;
        }
        const GUI_ExplosionConfig* config = FindExplosionConfig(std::string(row.configName));
        ASSERT_NE(config, nullptr);
        EXPECT_FALSE(config->emmiterNames.empty()) << row.configName;
    }
    EXPECT_FATAL(FindExplosionConfig("exp_nothing"), "Failed to find exp_nothing");
}

TEST_F(ExplosionTest, AGroupUsesTheFirstEightEmittersAndTheConfigsZoomWindow)
{
    auto config = std::make_unique<GUI_ExplosionConfig>();
    config->ConfigName = "ten";
    config->MinZoomLOD = 0.5f;
    config->MaxZoomLOD = -1.0f;
    config->VisibleCheckRadius = 300.0f;
    for (int i = 0; i < 10; ++i)
    {
        // Both names are real particle configs, so all ten entries could be built and only the
        // group's limit can bring the count down to eight.
        config->emmiterNames.push_back(i % 2 == 0 ? "exp_sparks" : "exp_flash");
    }
    // Registering the config by hand lets CreateExplosionGroup find it by name. The list takes
    // ownership, so the local pointer is empty from here on.
    GUI_ExplosionConfig::AllConfigs().push_back(std::move(config));
    GUI_ParticleEmmiterGroup* group = CreateExplosionGroup("ten", 5.0f, 6.0f, 0.0f, 1.0f);
    ASSERT_NE(group, nullptr);
    int emitters = 0;
    for (const auto& e : group->emmiters)
    {
        // Slots without an emitter are null.
        if (e != nullptr)
        {
            ++emitters;
            EXPECT_EQ(e->group, group);
            EXPECT_FLOAT_EQ(e->x, 5.0f);
        }
    }
    EXPECT_EQ(emitters, 8);
    EXPECT_FLOAT_EQ(group->smallestZoom, 0.5f);
    EXPECT_FLOAT_EQ(group->largestZoom, -1.0f);
    EXPECT_FLOAT_EQ(group->visibleCheckRadius, 300.0f);
}

TEST_F(ExplosionTest, ThePreloadFillsThePoolAndIdleTimeTopsEveryConfigUpToFour)
{
    PreloadExplosions();
    EXPECT_TRUE(ReuseEmmiterGroups) << "reuse is on again after the preload";
    struct Case
    {
        const char* config;
        int count;
    };
    // The last row is a config the preload leaves empty.
    const Case cases[] = {{"exp_small", 96},  {"exp_small2", 80},   {"exp_frigatebreakup", 8},
                          {"exp_frigate", 8}, {"exp_fighter", 8},   {"exp_angleddebris", 8},
                          {"exp_medium2", 8}, {"exp_sparkburst", 0}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(CountPooledEmmiterGroups(c.config), c.count) << c.config;
    }
    // Pooled groups wait inactive, so preloading sets nothing running.
    EXPECT_EQ(GUI_ParticleEmmiterGroup::CountActive(), 0);
    int idleCalls = 0;
    // Each call that returns true adds one group to a config holding fewer than four. The limit of
    // 200 ends the loop if the top-up never reports that it is done.
    while (PreloadExplosionIdle() && idleCalls < 200)
    {
        ++idleCalls;
    }
    // Eight of the fifteen configs of the table are not preloaded: four idle calls each.
    EXPECT_EQ(idleCalls, 8 * 4);
    for (const GUI_ExplosionTypeRow& row : ExplosionTypeTable())
    {
        if (!row.configName.empty())
        {
            EXPECT_GE(CountPooledEmmiterGroups(std::string(row.configName)), 4) << row.configName;
        }
    }
    EXPECT_FALSE(PreloadExplosionIdle());
}

TEST_F(ExplosionTest, AnExplosionTakesAPooledGroupAndAttachesItToTheShip)
{
    ReuseEmmiterGroups = false; // as the preload does, or the second build reuses the first
    // Both configs are stocked because a SMALL explosion may draw on either. Four groups are
    // pooled, two explosions take two, and the sum checked below is 2 whichever config each one
    // used.
    PreloadExplosionGroups(GUI_ExplosionType::SMALL2, 2);
    PreloadExplosionGroups(GUI_ExplosionType::SMALL, 2);
    ReuseEmmiterGroups = true;
    GUI_RenderObject ship;
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_TRUE(
            CreateExplosion(GUI_ExplosionType::SMALL, ship, nullptr, 1.0f, 2.0f, 0.0f, 0.0f));
    }
    EXPECT_EQ(ship.Children().size(), 2u);
    EXPECT_EQ(CountPooledEmmiterGroups("exp_small") + CountPooledEmmiterGroups("exp_small2"), 2)
        << "both came from the pool";
    // PLUMES fires no group, so the call returns false and the ship gains no child.
    EXPECT_FALSE(CreateExplosion(GUI_ExplosionType::PLUMES, ship, nullptr, 0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(ship.Children().size(), 2u);
}

TEST_F(ExplosionTest, AnImmediateRingShowsFromItsSecondFrameAndALateOneWaits400Ms)
{
    struct Case
    {
        bool immediate;
        int firstDrawnFrame; // in 12 ms frames
    };
    // A ring starts in one frame and is first drawn in the next. The immediate one starts in frame
    // 1; the late one has waited only 396 ms after 33 frames, so it starts in frame 34 and shows
    // in frame 35.
    const Case cases[] = {{true, 2}, {false, 35}}; // 34 x 12 = 408 ms starts it
    for (const Case& c : cases)
    {
        // Drops the finished wave of the previous case.
        GUI_ShockWave::DeleteAll();
        GUI_ShockWave* wave = CreateShockWave(400.0f, 200.0f, c.immediate, 0.0f, 0.0f);
        int first = 0;
        float lastSize = 0.0f;
        // Eighty frames are 960 ms, within which even the late ring must have waited, grown and
        // ended.
        for (int frame = 1; frame <= 80 && wave->alive; ++frame)
        {
            wave->Render(12.0f);
            if (wave->drawn && first == 0)
            {
                first = frame;
            }
            EXPECT_GE(wave->currentSize, lastSize);
            lastSize = wave->currentSize;
        }
        EXPECT_EQ(first, c.firstDrawnFrame) << (c.immediate ? "immediate" : "late");
        EXPECT_FALSE(wave->alive);
        EXPECT_LT(lastSize, 400.0f) << "the slowing ring never quite reaches its size";
        EXPECT_GT(lastSize, 300.0f);
    }
    // Calling Render on the wave itself leaves a finished one in the list, which is why the
    // pointer could still be read above; RenderAll is what removes it.
    GUI_ShockWave::RenderAll(12.0f);
    EXPECT_TRUE(GUI_ShockWave::AllShockWaves().empty()) << "the finished wave is deleted";
}
