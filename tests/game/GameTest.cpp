/*
 * Tests the game object's switching between modes, its routing of keys and clicks, the files it
 * writes, its frame and its shutdown, along with the screen fader and the transitions. Spy modes
 * stand in for real screens and write their calls to one shared list, whose order shows who was
 * called first. The game, the input and the fake clock are shared by the whole process, so
 * fixtures and tests put them back afterwards. Where timing matters the clock is faked, which
 * makes delays exact. Shutdown runs in child processes because it releases what other tests need.
 */
#include "GfxTestSupport.h"

#include "app/PrefsFile.h"
#include "app/UserFolderService.h"
#include "battleui/GUI_BattleGUI.h"
#include "battleui/GUI_BattleStatsScreen.h"
#include "campaignui/GUI_Campaign.h"
#include "editors/GUI_HullEditor.h"
#include "editors/GUI_ScenarioEditor.h"
#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/SIM_Internet.h"
#include "engine/ScreenSize.h"
#include "fleet/GUI_DeploymentGUI.h"
#include "fleet/GUI_ShipDesignGUI.h"
#include "frontend/GUI_ChooseScenario.h"
#include "frontend/GUI_LoadingScreen.h"
#include "frontend/GUI_MainMenu.h"
#include "frontend/GUI_Options.h"
#include "frontend/GUI_RaceScreen.h"
#include "frontend/GUI_UnlockShop.h"
#include "game/Game.h"
#include "gui/CInput.h"
#include "gui/GUI_ScreenFader.h"
#include "gui/GUI_Transition.h"
#include "gui/GameModeId.h"
#include "online/GUI_ChallengeList.h"
#include "online/GUI_LoginScreen.h"
#include "online/GUI_OnlineMessagesScreen.h"
#include "online/SIM_OnlineMessageManager.h"
#include "platform/Clock.h"
#include "render/GUI_Starfield.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace
{
// A mode that writes down what the frame asked of it.
struct SpyMode : GUI_GameModeBase
{
    // The list is held by reference, so two spies write to the same one and their calls can be
    // compared in order. It has to outlive both spies.
    SpyMode(std::string name, std::vector<std::string>& calls) : name(std::move(name)), calls(calls)
    {
    }
    void Activate() override { calls.push_back(name + ".Activate"); }
    void Deactivate() override { calls.push_back(name + ".Deactivate"); }
    // Keys go to a list of their own, so a test can compare the codes without the other calls
    // between them.
    void OnKey(int keyCode) override { keys.push_back(keyCode); }
    void LeftClick() override { calls.push_back(name + ".LeftClick"); }
    void WheelUp() override { calls.push_back(name + ".WheelUp"); }
    // Only counted, so that drawn frames do not fill the shared list of calls.
    void Render() override { ++renders; }
    std::string name;
    std::vector<std::string>& calls;
    std::vector<int> keys;
    int renders = 0;
};

// Puts the game back in a known mode state after each test.
class GameModeTest : public testsupport::HomeFixture
{
protected:
    void TearDown() override
    {
        // The spies are members of the fixture, so the game must let go of them before they are
        // destroyed.
        GetGame().SwitchMode(0, nullptr);
        testsupport::HomeFixture::TearDown();
    }
    std::vector<std::string> calls_;
    SpyMode a_{"a", calls_};
    SpyMode b_{"b", calls_};
};

TEST(GameModeTable, EveryIdGivesItsScreenAndUnknownIdsGiveTheBattle)
{
    const std::vector<std::pair<int, GUI_GameModeBase*>> table = {
        {MODE_SHIPDESIGN, &GetShipDesignGUI()},
        {MODE_DEPLOYMENT, &GetDeploymentGUI()},
        {MODE_CHOOSESCENARIO, &GetChooseScenario()},
        {MODE_LOGIN, &GetLoginScreen()},
        {MODE_CHALLENGELIST, &GetChallengeList()},
        {MODE_OPTIONS, &GetOptionsScreen()},
        {MODE_HULLEDITOR, &GetHullEditor()},
        {MODE_LOADING, &GetLoadingScreen()},
        {MODE_UNLOCKSHOP, &GetUnlockShop()},
        {MODE_RACESCREEN, &GetRaceScreen()},
        {MODE_ONLINEMESSAGES, &GetOnlineMessagesScreen()},
        {MODE_SCENARIOEDITOR, &GetScenarioEditor()},
        {MODE_CAMPAIGN, &GetCampaignScreen()},
        {MODE_MAINMENU, &GetMainMenu()},
        {MODE_BATTLESTATS, &GetBattleStatsScreen()},
        {0, &GetBattleGUI()},
        {5, &GetBattleGUI()},
        {99, &GetBattleGUI()},
        {-1, &GetBattleGUI()},
    };
    for (const auto& [id, mode] : table)
    {
        // Compares addresses, so each id must lead to the very object its accessor returns, not to
        // an equal one.
        EXPECT_EQ(Game::ModeForId(id), mode) << id;
    }
}

TEST_F(GameModeTest, SwitchingDeactivatesTheOldModeBeforeActivatingTheNew)
{
    Game& game = GetGame();
    // Drops any mode left from before, so the next switch starts from none.
    game.SwitchMode(0, nullptr);
    game.SwitchMode(MODE_MAINMENU, &a_);
    EXPECT_TRUE(calls_.empty()) << "the first mode is not activated by the switch";

    game.SwitchMode(MODE_OPTIONS, &b_);
    // The old mode must be left before the new one starts. Since both spies share the list, the
    // reverse order would fail here.
    EXPECT_EQ(calls_, (std::vector<std::string>{"a.Deactivate", "b.Activate"}));
    EXPECT_EQ(game.GetModeId(), MODE_OPTIONS);
    EXPECT_EQ(game.GetMode(), &b_);

    calls_.clear();
    game.SwitchMode(MODE_OPTIONS, &b_);
    EXPECT_TRUE(calls_.empty()) << "switching to the current mode calls neither";
}

TEST_F(GameModeTest, KeysGoToTheModeExceptPrintScreen)
{
    Game& game = GetGame();
    game.SwitchMode(MODE_MAINMENU, &a_);
    game.OnKey(30);
    game.OnKey(1);
    // No user root here: the screenshot has no place, and is never taken at the filesystem's
    // root.
    const std::string previousRoot = UserFolders().GetDirectory(0);
    // The folders are shared by the process, so the previous root is kept above and put back right
    // after the key.
    UserFolders().UseUserRoot("");
    game.OnKey(183);
    UserFolders().UseUserRoot(previousRoot);
    // 183 is missing from the list: print screen does not reach the mode even when no screenshot
    // can be taken.
    EXPECT_EQ(a_.keys, (std::vector<int>{30, 1}));
    EXPECT_FALSE(GetD3DEngine().ScreenshotPending());
}

TEST_F(GameModeTest, ClicksAreDroppedWhileInputIsBlockedButWheelTurnsAreNot)
{
    GetGame().SwitchMode(MODE_MAINMENU, &a_);
    CInput& input = GetInput();
    input.inputBlocked = true;
    input.OnLeftButtonDown();
    input.OnWheelUp();
    input.inputBlocked = false;
    input.OnLeftButtonDown();
    // The click made while input was blocked is dropped, not kept for later: after the block ends
    // only the second click arrives.
    EXPECT_EQ(calls_, (std::vector<std::string>{"a.WheelUp", "a.LeftClick"}));
}

// Holds a key in a test input manager whose key state the test sets.
struct HeldKeyInput : CInput
{
    // 0x80 marks a key as down and 0 as up. The code is used as an index without a check, so it
    // must lie within the key state array.
    void Hold(int key, bool down) { keyState_[static_cast<size_t>(key)] = down ? 0x80 : 0; }
};

TEST_F(GameModeTest, AHeldKeyRepeatsAfter500msThenEvery70ms)
{
    GetGame().SwitchMode(MODE_MAINMENU, &a_);
    // A separate input object, whose keys still arrive at the spy because it is the game's current
    // mode.
    HeldKeyInput input;
    platform::SetFakeTime(10000.0);
    input.Hold(30, true);
    input.OnKeyDown(30);

    // Starts with the press itself, which OnKeyDown sends before the loop begins.
    std::vector<double> sentAt = {10000.0};
    // Steps of 10 ms land exactly on the repeats: 10000 + 500 = 10500, then 10570, 10640, 10710
    // and 10780. The next, at 10850, falls after the loop.
    for (double now = 10000.0; now <= 10800.0; now += 10.0)
    {
        size_t before = a_.keys.size();
        input.UpdateKeyRepeat(static_cast<float>(now));
        if (a_.keys.size() > before)
        {
            sentAt.push_back(now);
        }
    }
    EXPECT_EQ(sentAt, (std::vector<double>{10000, 10500, 10570, 10640, 10710, 10780}));

    input.Hold(30, false);
    // A repeat was due at 10850, but the key is up, so this update ends the repeating. Holding the
    // key again without a new OnKeyDown must not start it again.
    input.UpdateKeyRepeat(10900.0f);
    input.Hold(30, true);
    input.UpdateKeyRepeat(11500.0f);
    EXPECT_EQ(a_.keys.size(), sentAt.size()) << "a released key stops repeating";
    // The fake time holds for the whole process and would otherwise stay frozen for later tests.
    platform::ClearFakeTime();
}

TEST(GameFiles, ScreenshotNameUsesDayMonthYearAndTwentyFourHourTime)
{
    // A std::tm counts months from 0 and years from 1900, so 0 becomes "01" and 111 becomes
    // "2011". Single digits are padded to two.
    std::tm when{};
    when.tm_mday = 3;
    when.tm_mon = 0;
    when.tm_year = 111;
    when.tm_hour = 21;
    when.tm_min = 5;
    when.tm_sec = 9;
    EXPECT_EQ(Game::ScreenshotFileName("/home/u/My Games/Veltrane", when),
              "/home/u/My Games/Veltrane/screenshot_03-01-2011_21-05-09.bmp");
}

// The player's folders are this case's user root, as start-up makes them the game's.
class GameFilesTest : public testsupport::UserRootFixture
{
protected:
    void SetUp() override
    {
        // Runs first because UserRoot comes from the base fixture. TearDown goes the other way and
        // puts the old root back before the base cleans up.
        testsupport::UserRootFixture::SetUp();
        previousRoot_ = UserFolders().GetDirectory(0);
        UserFolders().UseUserRoot(UserRoot());
    }
    void TearDown() override
    {
        UserFolders().UseUserRoot(previousRoot_);
        testsupport::UserRootFixture::TearDown();
    }
    std::string previousRoot_;
};

// The frame writes the window settings the next start reads back, in the file's one layout.
TEST_F(GameFilesTest, SavePrefsWritesTheWindowSettingsTheNextStartReads)
{
    struct Case
    {
        int width;
        int height;
        bool windowed;
        const char* file;
    };
    const Case cases[] = {
        {1280, 800, true,
         "[prefs]\nwidth = 1280\nheight = 800\nwindowed = 1\nsound_channels = 512\n"},
        {1024, 768, false,
         "[prefs]\nwidth = 1024\nheight = 768\nwindowed = 0\nsound_channels = 512\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        GetGame().SavePrefs(c.width, c.height, c.windowed);
        // The whole text is compared, so the second case also shows that a save replaces the file
        // and does not add to it.
        EXPECT_EQ(testsupport::ReadFile(UserRoot() + "/prefs.ini"), c.file);
        int width = 0;
        int height = 0;
        // Starts as the opposite of the expected value, so the check fails unless Read sets it.
        // The zero sizes serve the same end, and 1920 by 1080 matches neither case.
        bool windowed = !c.windowed;
        PrefsFile::Read(1920, 1080, width, height, windowed);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        EXPECT_EQ(windowed, c.windowed);
    }
}

// The version text the frame gives is the build an assertion report names.
TEST_F(GameFilesTest, TheVersionTextIsTheBuildAssertionsName)
{
    const std::string version = GetGame().GetVersionText();
    ASSERT_FALSE(version.empty());
    ReportAssertFailure(false, "src/Game", 42);
    const std::string report = GetLastAssertionText();
    ASSERT_GE(report.size(), version.size());
    // 7 is the length of ",build:", so this cuts off exactly the end of the report: the marker and
    // the version after it.
    EXPECT_EQ(report.substr(report.size() - version.size() - 7), ",build:" + version);
}

class GameFrameTest : public testsupport::GfxFixture
{
protected:
    void SetUp() override
    {
        testsupport::GfxFixture::SetUp();
        GetAppFlags().running = true;
        GetGame().SwitchMode(MODE_MAINMENU, &mode_);
    }
    void TearDown() override
    {
        // The game must not keep a pointer to mode_, which is destroyed with the fixture.
        GetGame().SwitchMode(0, nullptr);
        platform::ClearFakeTime();
        testsupport::GfxFixture::TearDown();
    }
    std::vector<std::string> calls_;
    SpyMode mode_{"menu", calls_};
};

TEST_F(GameFrameTest, ALostDeviceIsRestoredAndItsResourcesRebuiltBeforeDrawing)
{
    Game& game = GetGame();
    D3DEngine& engine = GetD3DEngine();
    // The targets and the starfield are made before the loss, so the frame has to rebuild them,
    // not create them for the first time.
    game.CreateRenderTargets();
    GetStarfield().Build();

    engine.SimulateDeviceLoss();
    // One frame has to do it all: restore the device, rebuild the resources and still draw the
    // mode once.
    game.Frame();

    EXPECT_EQ(engine.TestCooperativeLevel(), platform::GfxResult::Ok);
    for (const char* target : {"rt_ship", "rt_offscreen1", "rt_offscreen2", "rt_transition",
                               "rt_distortion", "rt_selection"})
    {
        EXPECT_NE(engine.GetTexture(target), nullptr) << target;
    }
    EXPECT_TRUE(GetStarfield().IsBuilt());
    EXPECT_EQ(mode_.renders, 1);
    const std::string log = testsupport::ReadFile(UserRoot() + "/debug/debug.txt");
    // The two messages must stand directly one after the other, which shows that the targets are
    // made as part of the rebuild.
    EXPECT_NE(log.find("Rebuilding directx resources\ncreating render targets\n"),
              std::string::npos)
        << log;
}

// The game's end keeps the player's messages for the next start when they changed in the
// run, then lets go of them. It runs in a process of its own: the end releases what the other
// cases use.
TEST_F(GameFrameTest, TheEndSavesTheMessagesThenLetsGoOfThem)
{
    const std::string cache = UserRoot() + "/web/oldmessages.txt";
    const std::string kept = "##,57,2026-1-2,msg,Cal,\"old news\"\n";
    // The cache starts with two messages. Message 12 is deleted below, so the text in kept is
    // exactly what the saved file must hold afterwards.
    testsupport::WriteFile(cache, kept + "##,12,2026-1-1,msg,Cal,\"older\"\n");
    // In this style googletest starts the child as a new process that runs the test again up to
    // the statement, so the set-up above takes place in the child too.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The cache is removed before Shutdown, so a file found afterwards can only come from the
    // shutdown. The exit code tells the failures apart: 2 for a failed preparation, 3 for a wrong
    // or absent file, 4 for messages still held. _Exit ends the child without running static
    // destructors.
    EXPECT_EXIT(
        {
            UserFolders().UseUserRoot(UserRoot());
            // No server answers: the delete is the player's own.
            GetInternet().SetServer("http", "127.0.0.1", 1);
            SIM_OnlineMessageManager& messages = GetOnlineMessageManager();
            if (messages.AllMessages().size() != 2 || !messages.DeleteMessage(12))
                std::_Exit(2);
            std::filesystem::remove(cache);
            GetGame().Shutdown();
            if (testsupport::ReadFile(cache) != kept)
                std::_Exit(3); // not saved
            if (!messages.AllMessages().empty())
                std::_Exit(4); // still held
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// A run in which the messages did not change leaves their cache as it found it: the same
// bytes and time, and none made where there was none. Each run is a process of its own.
TEST_F(GameFrameTest, TheEndOfARunWithoutMessagesWritesNoCache)
{
    const std::string cache = UserRoot() + "/web/oldmessages.txt";
    const std::string highest = UserRoot() + "/web/lastmessageid";
    const std::string lines = "##,57,2026-1-2,msg,Cal,\"old news\"\n";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const bool present : {false, true})
    {
        SCOPED_TRACE(present ? "a cache" : "no cache");
        // The files are prepared inside the child. Exit code 2 covers a cache that appeared or
        // vanished as well as a new id file; 3 means the cache's bytes or time changed.
        EXPECT_EXIT(
            {
                std::filesystem::remove(cache);
                std::filesystem::remove(highest);
                const auto old =
                    std::filesystem::file_time_type::clock::now() - std::chrono::hours(50);
                if (present)
                {
                    // Written first and dated afterwards, since writing renews the time. Being 50
                    // hours old, the file would betray a rewrite even with the same bytes.
                    testsupport::WriteFile(cache, lines);
                    std::filesystem::last_write_time(cache, old);
                }
                UserFolders().UseUserRoot(UserRoot());
                GetOnlineMessageManager();
                GetGame().Shutdown();
                if (std::filesystem::exists(highest) || std::filesystem::exists(cache) != present)
                    std::_Exit(2); // a file made
                if (present && (testsupport::ReadFile(cache) != lines ||
                                std::filesystem::last_write_time(cache) != old))
                    std::_Exit(3); // the cache written again
                std::_Exit(0);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

// The fader hands its action a single integer, which here carries the address of the counter. That
// int must still exist when the action runs.
void CountCall(intptr_t word)
{
    *reinterpret_cast<int*>(word) += 1;
}

TEST_F(GameFrameTest, TheFaderRunsItsActionOnceAfterTheScreenIsBlack)
{
    int calls = 0;
    platform::SetFakeTime(1000.0);
    // The fade starts at 1000 ms, and input is blocked from this call on, before any frame is
    // drawn.
    GetScreenFader().FadeOutAndCall(&CountCall, reinterpret_cast<intptr_t>(&calls));
    EXPECT_TRUE(GetInput().inputBlocked);

    platform::SetFakeTime(1100.0);
    GetGame().Frame();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(GetInput().inputBlocked);

    // At 100 ms the action had not run; by 150 ms the fade is over, the action has run and input
    // is free again.
    platform::SetFakeTime(1150.0);
    GetGame().Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(GetInput().inputBlocked);
    EXPECT_EQ(GetScreenFader().state, GUI_ScreenFader::kIdle);
    // The mask drops the top byte and leaves the three colour bytes.
    EXPECT_EQ(Pixel(10, 10) & 0x00FFFFFF, 0u) << "the last faded frame is black";

    // A later frame must not run the action a second time.
    platform::SetFakeTime(1300.0);
    GetGame().Frame();
    EXPECT_EQ(calls, 1);
}

TEST_F(GameFrameTest, TransitionsAlternateBetweenTheDiagonalAndTheCircularWipe)
{
    GUI_Transition& transition = GetTransition();
    // The transition is shared and keeps its style between uses, so the starting style is set
    // here.
    transition.style = 0;
    std::vector<int> styles;
    for (int i = 0; i < 3; ++i)
    {
        // Noted before the pass begins, so the list holds the style each pass starts with.
        styles.push_back(transition.style);
        platform::SetFakeTime(5000.0 + i * 2000.0);
        transition.Arm();
        transition.Draw();
        EXPECT_TRUE(transition.active);
        // The passes start 2000 ms apart, the second at 7000. Each is active at its first Draw and
        // has finished 850 ms later, at 7850 for the second.
        platform::SetFakeTime(5000.0 + i * 2000.0 + 850.0);
        transition.Draw();
        EXPECT_FALSE(transition.active);
    }
    EXPECT_EQ(styles, (std::vector<int>{0, 1, 0}));
}

TEST_F(GameFrameTest, TransitionGeometryFollowsTheScreenAndRenderTargets)
{
    // Only EXPECT checks follow, which do not leave the test, so the line at the end that restores
    // the size is reached.
    ScreenSizeInfo saved = ScreenSize();
    ScreenSize() = {1280, 720};
    GetGame().CreateRenderTargets();
    GUI_Transition& transition = GetTransition();
    transition.ComputeScreenScale();
    // 1280 / 2048 = 0.625 and 720 / 1024 = 0.703125: the screen fills only that part of a 2048 by
    // 1024 target.
    EXPECT_FLOAT_EQ(transition.uMax, 0.625f);
    EXPECT_FLOAT_EQ(transition.vMax, 0.703125f);

    // Half way, the wipe's line runs from the top-right corner to the bottom-left one.
    transition.BuildDiagonal(0.5f);
    // The screen's edges lie half a pixel up and to the left, from -0.5 to 1279.5 and 719.5,
    // because Direct3D 9 puts pixel centres on whole coordinates.
    EXPECT_FLOAT_EQ(transition.triangle[0].x, -0.5f);
    EXPECT_FLOAT_EQ(transition.triangle[1].x, 1279.5f);
    EXPECT_FLOAT_EQ(transition.triangle[1].y, -0.5f);
    EXPECT_FLOAT_EQ(transition.triangle[2].x, -0.5f);
    EXPECT_FLOAT_EQ(transition.triangle[2].y, 719.5f);
    EXPECT_FLOAT_EQ(transition.triangle[1].u, 0.625f);
    // White with a top byte of 0, so this end of the strip is fully transparent.
    EXPECT_EQ(transition.fadeStrip[1].color, 0x00FFFFFFu);

    // At the end the hole covers the screen.
    transition.BuildCircular(1.0f);
    // Corner 0 is the top left and corner 3 the bottom right. The mask may reach beyond the
    // screen, so these are bounds and not exact positions.
    EXPECT_LE(transition.maskSquare[0].x, -0.5f);
    EXPECT_LE(transition.maskSquare[0].y, -0.5f);
    EXPECT_GE(transition.maskSquare[3].x, 1279.5f);
    EXPECT_FLOAT_EQ(transition.maskSquare[3].u2, 1.0f);
    ScreenSize() = saved;
}
} // namespace
