/*
 * Runs the application's services (tips, usage metrics, content packs, mod install paths and the
 * data sources) against real files in temporary folders. A test writes the input files, builds the
 * service, then compares its answers and the exact text it writes back. ServicesTest supplies the
 * player's folder and its error log, while InstallDir makes a temporary folder the working
 * directory, because the services open names such as data/packages relative to it. The string
 * table, options, user root, mod paths and installed sources are shared by the whole process, so
 * the tests that change them release, reload or put them back at the end.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "TestSupport.h"
#include "app/APP_ContentPackage.h"
#include "app/APP_Tips.h"
#include "app/APP_UsageMetrics.h"
#include "app/ModSupport.h"
#include "app/SIM_Options.h"
#include "app/UserFolderService.h"
#include "engine/GDataSources.h"
#include "engine/GDebugLog.h"
#include "engine/GFileList.h"
#include "engine/GHashTable.h"
#include "engine/StringTable.h"
#include "platform/RuntimeRandom.h"

namespace
{
// Runs a test inside a folder laid out like an install, and goes back afterwards.
class InstallDir
{
public:
    // The old working directory is saved in the initialiser list, before the body changes it. An
    // InstallDir has to exist before the service under test is built or told to load, or the
    // service would read the real install.
    InstallDir() : previous_(std::filesystem::current_path())
    {
        std::filesystem::current_path(dir_.path());
    }
    // The destructor body runs before the members are destroyed, so the process has already left
    // the folder when dir_ goes.
    ~InstallDir() { std::filesystem::current_path(previous_); }
    void Write(const std::string& name, const std::string& text)
    {
        testsupport::WriteFile(dir_ / name, text);
    }
    std::string str() const { return dir_.str(); }

private:
    testsupport::TempDir dir_;
    std::filesystem::path previous_;
};

class ServicesTest : public testsupport::UserRootFixture
{
protected:
    // A log that does not exist counts as no assertion. The whole log is searched, so the answer
    // covers everything reported so far and not just the last call.
    bool AssertionReported() const
    {
        return std::filesystem::exists(ErrorLog()) &&
               testsupport::ReadFile(ErrorLog()).find("Assertion failure") != std::string::npos;
    }
};
} // namespace

TEST_F(ServicesTest, TipsGoRoundAndRememberWhereTheyStopped)
{
    testsupport::TempDir data;
    testsupport::WriteFile(data / "tips.ini", "[tips]\na = First.\nb = Second.\nc = Third.\n");
    {
        // With no tip_pos.ini in the player's folder, construction alone writes position 0; the
        // check runs while the object is still alive.
        APP_Tips tips(data / "tips.ini", UserRoot());
        EXPECT_EQ(testsupport::ReadFile(UserRoot() + "/tip_pos.ini"), "[config]\nnext_tip = 0\n");
        EXPECT_EQ(tips.Tips().size(), 3u);
    }
    // Positions count from 0, so 2 is the last of the three tips. The first call gives "Third.",
    // the next wraps to "First.", and position 1 is what the file holds once the object is gone.
    testsupport::WriteFile(UserRoot() + "/tip_pos.ini", "[config]\nnext_tip = 2\n");
    {
        APP_Tips tips(data / "tips.ini", UserRoot());
        EXPECT_EQ(tips.GetNextTip(), "Third.");
        EXPECT_EQ(tips.GetNextTip(), "First.");
    }
    EXPECT_EQ(testsupport::ReadFile(UserRoot() + "/tip_pos.ini"), "[config]\nnext_tip = 1\n");
    EXPECT_FALSE(AssertionReported());
}

TEST_F(ServicesTest, TipsOutsideTheirRangeAreReported)
{
    testsupport::TempDir data;
    testsupport::WriteFile(data / "tips.ini", "[tips]\na = Only one.\n");
    testsupport::WriteFile(UserRoot() + "/tip_pos.ini", "[config]\nnext_tip = 7\n");
    // Position 7 is out of range for a single tip. Construction reports it, the first call answers
    // with an empty text, and the second is back in range.
    APP_Tips tips(data / "tips.ini", UserRoot());
    EXPECT_TRUE(AssertionReported());
    EXPECT_EQ(tips.GetNextTip(), "") << "a bad position gives an empty text once";
    EXPECT_EQ(tips.GetNextTip(), "Only one.");

    // A missing tips file gives an empty list, and asking it for a tip yields an empty text.
    APP_Tips none(data / "missing.ini", UserRoot());
    EXPECT_TRUE(none.Tips().empty());
    EXPECT_EQ(none.GetNextTip(), "");
}

TEST_F(ServicesTest, UsageIdIsTenDigitsWithoutNineAndKept)
{
    // A fixed seed makes the drawn id repeatable from run to run.
    platform::SeedRuntimeRandom(1234);
    {
        APP_UsageMetrics metrics(UserRoot());
    }
    const std::string file = testsupport::ReadFile(UserRoot() + "/met.ini");
    const std::string before = "[data]\nid = ";
    // Searching backwards from position 0 can match only at the start, so this tests a prefix; the
    // id is then the rest of that line.
    ASSERT_EQ(file.rfind(before, 0), 0u) << file;
    const std::string id =
        file.substr(before.size(), file.find('\n', before.size()) - before.size());
    ASSERT_EQ(id.size(), 10u) << file;
    EXPECT_EQ(id.find_first_not_of("012345678"), std::string::npos) << id;
    EXPECT_EQ(file, "[data]\nid = " + id + "\n\n");
    // With another seed a newly drawn id would be expected to differ, so an unchanged file shows
    // that the second object read the stored one.
    platform::SeedRuntimeRandom(999);
    {
        APP_UsageMetrics again(UserRoot());
    }
    EXPECT_EQ(testsupport::ReadFile(UserRoot() + "/met.ini"), file) << "the id is kept";
}

// Each saved line reads index = name,flag,count,value, numbered in the order in which the metrics
// were first touched. Merely asking for "nothing" adds no line.
TEST_F(ServicesTest, UsageCountersRecordAndRoundTrip)
{
    APP_UsageMetrics metrics(UserRoot());
    metrics.SetFlag("pausetoggle", true);
    metrics.AddCount("pausetoggle", 3);
    metrics.AddCount("savedesign", 2);
    metrics.AddValue("time", 1.25f);
    metrics.SetFlag("scenario_won", true);
    // Adding 0 still clears the flag, which is why scenario_won is saved as 0,0 despite being set
    // just before.
    metrics.AddCount("scenario_won", 0);
    EXPECT_EQ(metrics.GetCount("pausetoggle"), 3) << "counting clears the flag";
    EXPECT_FALSE(metrics.GetFlag("pausetoggle"));
    // The flag hides the total without erasing it: GetCount answers 1, while the saved line keeps
    // flag 1 and count 2.
    metrics.SetFlag("savedesign", true);
    EXPECT_EQ(metrics.GetCount("savedesign"), 1) << "a set flag counts as 1";
    EXPECT_EQ(metrics.GetCount("nothing"), 0);
    EXPECT_FALSE(metrics.GetFlag("nothing"));
    // A negative total is reported as 0 but saved as -5, so the stored number and the answer
    // differ here.
    metrics.AddCount("negative", -5);
    EXPECT_EQ(metrics.GetCount("negative"), 0);
    metrics.Save();
    EXPECT_EQ(testsupport::ReadFile(UserRoot() + "/um.ini"),
              "[d]\n0 = pausetoggle,0,3,0.00\n1 = savedesign,1,2,0.00\n2 = time,0,0,1.25\n"
              "3 = scenario_won,0,0,0.00\n4 = negative,0,-5,0.00\n\n");

    const std::string saved = testsupport::ReadFile(UserRoot() + "/um.ini");
    // A second object loads the file just written. Saving it again must give identical text, which
    // also proves that the hidden total of 2 was read.
    APP_UsageMetrics loaded(UserRoot());
    EXPECT_EQ(loaded.GetCount("savedesign"), 1);
    loaded.Save();
    EXPECT_EQ(testsupport::ReadFile(UserRoot() + "/um.ini"), saved)
        << "every metric, its order and its total come back";
    // Close adds a runtime metric as the sixth entry, index 5, and saves before freeing them all.
    // Its value depends on the clock, so the check stops before that field.
    loaded.SetStartTime(0.0f);
    loaded.Close();
    EXPECT_EQ(loaded.GetCount("savedesign"), 0) << "closing frees the metrics";
    EXPECT_NE(testsupport::ReadFile(UserRoot() + "/um.ini").find("5 = runtime,0,0,"),
              std::string::npos);
}

TEST_F(ServicesTest, BrokenUsageFileReadsWhatItCan)
{
    // Covers an empty name, missing fields, numbers too large for their types and a line of over
    // 8000 characters. "ok" has its flag set, so it counts as 1 and not 2; the count of "big" is
    // clamped to the largest int.
    testsupport::WriteFile(UserRoot() + "/um.ini",
                           "[d]\n0 = ok,1,2,3.5\n1 = ,,,\n2 = short\n3 = big,0,99999999999,1e40\n" +
                               std::string(5000, 'x') + " = " + std::string(3000, ',') + "\n");
    APP_UsageMetrics metrics(UserRoot());
    EXPECT_EQ(metrics.GetCount("ok"), 1);
    EXPECT_EQ(metrics.GetCount("short"), 0);
    EXPECT_EQ(metrics.GetCount("big"), 2147483647);
}

// The packs are written in reverse to show that the order comes from the file names. Two packs may
// share the name "extra" and both are kept, names are matched by case, and the .txt file is passed
// over.
TEST_F(ServicesTest, ContentPacksAreListedInNameOrder)
{
    InstallDir install;
    install.Write("data/packages/b.pkg", "[config]\nname = extra\nuiname = Extra Ships\n");
    install.Write("data/packages/A.pkg", "[config]\nname = extra\nuiname = Again\n");
    install.Write("data/packages/readme.txt", "[config]\nname = not a pack\n");
    APP_ContentPackage packs;
    ASSERT_EQ(packs.Packages().size(), 2u);
    EXPECT_EQ(packs.Packages()[0].uiName, "Again");
    EXPECT_EQ(packs.Packages()[1].uiName, "Extra Ships");
    EXPECT_TRUE(packs.HasPackage("extra"));
    EXPECT_FALSE(packs.HasPackage("Extra"));
    EXPECT_FALSE(packs.HasCampaignContent());
    EXPECT_FALSE(AssertionReported());
}

TEST_F(ServicesTest, CampaignStringsJoinTheStringTable)
{
    InstallDir install;
    install.Write("data/strings.ini", "[strings]\nBASE_KEY=Base\n");
    install.Write("campaign/data/campaign_strings.txt", "[strings]\nCAMPAIGN_KEY=Campaign\n");
    // Strings left by earlier tests would hide a failed load, so the shared table is emptied
    // first. The release at the end keeps this install's strings from later tests.
    ReleaseStringTable();
    GetStringTable().Clear();
    APP_ContentPackage packs;
    // Finding no packs is reported as an assertion, yet the campaign's strings are still loaded.
    EXPECT_TRUE(AssertionReported()) << "no packs installed";
    EXPECT_TRUE(packs.Packages().empty());
    EXPECT_TRUE(packs.HasCampaignContent());
    EXPECT_EQ(GetString("BASE_KEY"), "Base");
    EXPECT_EQ(GetString("CAMPAIGN_KEY"), "Campaign");
    ReleaseStringTable();
}

TEST_F(ServicesTest, InstallPathsAreSearchedForData)
{
    InstallDir install;
    install.Write("data/installs/a.txt", "[config]\npath = mods/one\n");
    // An empty path keeps its place in the list, after mods/one, and adds nothing to the searches
    // below.
    install.Write("data/installs/b.txt", "[config]\npath =\n");
    install.Write("mods/one/data/races/alpha.txt", "x");
    install.Write("mods/one/data/hulls/heavy/hull.txt", "x");
    ModSupport mods;
    EXPECT_EQ(mods.InstallPaths(), (std::vector<std::string>{"mods/one", ""}));
    GFileList files;
    mods.FindFilesInInstallPaths(&files, "data/races/*.txt");
    EXPECT_EQ(files.Names(), (std::vector<std::string>{"mods/one/data/races/alpha.txt"}));
    GFileList hulls;
    // The result is the folder that holds hull.txt, with the install path in front, and not the
    // file itself.
    mods.FindHullFoldersInInstallPaths(&hulls);
    EXPECT_EQ(hulls.Names(), (std::vector<std::string>{"mods/one/data/hulls/heavy"}));
    // A null list is reported in the error log, and the call returns.
    mods.FindFilesInInstallPaths(nullptr, "data/races/*.txt");
    EXPECT_TRUE(AssertionReported());
}

// The game data, the battle and the campaign reach the player's folders, the chosen race and
// the content packs only through their sources; the program's start (here the tests' main)
// puts the application's in place before anything asks, or a design would be saved to
// "/ships", a pack's races never found and a campaign saved to "/<name>".
TEST_F(ServicesTest, TheGameDataReadsTheServicesThroughItsSources)
{
    ASSERT_TRUE(DataSources().IsInstalled());
    // The shared root is saved here and put back after the folder checks, as other code in the
    // process uses it too.
    const std::string previousRoot = UserFolders().GetDirectory(0);
    UserFolders().UseUserRoot(UserRoot());
    const struct
    {
        GDataFolder folder;
        std::string path;
    } folders[] = {
        {GDataFolder::ROOT, UserRoot()},
        {GDataFolder::SHIPS, UserRoot() + "/ships"},
        {GDataFolder::CAPTURED_DESIGNS, UserRoot() + "/campaigncaptureddesigns"},
        {GDataFolder::ORDERS, UserRoot() + "/orders"},
        {GDataFolder::CAMPAIGN_PROGRESS, UserRoot() + "/campaignprogress"},
    };
    for (const auto& c : folders)
    {
        EXPECT_EQ(DataSources()->Folder(c.folder), c.path) << c.path;
        EXPECT_EQ(DataSources()->FolderToWrite(c.folder, "a file"), c.path) << c.path;
    }
    // Before start-up has made the folders, nothing is written, and the log says why.
    UserFolders().UseUserRoot("");
    EXPECT_EQ(DataSources()->FolderToWrite(GDataFolder::ROOT, "sc.dat"), "");
    EXPECT_NE(DebugLogText().find("Not written, the player's folders are not made yet: sc.dat"),
              std::string::npos);
    UserFolders().UseUserRoot(previousRoot);

    SIM_Options& options = GetOptions();
    const std::string previousRace = options.GetChosenRaceName();
    // A null race with a name sets just the name, so no race data has to be loaded.
    options.SetChosenRace(nullptr, "vhael");
    EXPECT_EQ(DataSources()->ChosenRaceName(), "vhael");
    DataSources()->RacesReleased();
    EXPECT_EQ(options.GetChosenRaceName(), "vhael") << "released races leave the name";
    // Going through the source must change the same options object: "vhael" is held while "krell"
    // is chosen, and restoring brings "vhael" back.
    DataSources()->SetCampaignRace(nullptr, "krell");
    EXPECT_EQ(options.GetChosenRaceName(), "krell");
    options.RestorePreCampaignRace();
    EXPECT_EQ(options.GetChosenRaceName(), "vhael") << "the race chosen before the campaign";
    options.SetChosenRace(nullptr, previousRace);

    // The packs the game found when first asked, by name, in their order.
    std::vector<std::string> packNames;
    for (const APP_ContentPackage::Package& pack : GetContentPackages().Packages())
    {
        packNames.push_back(pack.name);
    }
    EXPECT_EQ(DataSources()->ContentPackNames(), packNames);

    {
        InstallDir install;
        install.Write("data/installs/a.txt", "[config]\npath = mods/one\n");
        install.Write("mods/one/data/races/alpha.txt", "x");
        install.Write("mods/one/data/hulls/heavy/hull.txt", "x");
        // The shared ModSupport may hold paths from another folder, so it has to read
        // data/installs again from the temporary install.
        GetModSupport().LoadInstallPaths();
        GFileList files;
        DataSources()->FindFilesInInstallPaths(files, "data/races/*.txt");
        EXPECT_EQ(files.Names(), (std::vector<std::string>{"mods/one/data/races/alpha.txt"}));
        GFileList hulls;
        DataSources()->FindHullFoldersInInstallPaths(hulls);
        EXPECT_EQ(hulls.Names(), (std::vector<std::string>{"mods/one/data/hulls/heavy"}));
    }
    // InstallDir has put the working directory back by now, so this reload drops mods/one from the
    // shared list.
    GetModSupport().LoadInstallPaths();
}

// A program that never installs the sources still loads (nothing of the player's is found),
// and its debug log says once which call it missed, however many questions the null answers.
TEST_F(ServicesTest, ALoadThroughTheNullSourcesNamesTheMissingInstall)
{
    GHook<GDataSources>& hook = DataSources();
    // Installing null hands back the previous sources. They must be installed again below, or
    // later tests would run on the null ones.
    GDataSources* installed = hook.Install(nullptr);
    ASSERT_NE(installed, nullptr) << "the tests' main installs the application's sources";
    const std::string previousRoot = UserFolders().GetDirectory(0);
    UserFolders().UseUserRoot(UserRoot());
    GFileList files;
    DataSources()->FindFilesInInstallPaths(files, "data/races/*.txt");
    EXPECT_EQ(DataSources()->Folder(GDataFolder::SHIPS), "");
    EXPECT_EQ(DataSources()->ContentPackNames(), std::vector<std::string>());
    hook.Install(installed);
    EXPECT_TRUE(files.Names().empty());
    // The null sources answered "" to this same question, so a real path shows that the
    // application's are back in place.
    EXPECT_EQ(DataSources()->Folder(GDataFolder::SHIPS), UserRoot() + "/ships");
    UserFolders().UseUserRoot(previousRoot);

    const std::string log = DebugLogText();
    const std::string line = "No data sources installed: the null one answers "
                             "(InstallAppDataSources was never called)";
    // Three questions went to the null sources. The second search starts one character after the
    // first match, so it would find a repeat.
    const std::size_t first = log.find(line);
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find(line, first + 1), std::string::npos) << "one line, not one a question";
}
