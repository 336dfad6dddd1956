#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "GameDesktop.h"
#include "GuiTestSupport.h"
#include "RecordingDesktop.h"
#include "ShellStub.h"
#include "engine/D3DEngine.h"
#include "engine/FileFunctions.h"
#include "engine/GHashTable.h"
#include "engine/SIM_Internet.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "frontend/GUI_DLCBar.h"
#include "frontend/GUI_DLC_Icon.h"
#include "frontend/GUI_LoadingScreen.h"
#include "frontend/GUI_MainMenu.h"
#include "frontend/GUI_TitleBackdrop.h"
#include "frontend/GameManual.h"
#include "frontend/OnlineAccount.h"
#include "frontend/WebLinks.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_ConfirmDialog.h"
#include "gui/GUI_CursorSet.h"
#include "gui/GUI_Message.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameNavigation.h"
#include "platform/ImageFile.h"

using guitest::GuiFixture;

class MainMenuTest : public GuiFixture
{
protected:
    // The menu's texts come from the install's table; a case run earlier in the same process
    // may have left the table empty or holding a fixture's own strings.
    void SetUp() override
    {
        GuiFixture::SetUp();
        GetStringTable().LoadSection("data/strings.ini", false);
    }
};

TEST_F(MainMenuTest, TheButtonRowSpansFromLeftOfTheCentre)
{
    GUI_MainMenu menu;
    // The install holds the campaign's strings, and a test run has no "-editor": nine
    // buttons, 1010 / 9 px apart.
    ASSERT_TRUE(menu.IsPresent(GUI_MainMenu::Campaign));
    ASSERT_FALSE(menu.IsPresent(GUI_MainMenu::HullEditor));
    const GUI_MainMenu::Button row[] = {
        GUI_MainMenu::Battle,  GUI_MainMenu::Campaign, GUI_MainMenu::ShipDesign,
        GUI_MainMenu::Online,  GUI_MainMenu::Options,  GUI_MainMenu::Challenges,
        GUI_MainMenu::Unlocks, GUI_MainMenu::Manual,   GUI_MainMenu::Quit};
    int expectedLeft = 1024 / 2 - 490;
    float x = static_cast<float>(expectedLeft);
    for (GUI_MainMenu::Button button : row)
    {
        const GUI_ButtonText& shown = menu.GetButton(button);
        EXPECT_TRUE(shown.visible);
        EXPECT_EQ(shown.rect.left, static_cast<int>(x)) << shown.label;
        EXPECT_EQ(shown.rect.top, 768 - 32);
        EXPECT_EQ(shown.rect.bottom, 768 - 12);
        x += 1010.0f / 9.0f;
    }
    EXPECT_FALSE(menu.GetButton(GUI_MainMenu::Challenges).enabled) << "no online name stored";
    EXPECT_LE(menu.GetButton(GUI_MainMenu::Quit).rect.right, 1024 / 2 + 510);
    menu.Deactivate();
    EXPECT_EQ(menu.DLCBar(), nullptr);
}

TEST_F(MainMenuTest, EscapeClosesADialogFirstThenAsksToQuit)
{
    GUI_MainMenu menu;
    ShowConfirmDialog("QUIT_APP_CONFIRM_TITLE", "QUIT_APP_CONFIRM_TEXT", nullptr, false);
    ASSERT_TRUE(GetWindowManager().IsDialogOpen());
    menu.OnKey(1);
    EXPECT_FALSE(GetWindowManager().IsDialogOpen());
    menu.OnKey(1);
    EXPECT_TRUE(GetWindowManager().IsDialogOpen()) << "the quit question";
    menu.Deactivate();
}

TEST_F(MainMenuTest, TheMenuDraws)
{
    GUI_MainMenu menu;
    MoveMouse(300, 300);
    menu.Update();
    GetD3DEngine().Device()->SetRenderTarget(nullptr);
    menu.Render();
    const uint32_t strip = Pixel(5, 768 - 5);
    const uint32_t title = Pixel(512, 300);
    EXPECT_NE(strip, 0xDEADBEEF);
    EXPECT_NE(title, 0xFF000000u) << "the title picture covers the screen";
    if (const char* keep = std::getenv("VELTRANE_KEEP_FRONTEND_SHOTS"))
        GetD3DEngine().SaveScreenshot(std::string(keep) + "/mainmenu.bmp");
    menu.Deactivate();
}

// While Kelvarra has never run for the player (no prefs.ini in its folder beside this game's
// in the documents), its banner stands at the top centre, drawn texel for texel; once it has
// run, there is no banner, and a click at the top of the screen opens nothing.
TEST_F(MainMenuTest, TheBannerShowsWhileTheSisterGameHasNeverRun)
{
    const std::string prefs = GUI_MainMenu::SisterGamePrefsPath();
    EXPECT_EQ(prefs, home_.str() + "/Documents/My Games/Kelvarra/prefs.ini");
    std::string error;
    const auto teaser = platform::DecodeImageFile("data/bitmaps/teaser.bmp", error);
    ASSERT_TRUE(teaser.has_value()) << error;
    ASSERT_EQ(teaser->width, 1024);
    ASSERT_EQ(teaser->height, 128);
    const auto texel = [&](int u, int v)
    {
        const std::vector<uint8_t>& rgba = teaser->levels.front();
        const std::size_t i = (static_cast<std::size_t>(v) * 1024 + u) * 4;
        return 0xFF000000u | static_cast<uint32_t>(rgba[i]) << 16 |
               static_cast<uint32_t>(rgba[i + 1]) << 8 | rgba[i + 2];
    };
    // Corners, the lettering and the plate: screen (148 + u, v) shows texel (u, v).
    const std::pair<int, int> samples[] = {
        {0, 0},    {727, 0},  {0, 89},   {727, 89}, {230, 30}, {260, 40}, {300, 66}, {420, 68},
        {600, 45}, {640, 44}, {700, 35}, {100, 80}, {364, 45}, {500, 20}, {20, 70},  {560, 31}};
    testsupport::RecordingDesktop desktop;
    for (const bool hasRun : {false, true})
    {
        SCOPED_TRACE(hasRun ? "Kelvarra has run" : "Kelvarra has never run");
        if (hasRun)
            testsupport::WriteFile(prefs, "[prefs]\nwidth = 1024\n");
        GUI_MainMenu menu;
        MoveMouse(300, 300);
        GetD3DEngine().Device()->SetRenderTarget(nullptr);
        menu.Render();
        int shown = 0;
        for (const auto& [u, v] : samples)
            shown += Pixel(148 + u, v) == texel(u, v) ? 1 : 0;
        if (hasRun)
            EXPECT_LT(shown, 4);
        else
            EXPECT_EQ(shown, static_cast<int>(std::size(samples)));
        if (const char* keep = std::getenv("VELTRANE_KEEP_FRONTEND_SHOTS"); keep && !hasRun)
            GetD3DEngine().SaveScreenshot(std::string(keep) + "/mainmenu_banner.bmp");
        desktop.targets.clear();
        MoveMouse(512, 45);
        PressLeft();
        menu.LeftClick();
        ReleaseLeft();
        EXPECT_EQ(desktop.targets.size(), hasRun ? 0u : 1u);
        menu.Deactivate();
    }
}

// Over the banner the hand cursor shows; a click on it hands the page about Kelvarra, on the
// server the game talks to, to the desktop, and a click beside it does not.
TEST_F(MainMenuTest, TheBannersClickHandsItsPageToTheDesktop)
{
    testsupport::RecordingDesktop desktop;
    GUI_MainMenu menu;
    GetD3DEngine().Device()->SetRenderTarget(nullptr);
    struct Spot
    {
        int x, y;
        bool onBanner;
    };
    for (const Spot spot : {Spot{512, 45, true}, Spot{150, 2, true}, Spot{874, 88, true},
                            Spot{146, 45, false}, Spot{512, 91, false}, Spot{900, 20, false}})
    {
        SCOPED_TRACE(std::to_string(spot.x) + ", " + std::to_string(spot.y));
        desktop.targets.clear();
        MoveMouse(spot.x, spot.y);
        GetCursors().cursorIndex = GUI_CursorSet::kArrow;
        menu.Render();
        EXPECT_EQ(GetCursors().cursorIndex,
                  spot.onBanner ? GUI_CursorSet::kHand : GUI_CursorSet::kArrow);
        PressLeft();
        menu.LeftClick();
        ReleaseLeft();
        if (spot.onBanner)
            EXPECT_EQ(desktop.targets, std::vector<std::string>{GetInternet().ServerAddress() +
                                                                "/veltrane/store/kelvarra"});
        else
            EXPECT_TRUE(desktop.targets.empty());
    }
    GetCursors().cursorIndex = GUI_CursorSet::kArrow;
    menu.Deactivate();
}

// The online services as the main menu sees them, with an update waiting.
struct OnlineWithUpdate final : OnlineAccount
{
    bool IsUserNameStored() override { return true; }
    void CheckForNewMessages() override { guitest::CallLog().push_back("check messages"); }
    void CloseMessageNotice() override { guitest::CallLog().push_back("close notice"); }
    std::string ReadyUpdatePath() override { return "/home/ann/My Games/Veltrane/patches/v2.tar"; }
};

TEST_F(MainMenuTest, TheMenuAnnouncesMessagesAndSaysWhereAnUpdateWaits)
{
    OnlineWithUpdate online;
    ScopedHook<OnlineAccount> installed(OnlineAccountHook(), online);
    GUI_MainMenu menu;
    EXPECT_TRUE(menu.GetButton(GUI_MainMenu::Challenges).enabled) << "a name is stored";
    ASSERT_EQ(guitest::CallLog(), std::vector<std::string>{"check messages"});
    GUI_Message* notice = GUI_Message::Live();
    ASSERT_NE(notice, nullptr);
    EXPECT_NE(notice->text.find("/home/ann/My Games/Veltrane/patches/v2.tar"), std::string::npos);
    EXPECT_EQ(notice->text.find("<PATH>"), std::string::npos);
    menu.Deactivate();
    EXPECT_EQ(guitest::CallLog().back(), "close notice");
}

class DLCBarTest : public GuiFixture
{
};

TEST_F(DLCBarTest, ThreePacksMakeABarAtTheRightEdge)
{
    const std::string file = home_ / "dlc.txt";
    testsupport::WriteFile(file, "[dlc]\n"
                                 "a = nopack_one,First pack,square_box.dds,https://example.org/1,"
                                 "https://store.example.org/1\n"
                                 "b = nopack_two,Second pack,square_box.dds,https://example.org/2,"
                                 "https://store.example.org/2\n"
                                 "c = nopack_three,Third pack,square_box.dds,file:///etc/passwd,"
                                 "https://store.example.org/3\n");
    GUI_DLCBar bar(file);
    ASSERT_EQ(bar.Entries().size(), 3u);
    EXPECT_EQ(bar.rect.left, 1024 - 270);
    EXPECT_EQ(bar.rect.right, 1024);
    EXPECT_EQ(bar.rect.top, 768 - 140);
    EXPECT_EQ(bar.rect.bottom, 768 - 50);
    ASSERT_EQ(bar.ChildWindows().size(), 3u);
    auto* second = dynamic_cast<GUI_DLC_Icon*>(bar.ChildWindows()[1].get());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->rect.left, 1024 - 180);
    EXPECT_FALSE(second->installed);
    EXPECT_EQ(second->Tooltip().lines.empty() ? "" : second->Tooltip().lines[0],
              "Second pack (on sale now)");
    GUI_DLC_Icon::StoreBuild() = false;
    EXPECT_EQ(second->LinkToOpen(), "https://example.org/2");
    GUI_DLC_Icon::StoreBuild() = true;
    EXPECT_EQ(second->LinkToOpen(), "https://store.example.org/2");
    GUI_DLC_Icon::StoreBuild() = false;
    EXPECT_FALSE(second->OnClick(second->rect.left - 10, second->rect.top + 5));
}

// A pack's page with no web browser on the desktop: the click hands the address over, the
// opener ends with 3, and a message names the page.
TEST_F(DLCBarTest, APackPageNothingCanShowIsNamed)
{
    GetStringTable().LoadSection("data/strings.ini", false);
    const std::string file = home_ / "dlc.txt";
    testsupport::WriteFile(file, "[dlc]\na = nopack_one,First pack,square_box.dds,"
                                 "https://example.org/1,https://store.example.org/1\n");
    GUI_DLCBar bar(file);
    ASSERT_EQ(bar.ChildWindows().size(), 1u);
    auto* icon = dynamic_cast<GUI_DLC_Icon*>(bar.ChildWindows()[0].get());
    ASSERT_NE(icon, nullptr);
    testsupport::ShellStub stub(3);
    testsupport::GameDesktop desktop;
    GUI_DLC_Icon::StoreBuild() = false;
    EXPECT_FALSE(icon->OnClick(icon->GetCentreX(), icon->GetCentreY()));
    EXPECT_EQ(GUI_Message::Live(), nullptr) << "not before the desktop has answered";
    desktop.Settle();
    EXPECT_EQ(stub.WaitForLog(),
              std::filesystem::current_path().string() + "\nhttps://example.org/1\n");
    ASSERT_NE(GUI_Message::Live(), nullptr);
    EXPECT_NE(GUI_Message::Live()->text.find("https://example.org/1"), std::string::npos);
    GetWindowManager().DeleteAllWindows();
}

TEST_F(DLCBarTest, AMissingListGivesAnEmptyBar)
{
    GUI_DLCBar bar(home_ / "none.txt");
    EXPECT_TRUE(bar.Entries().empty());
    EXPECT_EQ(bar.rect.left, bar.rect.right);
}

TEST(WebLinks, OnlyPlainWebAddressesAreOpened)
{
    struct Case
    {
        const char* link;
        bool web;
    };
    for (Case c : {Case{"https://example.org/pack", true}, Case{"http://example.org", true},
                   Case{"file:///etc/passwd", false}, Case{"https://", false},
                   Case{"javascript:alert(1)", false}, Case{"-e https://x", false},
                   Case{"https://x.org/a b", false}, Case{"https://x.org/\n", false},
                   Case{"HTTPS://x.org", false}, Case{"", false}})
        EXPECT_EQ(IsWebLink(c.link), c.web) << c.link;
}

TEST(TitleBackdrop, ThePictureFollowsTheScreenWidth)
{
    EXPECT_EQ(GUI_TitleBackdrop::PictureFor(1024, false), "titlescreen1024.bmp");
    EXPECT_EQ(GUI_TitleBackdrop::PictureFor(1025, false), "titlescreen2048.bmp");
    EXPECT_EQ(GUI_TitleBackdrop::PictureFor(1024, true), "campaign_title_1024.bmp");
    EXPECT_EQ(GUI_TitleBackdrop::PictureFor(1920, true), "campaign_title_2048.bmp");
}

// The title a game with the campaign installed shows under the main menu says nothing of a
// campaign the player may never have started: below the game's name, where a subtitle would
// stand, lie only the sky's stars, as on the plain title.
TEST(TitleBackdrop, TheCampaignTitleHasNoSubtitle)
{
    for (const char* name : {"campaign_title_1024.bmp", "campaign_title_2048.bmp",
                             "titlescreen1024.bmp", "titlescreen2048.bmp"})
    {
        SCOPED_TRACE(name);
        std::string error;
        const auto image = platform::DecodeImageFile(std::string("data/bitmaps/") + name, error);
        ASSERT_TRUE(image.has_value()) << error;
        const std::vector<uint8_t>& rgba = image->levels.front();
        // The band below the name, across the middle half of the picture.
        int bright = 0;
        for (int y = image->height / 3 + 50; y < image->height / 3 + 130; ++y)
        {
            for (int x = image->width / 4; x < image->width * 3 / 4; ++x)
            {
                const std::size_t i = (static_cast<std::size_t>(y) * image->width + x) * 4;
                bright += rgba[i] + rgba[i + 1] + rgba[i + 2] > 500 ? 1 : 0;
            }
        }
        EXPECT_LT(bright, 60) << "bright pixels under the title";
    }
}

class LoadingScreenTest : public GuiFixture
{
};

// The loading picture fills every screen, a wide one too: 1,024 pixels square drawn as they
// are left bands of black beside it on a screen 1,280 wide.
TEST_F(LoadingScreenTest, ThePictureFillsTheScreen)
{
    GUI_LoadingScreen screen;
    screen.PickBackdropAndTip();
    for (const auto& [w, h] : {std::pair{1280, 800}, std::pair{1024, 768}, std::pair{1920, 1080}})
    {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        ScreenSize() = {w, h};
        screen.DrawBackdrop();
        guitest::ExpectCoversTheScreen(screen.BackdropSprite(), w, h);
    }
    ScreenSize() = {guitest::kScreenWidth, guitest::kScreenHeight};
}

TEST_F(LoadingScreenTest, HalfTheBarIsDone)
{
    GUI_LoadingScreen screen;
    EXPECT_FALSE(screen.PictureNames().empty());
    screen.DrawProgressBar(0.5f);
    EXPECT_FLOAT_EQ(screen.DoneSprite().width, 256.0f);
    EXPECT_FLOAT_EQ(screen.RemainderSprite().width, 256.0f);
    screen.DrawProgressBar(0.0f);
    EXPECT_FLOAT_EQ(screen.DoneSprite().width, 0.0f);
    EXPECT_FLOAT_EQ(screen.RemainderSprite().width, 512.0f);
}

TEST_F(LoadingScreenTest, OnlyAFinishedScreenMovesOn)
{
    GUI_LoadingScreen screen;
    Navigation().SetMode(9);
    screen.nextMode = 12;
    screen.finished = 0;
    screen.OnKey(57);
    screen.LeftClick();
    EXPECT_EQ(Navigation().GetModeId(), 9);
    screen.PickBackdropAndTip();
    screen.progress = 0.6f;
    screen.DrawProgress();
    // The battle set-up marks the end; the last frame itself needs the render targets.
    screen.finished = 1;
    screen.OnKey(57);
    EXPECT_EQ(Navigation().GetModeId(), 12);
}

// The Manual button opens the manual the game ships with the desktop's opener and then ends
// the game, as it says; a manual that is not there is named and the game goes on.
class MainMenuManualTest : public MainMenuTest
{
protected:
    void PressManual(GUI_MainMenu& menu)
    {
        const GUIRect& at = menu.GetButton(GUI_MainMenu::Manual).rect;
        MoveMouse((at.left + at.right) / 2, (at.top + at.bottom) / 2);
        PressLeft();
        menu.LeftClick();
        ReleaseLeft();
    }
    // The interface sounds and a message's pictures, loaded once as a running game has them,
    // so a message still shows after the test leaves the install folder.
    static void SeeAMessageOnce()
    {
        for (int sound = 0; sound < GUI_SoundManager::kGuiSoundCount; ++sound)
            GetSoundManager().PlayGuiSound(sound);
        ShowMessage("ready", "MANUAL_NOT_OPENED_TITLE");
        GetWindowManager().DeleteAllWindows();
    }
    // A death test's child ends with 7 when the player was told of the manual and the game
    // still runs.
    [[noreturn]] static void EndToldOfTheManual()
    {
        const GUI_Message* said = GUI_Message::Live();
        if (said == nullptr)
            std::_Exit(5);
        if (said->text.find(kGameManualPath) == std::string::npos)
            std::_Exit(6);
        std::_Exit(7);
    }
};

TEST_F(MainMenuManualTest, TheShippedManualOpensWithTheDesktopAndTheGameEnds)
{
    ASSERT_TRUE(FileExists(kGameManualPath)) << "the game ships its manual";
    const std::string manual = testsupport::ReadFile(kGameManualPath);
    EXPECT_EQ(manual.substr(0, 5), "%PDF-");
    EXPECT_NE(manual.find("%%EOF", manual.size() - 8), std::string::npos) << "a whole file";
    testsupport::ShellStub desktop;
    ASSERT_TRUE(desktop.Ready());
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            testsupport::GameDesktop frames;
            GUI_MainMenu menu;
            PressManual(menu);
            frames.Settle();
            std::_Exit(3); // still running: the manual did not end the game
        },
        ::testing::ExitedWithCode(0), "");
    const std::string opened = desktop.WaitForLog();
    EXPECT_EQ(opened, std::filesystem::current_path().string() + "\n" + kGameManualPath + "\n");
}

// A desktop with no program for a PDF: xdg-open ends with 3, the player is told, and the game
// goes on rather than vanishing. MANUAL pressed again asks the desktop again: the second press
// is not taken for one still waiting on the first.
TEST_F(MainMenuManualTest, AManualNothingCanShowIsNamedAndTheGameGoesOn)
{
    ASSERT_TRUE(FileExists(kGameManualPath));
    testsupport::ShellStub desktop(3);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            testsupport::GameDesktop frames;
            GUI_MainMenu menu;
            SeeAMessageOnce();
            PressManual(menu);
            frames.Settle();
            if (GUI_Message::Live() == nullptr)
                std::_Exit(4); // the first press said nothing
            GetWindowManager().DeleteAllWindows();
            std::filesystem::remove(desktop.LogPath());
            PressManual(menu);
            frames.Settle();
            EndToldOfTheManual();
        },
        ::testing::ExitedWithCode(7), "");
    EXPECT_EQ(desktop.WaitForLog(),
              std::filesystem::current_path().string() + "\n" + kGameManualPath + "\n");
}

TEST_F(MainMenuManualTest, AMissingManualIsNamedAndTheGameGoesOn)
{
    testsupport::ShellStub desktop;
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            GUI_MainMenu menu;
            SeeAMessageOnce();
            // An install folder without the manual.
            if (::chdir(home_.str().c_str()) != 0)
                std::_Exit(4);
            PressManual(menu);
            EndToldOfTheManual();
        },
        ::testing::ExitedWithCode(7), "");
    EXPECT_FALSE(std::filesystem::exists(desktop.LogPath())) << "nothing was opened";
}

TEST_F(MainMenuManualTest, ADesktopThatCannotShowTheManualIsNamedAndTheGameGoesOn)
{
    ASSERT_TRUE(FileExists(kGameManualPath));
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            testsupport::GameDesktop frames;
            GUI_MainMenu menu;
            SeeAMessageOnce();
            // A desktop with no opener to start.
            ::setenv("PATH", home_.str().c_str(), 1);
            PressManual(menu);
            frames.Settle();
            EndToldOfTheManual();
        },
        ::testing::ExitedWithCode(7), "");
}
