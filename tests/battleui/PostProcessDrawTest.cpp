/*
 * Draws whole skirmish battles and judges the result from three sides: the state of the
 * post-processor and its neighbours, the colours read back from the surfaces, and the text of the
 * error log. A test sets the SHADERS option and its scenario first, then shows the battle on the
 * fixture's screen, renders frames and checks. The option and the particle lists are shared beyond
 * one test, so the fixture resets them around each. The last test draws nothing: it loads the
 * effect files from disk and checks that they build.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "BattleScreenFixture.h"
#include "app/SIM_Options.h"
#include "render/GUI_DistortionManager.h"
#include "render/GUI_NebulaLightning.h"
#include "render/GUI_ParticleConfig.h"
#include "render/GUI_ParticleEmmiter.h"
#include "render/GUI_ParticleEmmiterGroup.h"
#include "render/GUI_PostProcessor.h"
#include "render/GUI_TerrainItem.h"

// The battle screen's scenery and post-processing on the headless device, with the option
// SHADERS on and off.
class PostProcessDrawTest : public BattleScreenFixture
{
protected:
    void SetUp() override
    {
        BattleScreenFixture::SetUp();
        // The targets the game makes at start-up.
        if (GetD3DEngine().GetTexture("rt_offscreen1") == nullptr)
        {
            GetD3DEngine().CreateGameRenderTargets();
        }
        // Particle groups, effects and configs are reached through class-wide or free functions,
        // not through the fixture, so leftovers of an earlier test in the same process would carry
        // over into this one.
        GUI_ParticleEmmiterGroup::DeleteAll();
        DeleteParticleEffects();
        DeleteParticleConfigs();
    }
    void TearDown() override
    {
        GUI_ParticleEmmiterGroup::DeleteAll();
        // One test switches the option to 0; putting it back to 1 keeps that from reaching
        // whichever test runs next.
        GetOptions().SetVariable("SHADERS", 1.0f);
        BattleScreenFixture::TearDown();
    }
    // This overload hides the base class's Show, hence the qualified call inside. It ties the
    // battle to the fixture's own screen, so tests can look into that screen's effects afterwards.
    void Show(SIM_Battle& battle)
    {
        BattleScreenFixture::Show(battle, screen_);
        ForgetTransition();
    }
    std::string Errors() const
    {
        // A log that was never written counts as no errors, not as a failure.
        return std::filesystem::exists(ErrorLog()) ? testsupport::ReadFile(ErrorLog()) : "";
    }
    // How many of a grid of back-buffer pixels are not black: the scene reached the screen.
    int LitPixels(platform::GfxTexture* surface = nullptr)
    {
        std::vector<uint8_t> rgba;
        EXPECT_EQ(GetD3DEngine().Device()->ReadPixels(surface, {0, 0, 1024, 768}, rgba),
                  platform::GfxResult::Ok);
        // The grid has 8 rows (y 50 to 750) and 10 columns (x 50 to 950), 80 samples in all, so
        // the tests' "more than 40" means over half of them are lit.
        int lit = 0;
        for (int y = 50; y < 768; y += 100)
        {
            for (int x = 50; x < 1024; x += 100)
            {
                // Four bytes a pixel, rows packed: the sample at (50, 50) starts at byte (50 *
                // 1024 + 50) * 4 = 205000. Alpha is not looked at, and a buffer that came back too
                // short counts as unlit instead of being read past its end.
                const std::size_t at = (static_cast<std::size_t>(y) * 1024 + x) * 4;
                lit += at + 2 < rgba.size() && (rgba[at] | rgba[at + 1] | rgba[at + 2]) != 0;
            }
        }
        return lit;
    }

    // Nothing failed in the targets, the effects or their parameters.
    void ExpectNoDrawingErrors()
    {
        const std::string errors = Errors();
        // These are plain substrings, matched with case and anywhere in the log, so a message that
        // merely mentions an .fx file name fails the check too.
        for (const char* what : {"render target", "ClearScreen", "SetVariable", "Effect", "fx"})
        {
            EXPECT_EQ(errors.find(what), std::string::npos) << errors;
        }
    }

    GUI_BattleGUI screen_;
};

TEST_F(PostProcessDrawTest, WithShadersTheSceneIsComposedThroughTheScenarioGrade)
{
    ASSERT_TRUE(GetD3DEngine().ShaderSupport());
    GetOptions().SetVariable("SHADERS", 1.0f);
    SIM_Battle& battle = SetUpSkirmish(true, "skirmish_nebula");
    Show(battle);
    ASSERT_NE(screen_.effects[GUI_BattleGUI::kScenarioEffect].effect, nullptr)
        << "the nebula names its colour grade";
    EXPECT_GT(GetNebulaLightning().strength, 0.0f);
    EXPECT_EQ(GUI_TerrainItem::FrontList().size(), 2u) << "gas drifts over the nebula battle";
    RenderFrames(3);
    const GUI_PostProcessor& post = GetPostProcessor();
    EXPECT_TRUE(post.ScenarioWanted());
    ASSERT_GE(post.OpCount(), 3);
    EXPECT_EQ(post.Ops()[0], GUI_PostProcessor::Op::ReadOffscreen1);
    // The scene was drawn offscreen, and the frame ends on the back buffer with the graded
    // picture on it.
    EXPECT_GT(LitPixels(GetD3DEngine().GetTexture("rt_offscreen1")), 40);
    EXPECT_EQ(GetD3DEngine().Device()->GetRenderTarget(), nullptr);
    EXPECT_GT(LitPixels(), 40);
    ExpectNoDrawingErrors();

    // A lightning flash draws the backdrop brighter than the dark sky it lights.
    GUI_NebulaLightning& lightning = GetNebulaLightning();
    const uint32_t dark = Pixel(512, 384);
    lightning.Init(0.0f, 1.0f);
    lightning.StartStorm();
    // With a flash this long, one frame hardly moves it. It starts one unit short of the halfway
    // point, where the intensity is expected to be 1 within 0.001.
    lightning.flashDuration = 1.0e6f;
    lightning.flashTime = 0.5e6f - 1.0f;
    screen_.paused = true; // holds the flash at its peak
    RenderFrames(1);
    EXPECT_NEAR(lightning.intensity, 1.0f, 1e-3f);
    const uint32_t lit = Pixel(512, 384);
    // Sums the three colour channels, 0 to 765, leaving out the top byte.
    const auto brightness = [](uint32_t c)
    { return ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF); };
    EXPECT_GE(brightness(lit), brightness(dark));
    ExpectNoDrawingErrors();
}

TEST_F(PostProcessDrawTest, WithoutShadersTheSceneGoesStraightToTheScreen)
{
    GetOptions().SetVariable("SHADERS", 0.0f);
    SIM_Battle& battle = SetUpSkirmish(true, "skirmish_convoy");
    Show(battle);
    EXPECT_EQ(screen_.effects[GUI_BattleGUI::kScenarioEffect].effect, nullptr);
    EXPECT_FALSE(GetDistortionManager().Enabled());
    // The planet and the station behind the ships, the shards in front of them.
    EXPECT_EQ(GUI_TerrainItem::BackList().size(), 2u);
    EXPECT_EQ(GUI_TerrainItem::FrontList().size(), 1u);
    // Puts a known plan of three steps in place before the frames, as a marker to compare with
    // afterwards.
    GetPostProcessor().BuildOpList(false, false, false);
    RenderFrames(3);
    // No plan was made or run this time: the last one is still the test's own.
    EXPECT_EQ(GetPostProcessor().OpCount(), 3);
    EXPECT_EQ(GetD3DEngine().Device()->GetRenderTarget(), nullptr);
    EXPECT_GT(LitPixels(), 40);
    ExpectNoDrawingErrors();
}

TEST_F(PostProcessDrawTest, ABreakUpLeavesHeatHazeThatTheDistortionPassReads)
{
    GetOptions().SetVariable("SHADERS", 1.0f);
    SIM_Battle& battle = SetUpSkirmish(true, "skirmish_convoy");
    Show(battle);
    ASSERT_TRUE(GetDistortionManager().Enabled());
    SIM_Ship* cruiser = FirstOfClass(battle.GetEnemyFleet(), SIM_ShipClass::CRUISER);
    ASSERT_NE(cruiser, nullptr);
    GUI_Map& map = GetBattleMap();
    map.CentreOn(cruiser->x, cruiser->y);
    cruiser->BeginDestruction();
    bool hazeSeen = false;
    // The haze does not come at once, so frames are drawn until the post-processor asks for the
    // distortion pass. The limit of 500 ends the test with a failure if it never does.
    for (int i = 0; i < 500 && !hazeSeen; ++i)
    {
        RenderFrames(1);
        hazeSeen = GetPostProcessor().DistortionWanted();
    }
    ASSERT_TRUE(hazeSeen) << "the break-up adds its rings";
    KeepPicture("_haze0.ppm");
    RenderFrames(8);
    KeepPicture("_haze8.ppm");
    EXPECT_GE(GetDistortionManager().RippleCount(), 1u);
    EXPECT_EQ(GetD3DEngine().Device()->GetRenderTarget(), nullptr);
    EXPECT_GT(LitPixels(), 40);
    ExpectNoDrawingErrors();
}

TEST_F(PostProcessDrawTest, AnUnknownScenarioEffectIsLeftOutAndReportedOnce)
{
    GetOptions().SetVariable("SHADERS", 1.0f);
    SIM_Battle& battle = SetUpSkirmish(true, "skirmish_outpost");
    // The scenario's shader name must be set before Show. A name with a directory path in it gets
    // no effect.
    scenario_->shader = "../shaders/nebula_grade.fx";
    Show(battle);
    EXPECT_EQ(screen_.effects[GUI_BattleGUI::kScenarioEffect].effect, nullptr);
    screen_.Deactivate();
    scenario_->shader = "no_such_grade.fx";
    Show(battle);
    screen_.Deactivate();
    // Showing the same unknown name a second time tries for a repeated report; the count below
    // must still be 1.
    Show(battle);
    EXPECT_EQ(screen_.effects[GUI_BattleGUI::kScenarioEffect].effect, nullptr);
    RenderFrames(2);
    EXPECT_FALSE(GetPostProcessor().ScenarioWanted());
    const std::string errors = Errors();
    const auto count = [&errors](const std::string& what)
    {
        int n = 0;
        for (auto at = errors.find(what); at != std::string::npos; at = errors.find(what, at + 1))
        {
            ++n;
        }
        return n;
    };
    EXPECT_EQ(count("no_such_grade.fx"), 1);
    EXPECT_EQ(count("../shaders/nebula_grade.fx"), 1);
    scenario_->shader.clear();
}

TEST_F(PostProcessDrawTest, EveryShippedEffectBuildsAndTakesTheParametersTheGameSets)
{
    ASSERT_TRUE(GetD3DEngine().ShaderSupport());
    // Only the effects listed here have parameters checked; any other .fx file in the directory
    // just has to build and offer a valid technique.
    const std::map<std::string, std::vector<std::string>> parameters = {
        {"motionblur.fx", {"bluroffsetx", "bluroffsety", "blurintensity"}},
        {"nebulalightning.fx", {"intensity"}},
        {"shader.fx", {"contrast"}},
        {"hologram.fx", {"intensity", "scan_src"}},
        {"shieldblast.fx", {"global_alpha", "scroll_progress"}},
    };
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator("data/shaders"))
    {
        if (entry.path().extension() != ".fx")
        {
            continue;
        }
        const std::string name = entry.path().filename().string();
        GShaderEffect effect;
        GShaderEffect::Load("data/shaders/" + name, effect);
        ASSERT_NE(effect.effect, nullptr) << name << " does not build";
        platform::GfxProgram* program = effect.effect->FirstValidTechnique();
        ASSERT_NE(program, nullptr) << name;
        if (const auto found = parameters.find(name); found != parameters.end())
        {
            for (const std::string& parameter : found->second)
            {
                // A missing parameter does not stop the loop, so one run names them all, whereas
                // an effect that fails to build ends the test.
                EXPECT_TRUE(program->HasFloat(parameter)) << name << " lacks " << parameter;
            }
        }
        ++checked;
    }
    // Without this floor, a directory holding no .fx files would pass with nothing checked.
    EXPECT_GE(checked, 10);
}
