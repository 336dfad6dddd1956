/*
 * Steps particle emitters by hand over small configs built in the tests, and checks capacity,
 * emission, fading, pausing, frame choice, pooling and spin. A config must be registered before an
 * emitter is made from it by name, and the emitter then advances by the shared clock's frame time
 * on each update. Configs, effects, groups and that clock are global, so the fixture empties or
 * resets them on both sides of a test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "TestSupport.h"
#include "engine/GHook.h"
#include "engine/GIniSection.h"
#include "engine/MathFunctions.h"
#include "engine/ScreenSize.h"
#include "render/GUI_EffectClock.h"
#include "render/GUI_Map.h"
#include "render/GUI_ParticleConfig.h"
#include "render/GUI_ParticleEmmiter.h"
#include "render/GUI_ParticleEmmiterGroup.h"

namespace
{
// The few settings the tests vary. Left alone they give an emitter that emits nothing: no burst,
// no rate and no lifetime. A negative lifetime means that it never finishes.
struct ConfigValues
{
    std::string name = "test";
    std::string type = "BURN";
    float lifetime = 0.0f;
    float perSecond = 0.0f;
    int initial = 0;
    float alphaFalloff = 0.1f;
    float sizeFalloff = 0.0f;
    float size = 2.0f;
    float velocity = 0.0f;
    int first = 0;
    int last = 0;
};

// Registers a config and returns the stored object, so a test can still change it before building
// an emitter. The list holds pointers, so the reference stays good when more configs are added.
GUI_ParticleConfig& AddConfig(const ConfigValues& v)
{
    auto config = std::make_unique<GUI_ParticleConfig>();
    config->name = v.name;
    config->type = v.type;
    config->lifetime = v.lifetime;
    config->particlesPerSecond = v.perSecond;
    config->initialParticles = v.initial;
    config->alphaFalloff = v.alphaFalloff;
    config->sizeFalloff = v.sizeFalloff;
    // Equal limits take the random spread out of size and velocity.
    config->minSize = config->maxSize = v.size;
    config->minXVelocity = config->maxXVelocity = v.velocity;
    config->firstFrame = v.first;
    config->lastFrame = v.last;
    config->frameSpan = v.last - v.first;
    // Computed last, since the capacity derives from the lifetime, rate, burst and opacity falloff
    // set above.
    config->maxParticles = config->ComputeMaxParticles();
    AllParticleConfigs().push_back(std::move(config));
    return *AllParticleConfigs().back();
}
} // namespace

// Emitters over hand-made configurations, stepped in 12 ms frames without a device.
class ParticleTest : public testsupport::HomeFixture
{
protected:
    void SetUp() override
    {
        HomeFixture::SetUp();
        ScreenSize() = {1024, 768};
        DeleteParticleConfigs();
        // Marks the table as loaded, so that lookups work on the hand-made configs alone.
        SetParticleConfigsLoaded(true);
        DeleteParticleEffects();
        GUI_ParticleEmmiterGroup::DeleteAll();
        GetEffectClock().frameTime = 12.0f;
    }
    void TearDown() override
    {
        // Effects and groups go before the configs their emitters were made from.
        DeleteParticleEffects();
        GUI_ParticleEmmiterGroup::DeleteAll();
        DeleteParticleConfigs();
        GetEffectClock().frameTime = 0.0f;
        HomeFixture::TearDown();
    }
    // Returns how many updates ran before the emitter was found inactive. A result equal to limit
    // means it was still active at every check; the state after the last update is not looked at.
    static int FramesUntilInactive(GUI_ParticleEmmiter& e, int limit)
    {
        for (int i = 0; i < limit; ++i)
        {
            if (!e.IsActive())
            {
                return i;
            }
            e.UpdateOnly();
        }
        return limit;
    }
};

TEST_F(ParticleTest, CapacityFollowsLifetimeRateAndBurst)
{
    struct Case
    {
        float lifetime, perSecond;
        int initial;
        float alphaFalloff;
        int expected;
    };
    // The sum is 1 + rate x seconds + burst, cut to 256. The last row would need 6001. Without an
    // end to the lifetime, the time a particle takes to fade stands in for it: 1 / 0.012 rounds up
    // to 84 steps of 12 ms.
    const Case cases[] = {
        {500.0f, 100.0f, 0, 0.1f, 51},  // 1 + 100 x 0.5 s
        {500.0f, 100.0f, 7, 0.1f, 58},  // plus the burst
        {0.0f, 0.0f, 5, 0.1f, 6},       // a burst alone
        {-1.0f, 10.0f, 0, 0.012f, 11},  // opacity lasts 84 steps = 1.008 s: trunc(10.08) + 1
        {-1.0f, 1000.0f, 0, 0.0f, 256}, // ten seconds at 1000 per second, capped at 256
        {60000.0f, 100.0f, 0, 0.1f, 256},
    };
    for (const Case& c : cases)
    {
        ConfigValues v;
        v.lifetime = c.lifetime;
        v.perSecond = c.perSecond;
        v.initial = c.initial;
        v.alphaFalloff = c.alphaFalloff;
        EXPECT_EQ(AddConfig(v).maxParticles, c.expected)
            << c.lifetime << " ms, " << c.perSecond << "/s, " << c.initial;
    }
}

TEST_F(ParticleTest, ReadingAFileTakesDefaultsAndTruncates)
{
    const std::string path = home_ / "p.txt";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Load opens it.
    std::ofstream(path) << "[config]\nName = spray\nInitialParticles = 5.7\nUVFrame = abc\n"
                           "UVFrameLast = 7\nType = STANDARD\nIsAngled = 2\nLifetime = 100\n";
    GIniSection section;
    ASSERT_TRUE(section.Load(path, "config"));
    GUI_ParticleConfig config;
    config.Read(section);
    EXPECT_EQ(config.name, "spray");
    EXPECT_EQ(config.initialParticles, 5);
    EXPECT_EQ(config.firstFrame, 0) << "a frame that is no number counts as 0";
    EXPECT_EQ(config.frameSpan, 7);
    EXPECT_EQ(config.angled, 1);
    EXPECT_FLOAT_EQ(config.biasScalar, 1.0f);
    EXPECT_EQ(config.textureName, "particles.dds");
    // One plus the burst of 5; the file gives no rate, so its lifetime of 100 ms adds nothing.
    EXPECT_EQ(config.maxParticles, 6);
}

TEST_F(ParticleTest, AnUnknownNameAndAnUnknownTypeAreFatal)
{
    EXPECT_FATAL(FindParticleConfig("nowhere"), "Particle config not found");
    ConfigValues v;
    v.name = "odd";
    v.type = "GLOW";
    // The constructor emits the burst, so with one particle to make it cannot pass over the type.
    v.initial = 1;
    AddConfig(v);
    EXPECT_FATAL(GUI_ParticleEmmiter("odd", 0.0f, 0.0f, 0.0f, 0.0f), "invalid particle type");
}

TEST_F(ParticleTest, ABurstFinishesWithItsLastParticleAndANegativeLifetimeNever)
{
    ConfigValues burst;
    burst.initial = 5;
    burst.alphaFalloff = 0.1f; // 10 steps after the first 100 ms
    AddConfig(burst);
    GUI_ParticleEmmiter e("test", 0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(e.UsedSlots(), 5);
    const int frames = FramesUntilInactive(e, 100);
    // The first 100 ms take 9 frames (108 ms) and the fade 10 more, about 19 in all. The window
    // leaves room for rounding and for the frame in which the end is noticed.
    EXPECT_GE(frames, 17);
    EXPECT_LE(frames, 20);
    EXPECT_EQ(e.LiveCount(), 0);

    ConfigValues forever = burst;
    forever.name = "forever";
    forever.lifetime = -1.0f;
    AddConfig(forever);
    GUI_ParticleEmmiter f("forever", 0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(FramesUntilInactive(f, 200), 200) << "never finishes, even with nothing alive";
    EXPECT_EQ(f.LiveCount(), 0);
}

TEST_F(ParticleTest, EmissionStopsAtTheLifetimeAndThePoolDropsWhatDoesNotFit)
{
    ConfigValues v;
    v.lifetime = 500.0f;
    v.perSecond = 100.0f;
    v.alphaFalloff = 0.0001f; // nothing dies during the test
    AddConfig(v);
    GUI_ParticleEmmiter e("test", 0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_EQ(e.Capacity(), 51);
    for (int i = 0; i < 100; ++i) // 1200 ms
    {
        e.UpdateOnly();
    }
    // One particle per 10 ms, fractions dropped at each emission: about 12 ms each.
    EXPECT_GT(e.LiveCount(), 30);
    // 500 ms hold at most 42 emissions 12 ms apart. Had emission run on for the full 1200 ms, the
    // pool of 51 would be full.
    EXPECT_LE(e.LiveCount(), 42) << "emission stopped at 500 ms";
    const int live = e.LiveCount();
    e.UpdateOnly();
    EXPECT_EQ(e.LiveCount(), live);

    // Set before the restart only to show that Restart puts it back to 1, so it has to be set
    // again afterwards.
    e.rateMultiplier = 100.0f; // far more than fits
    e.Restart(0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(e.rateMultiplier, 1.0f) << "a restart resets the rate";
    e.rateMultiplier = 100.0f;
    // These 360 ms lie within the lifetime. At 10000 particles per second each frame asks for
    // about 120, more than the whole pool, and the surplus is dropped.
    for (int i = 0; i < 30; ++i)
    {
        e.UpdateOnly();
    }
    EXPECT_EQ(e.LiveCount(), e.Capacity());
}

TEST_F(ParticleTest, WhilePausedNothingMovesAgesOrIsEmitted)
{
    ConfigValues v;
    v.initial = 3;
    v.perSecond = 100.0f;
    v.velocity = 1.0f;
    AddConfig(v);
    GUI_ParticleEmmiter e("test", 10.0f, 20.0f, 0.0f, 0.0f);
    // One running step first, so the pause is tested on particles already under way.
    e.UpdateOnly();
    // A copy, as the emitter's own particles are what the later updates would change.
    const std::vector<GUI_Particle> before = e.Particles();
    const int live = e.LiveCount();
    // A frame time of zero is what pauses the effects; the updates themselves still run.
    GetEffectClock().frameTime = 0.0f;
    for (int i = 0; i < 50; ++i)
    {
        e.UpdateOnly();
    }
    EXPECT_EQ(e.LiveCount(), live);
    for (std::size_t i = 0; i < before.size(); ++i)
    {
        EXPECT_EQ(e.Particles()[i].x, before[i].x);
        EXPECT_EQ(e.Particles()[i].age, before[i].age);
        EXPECT_EQ(e.Particles()[i].alive, before[i].alive);
    }
}

TEST_F(ParticleTest, TheFrameChoiceIsABitwiseAndOfTheSpan)
{
    struct Case
    {
        int first, last;
        std::set<int> allowed;
    };
    // The frame is first + (random & span). Span 3 (binary 11) reaches all of 0 to 3, span 2
    // (binary 10) gives only 0 or 2 and skips the frame between, and span 0 always gives the
    // first.
    const Case cases[] = {{4, 7, {4, 5, 6, 7}}, {0, 2, {0, 2}}, {9, 9, {9}}};
    for (const Case& c : cases)
    {
        ConfigValues v;
        // Configs pile up within a test and are found by name, so each case needs its own.
        v.name = "frames" + std::to_string(c.first);
        // Enough that missing one of four frames is practically impossible, yet below the cap of
        // 256.
        v.initial = 200;
        v.first = c.first;
        v.last = c.last;
        AddConfig(v);
        GUI_ParticleEmmiter e(v.name, 0.0f, 0.0f, 0.0f, 0.0f);
        std::set<int> seen;
        for (const GUI_Particle& p : e.Particles())
        {
            if (p.alive)
            {
                // Turns the first corner's texture coordinates back into a frame number on a sheet
                // of 8 columns and 4 rows. Frame 9 has u = 0.125 and v = 0.25, so column 1, row 1.
                // Adding 0.5 rounds to the nearest cell instead of cutting down.
                const int column = static_cast<int>(p.vertices[0].u * 8.0f + 0.5f);
                const int row = static_cast<int>(p.vertices[0].v * 4.0f + 0.5f);
                seen.insert(row * 8 + column);
            }
        }
        EXPECT_EQ(seen, c.allowed) << c.first << ".." << c.last;
    }
}

TEST_F(ParticleTest, FinishedEffectsAndGroupsAreReusedByName)
{
    ConfigValues v;
    v.initial = 2;
    v.alphaFalloff = 0.5f;
    AddConfig(v);
    // The map only decides what is on screen; a camera over the test's points.
    GetBattleMap().Init(4000.0f, 3000.0f, 0.5f, "");
    SpawnParticleEffect("test", 1.0f, 2.0f, 0.0f, 0.0f);
    EXPECT_EQ(CountActiveParticleEffects(), 1);
    GetEffectClock().frameTime = 12.0f;
    // The particles fade in two steps after their first 100 ms, so about 11 frames are enough; the
    // limit only stops a hang.
    for (int i = 0; i < 30 && CountActiveParticleEffects() > 0; ++i)
    {
        UpdateParticleEffects();
    }
    EXPECT_EQ(CountActiveParticleEffects(), 0);
    EXPECT_EQ(CountPooledParticleEffects(), 1);
    SpawnParticleEffect("test", 5.0f, 6.0f, 0.0f, 0.0f);
    EXPECT_EQ(CountActiveParticleEffects(), 1);
    EXPECT_EQ(CountPooledParticleEffects(), 0) << "the pooled effect was restarted";

    GUI_ParticleEmmiterGroup* g = CreateParticleEmmiterGroup("boom", 0.0f, 0.0f, 0.0f, 0.0f);
    ASSERT_NE(g, nullptr);
    // No emitters means the group is new and the caller must fill it. A pooled one comes back with
    // its emitters restarted at the new position, as checked below.
    EXPECT_FALSE(g->HasEmmiters());
    ASSERT_TRUE(g->AddEmmiter(CreateParticleEmmiter("test", 0.0f, 0.0f, 0.0f, 0.0f)));
    g->ReturnToPool();
    EXPECT_EQ(CountPooledEmmiterGroups("boom"), 1);
    EXPECT_EQ(CreateParticleEmmiterGroup("boom", 3.0f, 4.0f, 0.0f, 0.0f), g);
    EXPECT_TRUE(g->emmiters[0]->IsActive());
    EXPECT_FLOAT_EQ(g->emmiters[0]->x, 3.0f);
    EXPECT_EQ(CountPooledEmmiterGroups("boom"), 0);
    g->ReturnToPool();
    // With reuse off a new group is built although "boom" has one in the pool.
    ReuseEmmiterGroups = false;
    GUI_ParticleEmmiterGroup* fresh = CreateParticleEmmiterGroup("boom", 0.0f, 0.0f, 0.0f, 0.0f);
    ReuseEmmiterGroups = true;
    EXPECT_NE(fresh, g);
    EXPECT_FALSE(fresh->HasEmmiters());

    // A group whose ship goes away is pooled, not left running for nobody.
    {
        GUI_RenderObject ship;
        GUI_RenderObject::AttachToParent(*fresh, ship);
        fresh->active = true;
        GUI_ParticleEmmiterGroup::ReleaseFinished();
        // The one counted is g: fresh still has a living parent, so the release leaves it running.
        EXPECT_EQ(CountPooledEmmiterGroups("boom"), 1);
    }
    // The ship's destructor has cleared the parent pointer, and this pass pools the orphaned
    // group.
    GUI_ParticleEmmiterGroup::ReleaseFinished();
    EXPECT_EQ(CountPooledEmmiterGroups("boom"), 2);
    EXPECT_EQ(fresh->GetParent(), nullptr);
}

// A spinning particle turns by whole degrees: its drawn sine and cosine are the start-up
// tables' entries for the degree it has reached.
TEST_F(ParticleTest, ASpinningParticleTurnsByTheWholeDegreeTables)
{
    // The tables must be filled before the first Render reads them.
    InitTrigTables();
    ConfigValues v;
    v.initial = 40;
    // Without fading, the particles stay alive through all the frames.
    v.alphaFalloff = 0.0f;
    GUI_ParticleConfig& config = AddConfig(v);
    // Fractional speeds bring the angles between whole degrees, where truncating and rounding give
    // different entries.
    config.minSpinSpeed = 3.7f;
    config.maxSpinSpeed = 11.3f;
    GUI_ParticleEmmiter e("test", 100.0f, 100.0f, 0.0f, 0.0f);
    for (int frame = 0; frame < 5; ++frame)
    {
        e.Render();
        for (const GUI_Particle& p : e.Particles())
        {
            if (!p.alive)
            {
                continue;
            }
            // The cast cuts the fraction off, so 7.4 degrees reads entry 7. The angle has to stay
            // from 0 up to but not including 360, which is asserted before it is used as an index.
            const auto degree = static_cast<std::size_t>(p.angle);
            ASSERT_LT(degree, 360u);
            EXPECT_EQ(p.sine, SinTable()[degree]) << p.angle;
            EXPECT_EQ(p.cosine, CosTable()[degree]) << p.angle;
        }
    }
}
