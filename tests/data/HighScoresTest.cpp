/*
 * Checks how scenario progress (sc.dat) and unlocks with points (unl.dat) are created, read,
 * changed and written back in the user folder. Most tests write a file first, since the first
 * GetHighScores call reads it; they then change the shared SIM_HighScores object and look either
 * at the raw text on disk or at a fresh object from Reload. Text checks prove what was written and
 * when, while reloads prove that the same text can be read back. Scenario objects are partly
 * filled in by hand where just a name or an unlock rule matters.
 */
#include "DataFixture.h"

#include <filesystem>

#include "app/UserFolderService.h"
#include "data/SIM_HighScores.h"
#include "data/SIM_Scenario.h"

namespace fs = std::filesystem;

namespace
{
// An empty type makes an ordinary mission, and an empty unlocked_after leaves it open from the
// start.
std::string ScenarioFile(const std::string& name, int guiId, const std::string& type = "",
                         const std::string& after = "")
{
    return "[config]\ngui_id = " + std::to_string(guiId) + "\nname = " + name +
           "\nmapsizex = 100\nmapsizey = 100\ntype = " + type + "\nunlocked_after = " + after +
           "\n";
}

// Builds one section exactly as the game saves it. Tests compare whole files with this text, so
// key order, the leading blank line and the final newline all count; joined records give a
// complete file. Honour for medium and hard is fixed at 0, so a test that needs another value has
// to check the fields after a reload instead.
std::string Record(const std::string& name, int tutorial, int survival, int easy = 0,
                   int medium = 0, int hard = 0, int honourEasy = 0)
{
    return "\n[" + name + "]\ntutorial = " + std::to_string(tutorial) +
           "\nsurvival = " + std::to_string(survival) + "\nbeaten_easy = " + std::to_string(easy) +
           "\nbeaten_medium = " + std::to_string(medium) +
           "\nbeaten_hard = " + std::to_string(hard) +
           "\nhighest_honor_easy = " + std::to_string(honourEasy) +
           "\nhighest_honor_medium = 0\nhighest_honor_hard = 0\n";
}

class HighScoresTest : public DataFixture
{
protected:
    std::string ProgressText() const { return testsupport::ReadFile(UserPath("sc.dat")); }
    std::string UnlocksText() const { return testsupport::ReadFile(UserPath("unl.dat")); }
    // Reads the files again as a new run would.
    SIM_HighScores& Reload()
    {
        // Without the release, GetHighScores would hand back the object already in memory and a
        // faulty save would go unnoticed. Use the returned reference from here on, not one taken
        // earlier.
        ReleaseHighScores();
        return GetHighScores();
    }
};
} // namespace

// With no sc.dat, the records are made from the installed scenarios and saved straight away.
TEST_F(HighScoresTest, FirstStartWritesOneRecordPerScenario)
{
    Install("data/scenarios/a.txt", ScenarioFile("skirmish1", 2));
    Install("data/scenarios/b.txt", ScenarioFile("learn", 0, "TUTORIAL"));
    Install("data/scenarios/c.txt", ScenarioFile("endless", 1, "SURVIVAL"));
    SIM_HighScores& scores = GetHighScores();
    // The records follow gui_id, not file name: a.txt has id 2 and so comes last, after learn (0)
    // and endless (1).
    EXPECT_EQ(ProgressText(),
              Record("learn", 1, 0) + Record("endless", 0, 1) + Record("skirmish1", 0, 0));
    EXPECT_EQ(scores.GetAllProgress().size(), 3u);
    EXPECT_FALSE(fs::exists(UserPath("unl.dat")));
    EXPECT_EQ(scores.GetPoints(), 0);
    EXPECT_TRUE(scores.GetUnlocks().empty());
}

TEST_F(HighScoresTest, RecordsReadBackWithNameDefaults)
{
    // Keys left out of a record fall back on defaults, and those for tutorial and survival come
    // from the section name. An explicit key wins: survival_off contains the word but says 0. The
    // flag beaten_hard = 7 shows that a value other than 1 also reads as true.
    testsupport::WriteFile(UserPath("sc.dat"),
                           "[my_survival]\nbeaten_hard = 7\nhighest_honor_hard = 350\n"
                           "[survival_off]\nsurvival = 0\n"
                           "[tutorial1]\n"
                           "[Survival]\n");
    const auto& progress = GetHighScores().GetAllProgress();
    ASSERT_EQ(progress.size(), 4u);
    EXPECT_EQ(progress[0]->GetScenarioName(), "my_survival");
    EXPECT_TRUE(progress[0]->survival);
    EXPECT_FALSE(progress[0]->tutorial);
    // The arrays run easy, medium, hard, so index 2 is hard.
    EXPECT_TRUE(progress[0]->beaten[2]);
    EXPECT_FALSE(progress[0]->beaten[0]);
    EXPECT_EQ(progress[0]->highestHonour[2], 350);
    EXPECT_FALSE(progress[1]->survival);
    EXPECT_TRUE(progress[2]->tutorial);
    EXPECT_FALSE(progress[3]->survival); // the name test is case-sensitive
}

TEST_F(HighScoresTest, MissingRecordIsAddedAndSavedAtOnce)
{
    testsupport::WriteFile(UserPath("sc.dat"), Record("old", 0, 0, 1));
    SIM_ScenarioProgress* record = GetHighScores().GetProgress("fresh");
    ASSERT_NE(record, nullptr);
    // The file is read before any call to SaveProgress, so GetProgress itself must have written
    // the new record.
    EXPECT_EQ(ProgressText(), Record("old", 0, 0, 1) + Record("fresh", 0, 0));
    EXPECT_EQ(GetHighScores().GetProgress("old")->beaten[0], true);

    // Beaten and HighestHonour give access to the stored record itself, so SaveProgress picks up
    // these changes.
    record->Beaten(SIM_ScenarioDifficulty::MEDIUM) = true;
    record->HighestHonour(SIM_ScenarioDifficulty::MEDIUM) = 120;
    GetHighScores().SaveProgress();
    SIM_ScenarioProgress* again = Reload().GetProgress("fresh");
    EXPECT_TRUE(again->beaten[1]);
    EXPECT_EQ(again->highestHonour[1], 120);
}

TEST_F(HighScoresTest, GeneratedAndUnsafeScenarioNamesGetNoRecord)
{
    // A section name that could not be written back is damage: left out and logged.
    testsupport::WriteFile(UserPath("sc.dat"), Record("old", 0, 0) + "\n[odd]name]\n");
    // Two sections are in the file, but the one with a bracket inside its name is dropped, leaving
    // one record.
    SIM_HighScores& scores = GetHighScores();
    ASSERT_EQ(scores.GetAllProgress().size(), 1u);

    SIM_Scenario challenge;
    challenge.name = "downloaded";
    challenge.generated = true;
    EXPECT_EQ(scores.GetProgress(challenge), nullptr);
    scores.AddProgressForScenario(challenge);
    EXPECT_EQ(scores.GetAllProgress().size(), 1u);

    // Written as a header, the first name would close its own section and open a second one called
    // old. The others hold a carriage return or a stray bracket.
    for (const char* unsafe : {"evil]\n[old", "a\rb", "[x", "y]"})
    {
        EXPECT_EQ(scores.GetProgress(unsafe), nullptr) << unsafe;
    }
    EXPECT_EQ(scores.GetAllProgress().size(), 1u);
    // The odd record that came from the file is not written back either.
    scores.SaveProgress();
    EXPECT_EQ(ProgressText(), Record("old", 0, 0));

    // Same name, flag cleared: it was the generated flag that kept the record away, not the name.
    challenge.generated = false;
    EXPECT_NE(scores.GetProgress(challenge), nullptr);
}

TEST_F(HighScoresTest, UnlocksAndPointsRoundTrip)
{
    testsupport::WriteFile(UserPath("sc.dat"), "");
    SIM_HighScores& scores = GetHighScores();
    scores.SetPoints(100);
    // 100 - 60 - 40 = 0, so the balance may be spent to the last point, and one more is fatal.
    // SpendPoints also saves, because the text below is on disk without a SaveUnlocks call.
    scores.SpendPoints("kar", 60);
    scores.SpendPoints("laser", 40);
    EXPECT_EQ(scores.GetPoints(), 0);
    EXPECT_EQ(UnlocksText(), "[unlocks]\nkar\nlaser\n[points]\npoints = 0\n");
    EXPECT_FATAL(scores.SpendPoints("more", 1), "Spent points that did not exist");

    scores.SetPoints(25);
    scores.SaveUnlocks();
    SIM_HighScores& again = Reload();
    EXPECT_EQ(again.GetUnlocks(), (std::vector<std::string>{"kar", "laser"}));
    EXPECT_EQ(again.GetPoints(), 25);
    EXPECT_TRUE(again.IsUnlocked("laser"));
    EXPECT_FALSE(again.IsUnlocked("Laser"));
}

TEST_F(HighScoresTest, ScenarioUnlockingAndBeatenMissions)
{
    // The mission first is beaten on hard alone, which is enough to open what follows it; second
    // has a record but no win. A scenario that waits for a name with no record stays locked.
    testsupport::WriteFile(UserPath("sc.dat"), Record("learn", 1, 0, 1) +
                                                   Record("first", 0, 0, 0, 0, 1) +
                                                   Record("second", 0, 0));
    SIM_HighScores& scores = GetHighScores();
    SIM_Scenario open, afterFirst, afterSecond, afterMissing;
    afterFirst.unlocked_after = "first";
    afterSecond.unlocked_after = "second";
    afterMissing.unlocked_after = "nowhere";
    EXPECT_TRUE(scores.IsScenarioUnlocked(open));
    EXPECT_TRUE(scores.IsScenarioUnlocked(afterFirst));
    EXPECT_FALSE(scores.IsScenarioUnlocked(afterSecond));
    EXPECT_FALSE(scores.IsScenarioUnlocked(afterMissing));
    EXPECT_TRUE(scores.HasBeatenAnyMission());

    // A beaten tutorial does not count as a beaten mission, but a survival scenario beaten on
    // medium does.
    testsupport::WriteFile(UserPath("sc.dat"), Record("learn", 1, 0, 1) + Record("first", 0, 0));
    EXPECT_FALSE(Reload().HasBeatenAnyMission());
    testsupport::WriteFile(UserPath("sc.dat"), Record("waves", 0, 1, 0, 1));
    EXPECT_TRUE(Reload().HasBeatenAnyMission());
}

// A full disk must not end the game: the save reports failure, is logged, and the game goes on.
TEST_F(HighScoresTest, FilesThatCannotBeWrittenAreReportedNotFatal)
{
    testsupport::WriteFile(UserPath("blocker"), "a file, not a folder");
    // The user root now names a plain file, so nothing can be created beneath it and both saves
    // must fail. The real root is put back before the log is checked.
    UserFolders().UseUserRoot(UserPath("blocker"));
    SIM_HighScores& scores = GetHighScores();
    EXPECT_FALSE(scores.SaveUnlocks());
    EXPECT_FALSE(scores.SaveProgress());
    UserFolders().UseUserRoot(userRoot_);
    EXPECT_NE(DebugLogText().find("Failed to save unlocks"), std::string::npos);
    EXPECT_NE(DebugLogText().find("Failed to save high scores"), std::string::npos);
}
