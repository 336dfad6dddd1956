/*
 * Checks which names a campaign may take and how campaigns are created, listed, loaded and left,
 * by writing real files and reading back the folder, the navigation mode and the campaign state.
 * The usual path is CreateCampaign, which writes the campaign's folder, then LoadCampaign, which
 * fills State() and moves the navigation from mode 15, the main menu, to mode 14, the star map.
 * GUI_Campaign::Quit goes the other way and empties that state. Tests of damaged or interrupted
 * saves change the files between creating and loading, so the order of those steps matters.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <thread>

#include "CampaignUIFixture.h"
#include "app/SIM_Options.h"
#include "campaignui/GUI_Campaign.h"
#include "campaignui/GUI_CampaignEntry.h"
#include "campaignui/GUI_CampaignFleetManager.h"
#include "campaignui/GUI_CampaignLoader.h"
#include "campaignui/GUI_CampaignUIMemory.h"
#include "campaignui/GUI_IncomeManager.h"
#include "campaignui/GUI_RecruitmentManager.h"
#include "campaignui/GUI_ShipyardManager.h"
#include "data/SIM_Race.h"
#include "gui/GUI_ConfirmDialog.h"
#include "gui/GUI_Message.h"

namespace fs = std::filesystem;

struct NameCase
{
    std::string name;
    bool usable;
};

class CampaignNameTest : public ::testing::TestWithParam<NameCase>
{
};

// Runs once for each NameCase below; the name is streamed into the failure text because the
// generated test names only carry an index.
TEST_P(CampaignNameTest, OnlyOnePlainVisibleComponentBecomesAFolder)
{
    EXPECT_EQ(IsUsableCampaignName(GetParam().name), GetParam().usable) << GetParam().name;
}

// The pairs mark the borders of the rule: 32 characters pass and 33 fail, and a dot is fine inside
// a name ("a.b") but not at its start (".hidden", "..x"). Separators, a colon and control
// characters fail wherever they stand.
INSTANTIATE_TEST_SUITE_P(
    Names, CampaignNameTest,
    ::testing::Values(NameCase{"", false}, NameCase{"/", false}, NameCase{"a/b", false},
                      NameCase{"\\", false}, NameCase{"a\\b", false}, NameCase{":", false},
                      NameCase{"c:x", false}, NameCase{".", false}, NameCase{"..", false},
                      NameCase{".hidden", false}, NameCase{"tab\there", false},
                      NameCase{"line\nbreak", false}, NameCase{std::string(33, 'x'), false},
                      NameCase{"default", true}, NameCase{"My Campaign 2", true},
                      NameCase{"a.b", true}, NameCase{"..x", false},
                      NameCase{std::string(32, 'x'), true}));

using CampaignEntryTest = CampaignUIFixture;

TEST_F(CampaignEntryTest, CreatingWipesAnOldCampaignOfTheSameName)
{
    const std::string folder = Folder("alpha");
    // The leftovers cover a file that creation writes anew, one that it must drop, and old entries
    // in subfolders.
    WriteFile(folder + "/progress.txt", "[config]\nmap = fixture\n");
    WriteFile(folder + "/camp_ui.txt", "[ui]\nmapzoom = 3\n");
    WriteFile(folder + "/deployments/4.txt", "old deployment");
    WriteFile(folder + "/enemyfleets/7.ini", "old enemy");
    WriteFile(folder + "/logs/12_log.ini", "old log");

    ASSERT_TRUE(CreateCampaign("alpha", "fixture"));

    EXPECT_TRUE(fs::is_regular_file(folder + "/progress.txt"));
    EXPECT_TRUE(fs::is_directory(folder + "/fleets"));
    // The logs folder is there again but empty of the old log, so checking the folder alone would
    // not show that it was wiped.
    EXPECT_TRUE(fs::is_directory(folder + "/logs"));
    EXPECT_FALSE(fs::exists(folder + "/camp_ui.txt"));
    EXPECT_FALSE(fs::exists(folder + "/deployments"));
    EXPECT_FALSE(fs::exists(folder + "/enemyfleets"));
    EXPECT_FALSE(fs::exists(folder + "/logs/12_log.ini"));
    EXPECT_NE(ReadFile(folder + "/progress.txt").find("fixture"), std::string::npos);
}

TEST_F(CampaignEntryTest, AnUnusableNameCreatesNothing)
{
    // Taken as a path, "../escape" would leave the folder that holds the campaigns and land
    // directly under the user root, which is where the next check looks.
    EXPECT_FALSE(CreateCampaign("../escape", "fixture"));
    EXPECT_FALSE(fs::exists(UserRoot() + "/escape"));
    EXPECT_FALSE(LoadCampaign("../escape"));
    EXPECT_EQ(Navigation().GetModeId(), 15);
}

TEST_F(CampaignEntryTest, AFailedLoadStaysOnTheMainMenuAndTheNextCampaignLoads)
{
    ASSERT_TRUE(CreateCampaign("good", "fixture"));
    ASSERT_TRUE(CreateCampaign("broken", "fixture"));
    std::string progress = ReadFile(Folder("broken") + "/progress.txt");
    // Only the map's name is swapped, so the rest of the save stays as the game wrote it. The
    // assertion comes first because replace() throws when given npos.
    const std::size_t at = progress.find("fixture");
    ASSERT_NE(at, std::string::npos);
    progress.replace(at, 7, "nosuchmap");
    WriteFile(Folder("broken") + "/progress.txt", progress);

    EXPECT_FALSE(LoadCampaign("broken"));
    EXPECT_EQ(Navigation().GetModeId(), 15);
    EXPECT_NE(GUI_Message::Live(), nullptr);
    EXPECT_EQ(State().Map(), nullptr) << "the failed load's star map is released";
    EXPECT_NE(DebugLogText().find("nosuchmap"), std::string::npos);

    // Loading a sound campaign straight after the failure shows that the failed attempt left
    // nothing behind that blocks the next one.
    EXPECT_TRUE(LoadCampaign("good"));
    EXPECT_EQ(Navigation().GetModeId(), 14);
    ASSERT_NE(State().Map(), nullptr);
    EXPECT_EQ(State().progress.name, "good");
}

TEST_F(CampaignEntryTest, ACutShortSaveFailsTheLoadAndOthersStillOpen)
{
    ASSERT_TRUE(CreateCampaign("scarred", "fixture"));
    ASSERT_TRUE(CreateCampaign("sound", "fixture"));
    const std::string progress = ReadFile(Folder("scarred") + "/progress.txt");
    // Index just past the end of the line holding the first "map". If the text or its newline is
    // missing, find() gives npos, and npos + 1 wraps to 0, which the assertion below catches.
    const std::size_t cut = progress.find('\n', progress.find("map")) + 1;
    ASSERT_GT(cut, 0u);
    // What follows the kept lines is a cash value of unreadable bytes and a section header that
    // ends before its closing bracket.
    WriteFile(Folder("scarred") + "/progress.txt",
              progress.substr(0, cut) + "[player]\ncash = \x01\x02\xff\n[fleet");

    EXPECT_FALSE(LoadCampaign("scarred"));
    EXPECT_EQ(Navigation().GetModeId(), 15);
    EXPECT_EQ(State().Map(), nullptr);
    EXPECT_NE(GUI_Message::Live(), nullptr);
    EXPECT_NE(DebugLogText().find("scarred"), std::string::npos);
    EXPECT_TRUE(LoadCampaign("sound"));
    EXPECT_EQ(Navigation().GetModeId(), 14);
}

TEST_F(CampaignEntryTest, QuitSavesTheLayoutAndReleasesTheCampaign)
{
    ASSERT_TRUE(CreateCampaign("quitter", "fixture"));
    ASSERT_TRUE(LoadCampaign("quitter"));
    ASSERT_NE(State().Map(), nullptr);

    GetCampaignScreen().Quit();

    EXPECT_EQ(Navigation().GetModeId(), 15);
    EXPECT_EQ(State().Map(), nullptr);
    EXPECT_TRUE(State().progress.fleets.empty());
    EXPECT_TRUE(State().ShipList().empty());
    // A newly created campaign has no camp_ui.txt, as the first creation test checks, so this one
    // was written after creation.
    EXPECT_TRUE(fs::is_regular_file(Folder("quitter") + "/camp_ui.txt"));
}

// A campaign is played with its own race; the player's comes back when the campaign is left,
// and a campaign loaded after another still returns to the race held before the first.
TEST_F(CampaignEntryTest, TheCampaignsRaceLastsAsLongAsTheCampaign)
{
    SIM_Options& options = GetOptions();
    // CreateCampaign records the race chosen at that moment, so each race is set before its
    // campaign is made. Federation, set last, is the player's own race when the loads begin.
    options.SetChosenRace(SIM_Race::GetRace("korrath", true), "korrath");
    ASSERT_TRUE(CreateCampaign("korrath run", "fixture"));
    options.SetChosenRace(SIM_Race::GetRace("vhael", true), "vhael");
    ASSERT_TRUE(CreateCampaign("vhael run", "fixture"));
    options.SetChosenRace(SIM_Race::GetRace("federation", true), "federation");

    ASSERT_TRUE(LoadCampaign("korrath run"));
    EXPECT_EQ(options.GetChosenRaceName(), "korrath");
    EXPECT_EQ(options.GetChosenRace(), SIM_Race::GetRace("korrath", true));
    // Loaded without quitting the first campaign. If this load held the current race anew, Quit
    // would later bring back korrath instead of federation.
    ASSERT_TRUE(LoadCampaign("vhael run"));
    EXPECT_EQ(options.GetChosenRaceName(), "vhael");

    GetCampaignScreen().Quit();
    EXPECT_EQ(options.GetChosenRaceName(), "federation");
    EXPECT_EQ(options.GetChosenRace(), SIM_Race::GetRace("federation", true));
    // Quit has already used up the held race, so a further restore must leave this new choice
    // alone.
    options.SetChosenRace(SIM_Race::GetRace("vhael", true), "vhael");
    options.RestorePreCampaignRace();
    EXPECT_EQ(options.GetChosenRaceName(), "vhael") << "nothing is held any more";
    options.SetChosenRace(SIM_Race::GetRace("federation", true), "federation");
}

// The manager windows belong to the star map: leaving the campaign mode (for the menu, a
// battle or the designer) takes them along, so none stands over the next screen.
TEST_F(CampaignEntryTest, LeavingTheCampaignTakesItsManagerWindowsAlong)
{
    ASSERT_TRUE(CreateCampaign("managers", "fixture"));
    ASSERT_TRUE(LoadCampaign("managers"));
    GUI_Campaign& screen = GetCampaignScreen();
    screen.Activate();
    GUI_IncomeManager::Toggle(State());
    GUI_ShipyardManager::Toggle(State());
    GUI_RecruitmentManager::Toggle(State());
    GUI_CampaignFleetManager::Toggle(State());
    // Without these assertions the null checks after Deactivate() would also pass if no window had
    // ever opened.
    ASSERT_NE(GUI_IncomeManager::Live(), nullptr);
    ASSERT_NE(GUI_ShipyardManager::Live(), nullptr);
    ASSERT_NE(GUI_RecruitmentManager::Live(), nullptr);
    ASSERT_NE(GUI_CampaignFleetManager::Live(), nullptr);
    // As the switch to any other mode does.
    screen.Deactivate();
    EXPECT_EQ(GUI_IncomeManager::Live(), nullptr);
    EXPECT_EQ(GUI_ShipyardManager::Live(), nullptr);
    EXPECT_EQ(GUI_RecruitmentManager::Live(), nullptr);
    EXPECT_EQ(GUI_CampaignFleetManager::Live(), nullptr);
}

TEST_F(CampaignEntryTest, EscapeClosesADialogFirstThenAsksToQuit)
{
    ASSERT_TRUE(CreateCampaign("keys", "fixture"));
    ASSERT_TRUE(LoadCampaign("keys"));
    GUI_Campaign& screen = GetCampaignScreen();
    ShowMessage("a notice", "CAMPAIGN_LOADFAILED_TITLE");
    // Key 1 is Escape. The first press must only close the message; the quit question may come no
    // earlier than the second, and it leaves the mode at 14 until it is answered.
    screen.OnKey(1);
    EXPECT_EQ(GUI_Message::Live(), nullptr);
    EXPECT_EQ(GUI_ConfirmDialog::Live(), nullptr);
    screen.OnKey(1);
    EXPECT_NE(GUI_ConfirmDialog::Live(), nullptr);
    EXPECT_EQ(Navigation().GetModeId(), 14);
}

TEST_F(CampaignEntryTest, AProgressFileWithoutAMapIsPlayedOnTheDefaultMap)
{
    // This save has a [config] section but no map line, so the default is used; the second save
    // shows that a written map name wins over it.
    WriteFile(Folder("old") + "/progress.txt", "[config]\nturn = 3\n");
    EXPECT_EQ(ReadCampaignMapName("old"), "spinwardcluster");
    WriteFile(Folder("new") + "/progress.txt", "[config]\nmap = fixture\n");
    EXPECT_EQ(ReadCampaignMapName("new"), "fixture");
}

// A save killed once its journal was placed: the list of campaigns and the map name see the
// save the journal makes, and leave the folder as it is (completing it is the load's).
TEST_F(CampaignEntryTest, TheListingSeesAnInterruptedSaveWithoutWritingIt)
{
    ASSERT_TRUE(CreateCampaign("cut", "fixture"));
    const std::string folder = Folder("cut");
    // Rebuilds the moment between placing the journal and the rename: the new progress.txt exists
    // only under its .saving name, and the journal's R line names the file it is to become.
    fs::rename(folder + "/progress.txt", folder + "/progress.txt.saving");
    WriteFile(folder + "/save.journal", "VELTRANE CAMPAIGN SAVE 1\nR progress.txt\nEND\n");
    std::time_t when = 0;
    EXPECT_TRUE(GUI_CampaignLoader::ReadSaveTime(folder, when));
    // The time starts at 0, so a positive value proves that it was read although progress.txt
    // itself is absent.
    EXPECT_GT(when, 0);
    EXPECT_EQ(ReadCampaignMapName("cut"), "fixture");
    EXPECT_TRUE(fs::exists(folder + "/save.journal"));
    EXPECT_TRUE(fs::exists(folder + "/progress.txt.saving"));
    EXPECT_FALSE(fs::exists(folder + "/progress.txt"));
    ASSERT_TRUE(LoadCampaign("cut"));
    EXPECT_FALSE(fs::exists(folder + "/save.journal"));
}

TEST_F(CampaignEntryTest, TheUploadWorkerIsJoinedBeforeItsResultIsUsed)
{
    GUI_Campaign& screen = GetCampaignScreen();
    int uploaded = 0;
    int started = 0;
    // The first callback is the worker's job, the second uses its result. Started ends as 2 only
    // if the second sees uploaded = 1; run too early it would give 1, and never run it would stay
    // 0. Uploaded is a plain int, so the join is what makes reading it here sound.
    screen.StartUploadWorker([&uploaded] { uploaded = 1; }, [&] { started = uploaded + 1; });
    while (screen.IsUploadRunning())
    {
        std::this_thread::yield();
        // Update() has to be called while waiting, as the finished job is handed over there. The
        // loop also keeps the two locals alive while the callbacks still refer to them.
        screen.Update();
    }
    EXPECT_EQ(started, 2);
}
