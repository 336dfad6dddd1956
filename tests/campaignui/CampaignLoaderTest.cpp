#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <utility>

#include "CampaignUIFixture.h"
#include "GameDesktop.h"
#include "ShellStub.h"
#include "campaignui/GUI_CampaignBackdrop.h"
#include "campaignui/GUI_CampaignEntry.h"
#include "campaignui/GUI_CampaignLoadScreen.h"
#include "campaignui/GUI_CampaignLoader.h"
#include "campaignui/GUI_NewCampaign.h"
#include "engine/FileFunctions.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_CheckButton.h"
#include "gui/GUI_ConfirmDialog.h"
#include "gui/GUI_Message.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GUI_TextEditWindow.h"
#include <fstream>
#include <map>

namespace fs = std::filesystem;

struct RowCase
{
    int screenHeight;
    int folders;
    int rows;
};

class LoaderRowsTest : public ::testing::TestWithParam<RowCase>
{
};

TEST_P(LoaderRowsTest, TheDialogIsAsTallAsItsCampaignsAllow)
{
    const RowCase& c = GetParam();
    EXPECT_EQ(GUI_CampaignLoader::RowCount(c.screenHeight, c.folders), c.rows);
}

INSTANTIATE_TEST_SUITE_P(Sizes, LoaderRowsTest,
                         ::testing::Values(RowCase{1080, 5, 5}, RowCase{1080, 0, 2},
                                           RowCase{1080, 1, 2}, RowCase{1080, 40, 15},
                                           RowCase{768, 40, 9}, RowCase{400, 40, 4},
                                           RowCase{600, 3, 3}));

TEST(LoaderDateLineTest, TimeThenSixBlanksThenMonthDayYear)
{
    std::tm when{};
    when.tm_hour = 9;
    when.tm_min = 5;
    when.tm_mon = 6;
    when.tm_mday = 3;
    when.tm_year = 111;
    EXPECT_EQ(GUI_CampaignLoader::FormatDateLine(when), "09:05      07/03/2011");
    when.tm_hour = 23;
    when.tm_min = 59;
    when.tm_mon = 11;
    when.tm_mday = 31;
    when.tm_year = 126;
    EXPECT_EQ(GUI_CampaignLoader::FormatDateLine(when), "23:59      12/31/2026");
}

using CampaignLoaderTest = CampaignUIFixture;

namespace
{
void SetWritten(const std::string& path, int minutesAgo)
{
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::minutes(minutesAgo));
}
} // namespace

TEST_F(CampaignLoaderTest, ListsSavedCampaignsNewestFirst)
{
    WriteFile(Folder("older") + "/progress.txt", "[config]\n");
    WriteFile(Folder("newest") + "/progress.txt", "[config]\n");
    WriteFile(Folder("middle") + "/progress.txt", "[config]\n");
    fs::create_directories(Folder("empty folder"));
    fs::create_directories(Folder(".hidden"));
    WriteFile(Folder(".hidden") + "/progress.txt", "[config]\n");
    SetWritten(Folder("older") + "/progress.txt", 300);
    SetWritten(Folder("middle") + "/progress.txt", 200);
    SetWritten(Folder("newest") + "/progress.txt", 1);

    GUI_CampaignLoader* loader = GUI_CampaignLoader::Open();
    ASSERT_EQ(loader->Entries().size(), 3u);
    EXPECT_EQ(loader->Entries()[0].name, "newest");
    EXPECT_EQ(loader->Entries()[1].name, "middle");
    EXPECT_EQ(loader->Entries()[2].name, "older");
    EXPECT_EQ(loader->Entries()[0].dateLine.size(), 21u);
    // The folder without a save still counts toward the height: four rows at 768 lines.
    EXPECT_EQ(loader->rect.bottom - loader->rect.top, 46 + 46 + 4 * 50);
    EXPECT_EQ(loader->rect.right - loader->rect.left, 600);
    EXPECT_EQ(loader->Strips().size(), 3u);
}

// An ended campaign says how and when it ended beside its name; one that goes on says
// nothing more, and an outcome the game does not know is not shown as an ending.
TEST_F(CampaignLoaderTest, AnEndedCampaignSaysHowItEnded)
{
    // The campaign's own texts, as the game reads them with the campaign installed.
    GetStringTable().LoadSection("campaign/data/campaign_strings.txt", true);
    WriteFile(Folder("won") + "/progress.txt", "[config]\nturn = 11\noutcome = victory\n");
    WriteFile(Folder("lost") + "/progress.txt", "[config]\nturn = 38\noutcome = defeat\n");
    WriteFile(Folder("going") + "/progress.txt", "[config]\nturn = 4\n");
    WriteFile(Folder("odd") + "/progress.txt", "[config]\nturn = 4\noutcome = draw\n");
    GUI_CampaignLoader* loader = GUI_CampaignLoader::Open();
    std::map<std::string, std::string> endings;
    for (const GUI_CampaignLoader::Entry& entry : loader->Entries())
        endings[entry.name] = entry.ending;
    EXPECT_EQ(endings["won"], "won at turn 11");
    EXPECT_EQ(endings["lost"], "lost at turn 38");
    EXPECT_EQ(endings["going"], "");
    EXPECT_EQ(endings["odd"], "");
    EXPECT_EQ(endings.size(), 4u);
}

TEST_F(CampaignLoaderTest, WithNoCampaignTheDialogIsTwoRowsHigh)
{
    GUI_CampaignLoader* loader = GUI_CampaignLoader::Open();
    EXPECT_TRUE(loader->Entries().empty());
    EXPECT_EQ(loader->rect.bottom - loader->rect.top, 46 + 46 + 2 * 50);
    const int mid = (loader->rect.left + loader->rect.right) / 2;
    EXPECT_EQ(loader->manualButton->rect.right, mid - 10);
    EXPECT_EQ(loader->createNewButton->rect.left, mid + 10);
    EXPECT_EQ(loader->createNewButton->rect.bottom, loader->rect.bottom - 10);
}

TEST_F(CampaignLoaderTest, DeleteRemovesTheCampaignButNotWhatALinkPointsAt)
{
    ASSERT_TRUE(CreateCampaign("victim", "fixture"));
    const std::string outside = UserRoot() + "/precious";
    WriteFile(outside + "/keep.txt", "mine");
    fs::create_directory_symlink(outside, Folder("victim") + "/link");
    fs::create_symlink(outside + "/keep.txt", Folder("victim") + "/filelink");

    GUI_CampaignLoader* loader = GUI_CampaignLoader::Open();
    ASSERT_EQ(loader->Entries().size(), 1u);
    OnCampaignDeleteClicked(0);
    ASSERT_NE(GUI_ConfirmDialog::Live(), nullptr);
    OnCampaignDeleteConfirmed(0);

    EXPECT_FALSE(fs::exists(Folder("victim")));
    EXPECT_EQ(ReadFile(outside + "/keep.txt"), "mine");
    ASSERT_NE(GUI_CampaignLoader::Live(), nullptr);
    EXPECT_TRUE(GUI_CampaignLoader::Live()->rebuildPending);
    GUI_CampaignLoader::Live()->Layout();
    GUI_CampaignLoader::Live()->RebuildStrips();
    EXPECT_TRUE(GUI_CampaignLoader::Live()->Entries().empty());
}

TEST_F(CampaignLoaderTest, TheMainMenuButtonWaitsForABeatenMission)
{
    GUI_CampaignLoader::OpenFromMainMenu();
    EXPECT_EQ(GUI_CampaignLoader::Live(), nullptr);
    EXPECT_NE(GUI_Message::Live(), nullptr);
}

TEST_F(CampaignLoaderTest, CreateNewReplacesTheLoaderWithTheNewCampaignDialog)
{
    GUI_CampaignLoader::Open();
    OnCreateNewCampaignClicked(0);
    EXPECT_EQ(GUI_CampaignLoader::Live(), nullptr);
    ASSERT_NE(GUI_NewCampaign::Live(), nullptr);
    EXPECT_EQ(GUI_NewCampaign::Live()->nameField->GetText(), "default");
}

// "default" stands in for the name: the first click into the field selects it, so the name
// the player types replaces it; a later click places the caret and typing inserts there.
TEST_F(CampaignLoaderTest, TheTypedNameReplacesTheSuggestedDefault)
{
    GUI_NewCampaign* dialog = GUI_NewCampaign::Open();
    GUI_TextEditWindow& field = *dialog->nameField;
    const int x = field.rect.right - 4;
    const int y = (field.rect.top + field.rect.bottom) / 2;
    ASSERT_TRUE(Click(x, y));
    EXPECT_TRUE(field.wholeTextSelected);
    for (int key : {19, 18, 23, 49}) // r e i n
        field.HandleKey(key, false);
    EXPECT_EQ(field.GetText(), "rein");
    ASSERT_TRUE(Click(x, y));
    EXPECT_FALSE(field.wholeTextSelected);
    field.HandleKey(31, false); // s
    EXPECT_EQ(field.GetText(), "reins");
    // Backspace on the selected suggestion empties the field; a caret key keeps it.
    GUI_NewCampaign* again = GUI_NewCampaign::Open();
    ASSERT_TRUE(Click(x, y));
    again->nameField->HandleKey(GUI_TextEditWindow::kKeyBackspace, false);
    EXPECT_EQ(again->nameField->GetText(), "");
    GUI_NewCampaign* third = GUI_NewCampaign::Open();
    ASSERT_TRUE(Click(x, y));
    third->nameField->HandleKey(GUI_TextEditWindow::kKeyLeft, false);
    third->nameField->HandleKey(32, false); // d
    EXPECT_EQ(third->nameField->GetText(), "defauldt");
}

// The picture behind the campaign's loading panel, deployment and end of turn fills a screen
// of any shape: on 1,280 x 800 it left black bands above and below.
TEST_F(CampaignLoaderTest, TheCampaignBackdropFillsTheScreen)
{
    for (const auto& [w, h] : {std::pair{1280, 800}, std::pair{1024, 768}, std::pair{2560, 1080}})
    {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        ScreenSize() = {w, h};
        GetCampaignBackdrop().Draw();
        guitest::ExpectCoversTheScreen(GetCampaignBackdrop().sprite, w, h);
    }
    ScreenSize() = {guitest::kScreenWidth, guitest::kScreenHeight};
}

TEST_F(CampaignLoaderTest, ANameWithASlashIsRefusedAndTheDialogStays)
{
    GUI_NewCampaign* dialog = GUI_NewCampaign::Open();
    dialog->nameField->SetText("a/b");
    OnStartNewCampaignClicked(0);
    EXPECT_EQ(GUI_NewCampaign::Live(), dialog);
    EXPECT_FALSE(fs::exists(Folder("a")));
    EXPECT_EQ(Navigation().GetModeId(), 15);
}

TEST_F(CampaignLoaderTest, AnExistingNameAsksFirstAndYesReplacesIt)
{
    WriteFile(Folder("taken") + "/progress.txt", "[config]\nmap = fixture\n");
    WriteFile(Folder("taken") + "/camp_ui.txt", "[ui]\n");
    GUI_NewCampaign* dialog = GUI_NewCampaign::Open();
    dialog->nameField->SetText("taken");
    OnStartNewCampaignClicked(0);
    EXPECT_NE(GUI_ConfirmDialog::Live(), nullptr);
    EXPECT_EQ(GUI_NewCampaign::Live(), dialog);
    EXPECT_TRUE(fs::exists(Folder("taken") + "/camp_ui.txt"));
    OnOverwriteCampaignConfirmed(0);
    EXPECT_EQ(GUI_NewCampaign::Live(), nullptr);
    EXPECT_EQ(Navigation().GetModeId(), 14);
    EXPECT_EQ(State().progress.name, "taken");
}

TEST_F(CampaignLoaderTest, DifficultyRowsCheckExactlyTheChosenLevel)
{
    State().difficulty.level = 2;
    GUI_NewCampaign* dialog = GUI_NewCampaign::Open();
    EXPECT_FALSE(dialog->difficultyChecks[0]->ticked);
    EXPECT_TRUE(dialog->difficultyChecks[2]->ticked);
    OnDifficultyChecked(0);
    EXPECT_EQ(State().difficulty.level, 0);
    EXPECT_TRUE(dialog->difficultyChecks[0]->ticked);
    EXPECT_FALSE(dialog->difficultyChecks[2]->ticked);
    // Reopened (as a race change does), the level stays.
    dialog = GUI_NewCampaign::Open();
    EXPECT_TRUE(dialog->difficultyChecks[0]->ticked);
    const int h = (dialog->clientRect.bottom - dialog->racePanel.bottom - 10) / 3;
    EXPECT_EQ(dialog->difficultyRows[1].top, dialog->racePanel.bottom + h);
    EXPECT_EQ(dialog->rect.right - dialog->rect.left, GUI_NewCampaign::kWidth);
}

TEST(CampaignLoadScreenTest, AHostileHistoryIsCleanedAndClipped)
{
    testsupport::TempDir dir;
    const std::string path = dir / "outcomes.txt";
    std::ofstream(path, std::ios::binary) << "#creator,Maker\x07Name\n"
                                          << "##,Victory,Alice\n"
                                          << "##,Defeat," << std::string(500, 'B') << "\n"
                                          << "junk line\n"
                                          << "##,\x1b[31mRed,Eve\r\n";
    GUI_CampaignLoadScreen screen;
    screen.ReadHistoryFile(path);
    EXPECT_EQ(screen.Creator(), "MakerName");
    ASSERT_EQ(screen.Rows().size(), 3u);
    EXPECT_EQ(screen.Rows()[0].outcome, "Victory");
    EXPECT_EQ(screen.Rows()[0].attemptor, "Alice");
    EXPECT_EQ(screen.Rows()[1].attemptor.size(), GUI_CampaignLoadScreen::kMaxName);
    EXPECT_EQ(screen.Rows()[2].outcome, "[31mRed");
    EXPECT_EQ(screen.Rows()[2].attemptor, "Eve");

    // Without a creator line the previous creator stays; without a server no rows.
    std::ofstream(path, std::ios::binary) << "##,Victory,Bob\n";
    screen.ClearHistory();
    screen.ReadHistoryFile(path);
    EXPECT_EQ(screen.Creator(), "MakerName");
    screen.LoadHistory("123");
    EXPECT_TRUE(screen.Rows().empty());
}

// The loader's Manual opens the campaign guide the game ships with the desktop's opener and
// then ends the game, as the main menu's does; a guide that is not there is named, and the
// loader stays.
TEST_F(CampaignLoaderTest, ManualOpensTheShippedGuideOrSaysItIsMissing)
{
    ASSERT_TRUE(FileExists(GUI_CampaignLoader::kManualPath)) << "the game ships its guide";
    testsupport::ShellStub desktop;
    ASSERT_TRUE(desktop.Ready());
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto pressManual = [this]
    {
        const GUIRect at = GUI_CampaignLoader::Live()->manualButton->rect;
        Click((at.left + at.right) / 2, (at.top + at.bottom) / 2);
    };
    EXPECT_EXIT(
        {
            testsupport::GameDesktop frames;
            GUI_CampaignLoader::Open();
            pressManual();
            frames.Settle();
            std::_Exit(3); // still running: the guide did not end the game
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(desktop.WaitForLog(),
              fs::current_path().string() + "\n" + GUI_CampaignLoader::kManualPath + "\n");
    fs::remove(desktop.LogPath());
    EXPECT_EXIT(
        {
            // The interface sounds and a message's pictures, loaded once as a running game has
            // them, so a message still shows after the test leaves the install folder.
            for (int sound = 0; sound < GUI_SoundManager::kGuiSoundCount; ++sound)
                GetSoundManager().PlayGuiSound(sound);
            ShowMessage("ready", "MANUAL_NOT_OPENED_TITLE");
            GetWindowManager().DeleteAllWindows();
            GUI_CampaignLoader::Open();
            // An install folder without the guide.
            if (::chdir(home_.str().c_str()) != 0)
                std::_Exit(4);
            pressManual();
            const GUI_Message* said = GUI_Message::Live();
            if (said == nullptr || said->text.find("Campaign Manual.pdf") == std::string::npos)
                std::_Exit(5);
            if (GUI_CampaignLoader::Live() == nullptr)
                std::_Exit(6);
            std::_Exit(7); // still running, told, and the loader still open
        },
        ::testing::ExitedWithCode(7), "");
    EXPECT_FALSE(fs::exists(desktop.LogPath())) << "nothing was opened";
}
