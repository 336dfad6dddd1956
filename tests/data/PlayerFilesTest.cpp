// The files of the player's folder damaged as a careless tool, a full disk or a crash would:
// every one is read by the loader the start-up runs, the game goes on (no fatal error), the
// debug log names the damaged file, and no other file of the folder changes.
#include "DataFixture.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "app/PrefsFile.h"
#include "app/SIM_Options.h"
#include "app/UserFolderService.h"
#include "battle/SIM_DeployedFleet.h"
#include "battle/SIM_ShipOrders.h"
#include "data/GameData.h"
#include "data/SIM_HighScores.h"
#include "data/SIM_Race.h"
#include "data/SIM_RecordSaveNotice.h"
#include "data/SIM_ShipDesign.h"
#include "engine/ErrorFunctions.h"
#include "engine/GPlayerFile.h"
#include "tutorial/GUI_Tutorial.h"

namespace fs = std::filesystem;

namespace
{
// Each value is one way to damage a file. DamagedText() turns it into file content and
// DamageName() into a label for the trace. A new value has to go into both switches and into the
// damages array of the first test: the array decides what is tried, and DamagedText() hands back
// the sound text for a value its switch does not handle.
enum class Damage
{
    Empty,
    CutShort,
    Garbage,
    NulBytes,
    NaN,
    HugeNumber,
    UnknownName,
    Oversized,
};

const char* DamageName(Damage damage)
{
    switch (damage)
    {
    case Damage::Empty:
        return "empty";
    case Damage::CutShort:
        return "cut short";
    case Damage::Garbage:
        return "garbage";
    case Damage::NulBytes:
        return "NUL bytes";
    case Damage::NaN:
        return "NaN";
    case Damage::HugeNumber:
        return "huge number";
    case Damage::UnknownName:
        return "unknown name";
    case Damage::Oversized:
        return "oversized";
    }
    return "?";
}

// One row per file: the sound text and the four damages that depend on the file's format. The
// other four (empty, garbage, NUL bytes, oversized) are made by DamagedText() for any row.
struct PlayerFile
{
    const char* path; // below the user root
    // Gives the size limit that the oversized text has to pass, and lets IsHarmless() pick out the
    // deployment.
    GPlayerFile::Kind kind;
    const char* sound; // what the game writes
    // The damaged texts that are not derived from the sound one.
    const char* cutShort;
    const char* nan;
    const char* huge;
    // Well-formed text with a name nothing defines: a module for the design, a design for the
    // deployment, a key for the records, an entry for the unlocks, a race for the options and a
    // step for the tutorial.
    const char* unknown;
};

// The sound rows depend on each other and on SetUp(): the deployment uses the design "mine", the
// design uses hull h1 and the modules power and crew, and the unlocks name h1. Renaming one of
// them in a single place makes a sound row name something unknown. The order matters too, because
// kHostile takes rows 0, 2 and 4 by index as the design, the records and the options.
const PlayerFile kFiles[] = {
    {"ships/mine.txt", GPlayerFile::Kind::Design,
     "[config]\nname = mine \nguiname = Mine \nhull = h1 \n\n[modules]\n0 = power,\n1 = crew,\n",
     "[config]\nname = mine \nguiname = Mine \nhu",
     "[config]\nname = mine \nguiname = Mine \nhull = nan \n\n[modules]\n0 = nan,\n",
     "[config]\nname = mine \nguiname = Mine \nhull = 99999999999999999999 \n\n[modules]\n",
     "[config]\nname = mine \nguiname = Mine \nhull = h1 \n\n[modules]\n0 = warp_core,\n"},
    {"deployments/s/deployed.txt", GPlayerFile::Kind::Deployment,
     "[ship0]\nshipid = 1\nname = Ada\ndesign = mine\npos = 100,100\nquantity = 1\nangle = 0\n",
     "[ship0]\nshipid = 1\nname = Ada\ndesign = mi",
     "[ship0]\nshipid = nan\nname = Ada\ndesign = mine\npos = nan,nan\nquantity = nan\n",
     "[ship0]\nshipid = 1\nname = Ada\ndesign = mine\npos = 1e39,1e39\nquantity = "
     "99999999999\n",
     "[ship0]\nshipid = 1\nname = Ada\ndesign = no_such_design\npos = 1,1\nquantity = 1\n"},
    {"sc.dat", GPlayerFile::Kind::Progress,
     "\n[s]\ntutorial = 0\nsurvival = 0\nbeaten_easy = 1\nbeaten_medium = 0\nbeaten_hard = "
     "0\nhighest_honor_easy = 20\nhighest_honor_medium = 0\nhighest_honor_hard = 0\n",
     "\n[s]\ntutorial = 0\nsurvival = 0\nbeaten_ea",
     "\n[s]\nbeaten_easy = nan\nhighest_honor_easy = nan\n",
     "\n[s]\nbeaten_easy = 1\nhighest_honor_easy = 99999999999999999999\n",
     "\n[s]\nbeaten_easy = 1\nfavourite_colour = 3\n"},
    {"unl.dat", GPlayerFile::Kind::Unlocks, "[unlocks]\nh1\n[points]\npoints = 40\n",
     "[unlocks]\nh1\n[poi", "[unlocks]\nh1\n[points]\npoints = nan\n",
     "[unlocks]\nh1\n[points]\npoints = 99999999999999999999\n",
     "[unlocks]\nhyperdrive_of_doom\n[points]\npoints = 40\n"},
    {"config.txt", GPlayerFile::Kind::Options,
     "[config]\nOPTIONS_MUSIC_VOLUME = 0.50\n\n[race]\nrace = federation\n",
     "[config]\nOPTIONS_MUSIC_VOL",
     "[config]\nOPTIONS_MUSIC_VOLUME = nan\n\n[race]\nrace = federation\n",
     "[config]\nOPTIONS_MUSIC_VOLUME = 1e300\n\n[race]\nrace = federation\n",
     "[config]\nOPTIONS_MUSIC_VOLUME = 0.50\n\n[race]\nrace = no_such_race\n"},
    {"tutorial_seen.ini", GPlayerFile::Kind::TutorialSeen, "[seen]\nWELCOME\n", "[se",
     "[seen]\nnan\n", "[seen]\n99999999999999999999\n", "[seen]\nNO_SUCH_STEP\n"},
};

std::string DamagedText(const PlayerFile& file, Damage damage)
{
    const std::string sound = file.sound;
    switch (damage)
    {
    case Damage::Empty:
        return "";
    case Damage::CutShort:
        return file.cutShort;
    case Damage::Garbage:
        return "\x89PNG\r\n\x1a\n]]]=[[[ \xff\xfe garbage = = [\n=\n\x7f\x01\x02";
    case Damage::NulBytes:
        // substr(12) throws if the text is shorter than 12 characters, so every sound text must be
        // at least that long. The shortest, the tutorial's with 15, becomes "[seen]", a newline,
        // "WELCO", four NULs, "ME" and a newline, which puts the NULs in the middle of a word.
        return sound.substr(0, 12) + std::string(4, '\0') + sound.substr(12);
    case Damage::NaN:
        return file.nan;
    case Damage::HugeNumber:
        return file.huge;
    case Damage::UnknownName:
        return file.unknown;
    case Damage::Oversized:
    {
        std::string text = sound;
        // One byte more than the limit for this kind. The padding is newlines, so the sound
        // content stays as it was and only the length is wrong.
        text.resize(static_cast<std::size_t>(GPlayerFile::SizeLimit(file.kind)) + 1, '\n');
        return text;
    }
    }
    return sound;
}

// The damage a loader may rightly take for a sound file: the game itself saves an empty
// deployment for an empty fleet, and the tutorial's progress starts empty.
bool IsHarmless(const PlayerFile& file, Damage damage)
{
    return damage == Damage::Empty && (file.kind == GPlayerFile::Kind::Deployment);
}

class PlayerFilesTest : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        // The race a fresh start chooses, which an unknown one falls back to.
        Install("data/races/federation.txt", RaceFile("federation", 1));
        // The hull is lockable so that the h1 entry in the sound unlocks file names something that
        // can be unlocked. The sound design is built on it as well.
        Install("data/hulls/federation/h1.txt",
                HullFile("h1", "federation", "frigate", 2, "lockable = 1\n"));
        SIM_Race::InstallOptionsLookup();
        Install("data/modules/power.txt",
                ModuleFile("power", "SIM_PowerModule", "powerproduced = 5\nweight = 1\n"));
        Install("data/modules/crew.txt",
                ModuleFile("crew", "SIM_CrewModule", "crewsupply = 3\ncrew_required = 1\n"));
        Install("data/modules/frigate_armour.txt",
                ModuleFile("frigate_armour", "SIM_ArmourModule", "hitpoints = 20\n"));
        // WELCOME is the step that the sound tutorial_seen.ini lists, so it has to be defined here
        // for that file to count as sound.
        Install("data/tutorial.csv", "#,WELCOME,Welcome,0,0,1,0,,,Hello\n");
    }

    // What the start-up reads, as a fresh run does.
    void LoadEverything()
    {
        // Tests call this twice and change a file in between. The release makes the second call
        // read the files again, since a registry that is already filled is not loaded anew
        // (LoadAllRaces() does nothing while races are registered).
        GameData::Release();
        GameData::Load();
        SIM_Options options(userRoot_);
        GetTutorial().Load();
        SIM_DeployedFleet fleet;
        fleet.Load(UserPath("deployments/s/deployed.txt"), nullptr, false,
                   SIM_OrderSource::OUTSIDE);
        // The options and the fleet are locals and end with this call. The tutorial is reached
        // through GetTutorial() and lives on, so its steps are cleared for the next load.
        GetTutorial().ClearSteps();
    }

    // Every file of the user root but the log, by path.
    std::map<std::string, std::string> Snapshot() const
    {
        // Maps the full path to the content, so comparing two snapshots shows a file that was
        // added, removed or changed. Folders are not recorded, so an extra empty one goes
        // unnoticed.
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(userRoot_))
        {
            const std::string path = entry.path().string();
            if (entry.is_regular_file() && path.find("/debug/") == std::string::npos)
            {
                files[path] = testsupport::ReadFile(path);
            }
        }
        return files;
    }
};
} // namespace

// Six files with eight damages each give 48 rounds. Every round builds a sound folder, loads it
// once to get the expected state, damages one file and loads again.
TEST_F(PlayerFilesTest, DamagedFilesAreNamedInTheLogAndTouchNothingElse)
{
    const Damage damages[] = {Damage::Empty,       Damage::CutShort, Damage::Garbage,
                              Damage::NulBytes,    Damage::NaN,      Damage::HugeNumber,
                              Damage::UnknownName, Damage::Oversized};
    // Turns a fatal error into an exception, so that ASSERT_NO_THROW can report it for the round
    // named in the trace.
    ScopedHook<FatalErrorHandler> throwOnFatal(FatalErrorHook(),
                                               testsupport::ThrowingFatalErrorHandler());
    for (const PlayerFile& file : kFiles)
    {
        for (Damage damage : damages)
        {
            SCOPED_TRACE(std::string(file.path) + ", " + DamageName(damage));
            // A sound folder, as the game leaves it.
            for (const auto& entry : fs::directory_iterator(userRoot_))
            {
                // The debug folder stays because the log is read by its length: removing it
                // between rounds would break the offset taken below.
                if (entry.path().filename() != "debug")
                {
                    fs::remove_all(entry.path());
                }
            }
            UserFolders().CreateUserDirectories();
            for (const PlayerFile& other : kFiles)
            {
                testsupport::WriteFile(UserPath(other.path), other.sound);
            }
            ASSERT_NO_THROW(LoadEverything());
            const std::string damaged = UserPath(file.path);
            // Taken after a load of the sound folder, so whatever the game writes on its own is
            // already included and a later difference comes from the second load.
            auto expected = Snapshot();
            expected.erase(damaged);

            testsupport::WriteFile(damaged, DamagedText(file, damage));
            // Only text logged after this point is searched. Without the offset, a line from an
            // earlier round with the same file would satisfy the check.
            const std::size_t logBefore = DebugLogText().size();
            ASSERT_NO_THROW(LoadEverything());
            const std::string log = DebugLogText().substr(logBefore);

            // The exemption covers only the log line. The folder comparison below also runs for a
            // harmless damage.
            if (!IsHarmless(file, damage))
            {
                EXPECT_NE(log.find(damaged), std::string::npos) << log;
            }
            auto after = Snapshot();
            after.erase(damaged);
            // A loader may keep the damaged file aside under its own path plus ".damaged", for
            // example sc.dat.damaged beside sc.dat. Such copies are allowed, with any further
            // suffix, but only for the file damaged in this round.
            std::erase_if(after, [&](const auto& entry)
                          { return entry.first.starts_with(damaged + ".damaged"); });
            EXPECT_EQ(after, expected);
        }
    }
}

// Two designs are loaded together, one on a hull that is not installed. The bad one must be
// missing from the registry without a fatal error and without taking its neighbour along, and its
// file must still be in its place.
TEST_F(PlayerFilesTest, ADamagedDesignIsNotOfferedAndItsFileStays)
{
    testsupport::WriteFile(UserPath("ships/gone.txt"),
                           "[config]\nname = gone\nguiname = Gone\nhull = removed_pack_hull\n");
    testsupport::WriteFile(UserPath("ships/fine.txt"),
                           "[config]\nname = fine\nguiname = Fine\nhull = h1\n[modules]\n0 = "
                           "power,\n1 = crew,\n");
    ScopedHook<FatalErrorHandler> throwOnFatal(FatalErrorHook(),
                                               testsupport::ThrowingFatalErrorHandler());
    ASSERT_NO_THROW(GameData::Load());
    EXPECT_EQ(SIM_ShipDesign::GetDesign("gone"), nullptr);
    EXPECT_NE(SIM_ShipDesign::GetDesign("fine"), nullptr);
    EXPECT_TRUE(fs::exists(UserPath("ships/gone.txt")));
    EXPECT_NE(DebugLogText().find(UserPath("ships/gone.txt") + " [config] line 4: Unknown hull "
                                                               "[removed_pack_hull]"),
              std::string::npos)
        << DebugLogText();
}

// No save is called here: the copy beside the file and the rewritten sc.dat both come from reading
// the records. The bad number costs only its own field, so section t is still there with 0 for
// highest_honor_hard, and section s keeps its values.
TEST_F(PlayerFilesTest, ADamagedRecordFileIsKeptAsideAndWhatCouldBeReadStays)
{
    testsupport::WriteFile(UserPath("sc.dat"), "\n[s]\nbeaten_easy = 1\nhighest_honor_easy = 30\n"
                                               "\n[t]\nhighest_honor_hard = nan\n");
    const SIM_HighScores& scores = GetHighScores();
    ASSERT_EQ(scores.GetAllProgress().size(), 2u);
    EXPECT_TRUE(scores.GetAllProgress()[0]->beaten[0]);
    EXPECT_EQ(scores.GetAllProgress()[0]->highestHonour[0], 30);
    EXPECT_EQ(testsupport::ReadFile(UserPath("sc.dat.damaged")),
              "\n[s]\nbeaten_easy = 1\nhighest_honor_easy = 30\n\n[t]\nhighest_honor_hard = nan\n");
    const std::string fresh = testsupport::ReadFile(UserPath("sc.dat"));
    EXPECT_NE(fresh.find("[t]\n"), std::string::npos) << fresh;
    EXPECT_NE(fresh.find("highest_honor_hard = 0\n"), std::string::npos) << fresh;
    EXPECT_NE(DebugLogText().find(UserPath("sc.dat") + " [t] line 7: [highest_honor_hard] is not a "
                                                       "whole number"),
              std::string::npos)
        << DebugLogText();
}

TEST_F(PlayerFilesTest, AFailedRecordSaveIsReportedAndTheGameGoesOn)
{
    struct Notice final : SIM_RecordSaveNotice
    {
        void OnRecordSaveFailed(const std::string& file) override { files.push_back(file); }
        std::vector<std::string> files;
    } notice;
    // The hook is declared after notice, so it is taken down first and does not outlive the object
    // it points to.
    ScopedHook<SIM_RecordSaveNotice> hook(RecordSaveNoticeHook(), notice);
    testsupport::WriteFile(UserPath("unl.dat"), "[unlocks]\n[points]\npoints = 5\n");
    // The records are fetched while unl.dat is still a proper file; only afterwards is it replaced
    // by a folder.
    SIM_HighScores& scores = GetHighScores();
    // A folder where the file should go stands for a disk that takes nothing.
    fs::remove(UserPath("unl.dat"));
    fs::create_directory(UserPath("unl.dat"));
    // The file inside makes the folder non-empty, so a plain remove or a rename over it fails too,
    // not just opening it for writing.
    testsupport::WriteFile(UserPath("unl.dat/keep"), "");
    scores.SetPoints(9);
    EXPECT_FALSE(scores.SaveUnlocks());
    // Exactly one report for the one failed save, with the path the scores themselves give.
    EXPECT_EQ(notice.files, std::vector<std::string>{scores.UnlocksFilePath()});
    EXPECT_NE(DebugLogText().find("Failed to save unlocks"), std::string::npos);
    // The next save, with room again, writes what the game holds.
    fs::remove_all(UserPath("unl.dat"));
    // The points set before the failed save are still in memory, so the file gets 9 and not the 5
    // it was first read with.
    EXPECT_TRUE(scores.SaveUnlocks());
    EXPECT_EQ(testsupport::ReadFile(UserPath("unl.dat")), "[unlocks]\n[points]\npoints = 9\n");
}

namespace
{
// Joins part(0) to part(count - 1) in that order, which lets a case number its sections. A count
// of zero gives an empty string.
std::string Repeated(int count, const std::function<std::string(int)>& part)
{
    std::string text;
    for (int i = 0; i < count; ++i)
    {
        text += part(i);
    }
    return text;
}

struct HostileCase
{
    const char* name;
    const char* path; // below the user root
    // A function rather than a string, so the texts with ten thousand sections are built only when
    // their own test runs.
    std::function<std::string()> text;
};

// Lines added to the sound design land in its [modules] section, because that section comes last
// in the text; this is how the odd slot numbers reach the module reader. Keep [modules] last in
// row 0 of kFiles.
const HostileCase kHostile[] = {
    {"DesignOfTenThousandSections", "ships/mine.txt",
     []
     {
         return std::string(kFiles[0].sound) +
                Repeated(10000, [](int i) { return "[extra" + std::to_string(i) + "]\n"; });
     }},
    {"DesignWithNumbersNoSlotIs", "ships/mine.txt",
     [] { return std::string(kFiles[0].sound) + "1e308 = power,\nNaN = crew,\n-0 = power,\n"; }},
    {"EmptyDeployment", "deployments/s/deployed.txt", [] { return std::string(); }},
    {"DeploymentOfTenThousandSections", "deployments/s/deployed.txt",
     []
     {
         return Repeated(10000,
                         [](int i)
                         {
                             return "[ship" + std::to_string(i) +
                                    "]\nshipid = " + std::to_string(i) +
                                    "\nname = Ada\ndesign = mine\npos = 100,100\nquantity = "
                                    "1\nangle = 0\n\n";
                         });
     }},
    {"RecordsCut", "sc.dat",
     []
     {
         const std::string sound = kFiles[2].sound;
         // The searched text is 22 characters long, so the cut falls right behind the 2 of
         // "highest_honor_easy = 20". What remains reads as a valid 2, and only the missing rest
         // of the file shows that something was lost.
         return sound.substr(0, sound.find("highest_honor_easy = 2") + 22);
     }},
    {"RecordsWithPathNames", "sc.dat",
     [] { return "\n[../x]\ntutorial = 0\nbeaten_easy = 1\n" + std::string(kFiles[2].sound); }},
    {"RecordsOfTenThousandSections", "sc.dat",
     []
     {
         return Repeated(10000,
                         [](int i) { return "\n[s" + std::to_string(i) + "]\nbeaten_easy = 1\n"; });
     }},
    {"UnlocksWithMinusZeroPoints", "unl.dat",
     [] { return std::string("[unlocks]\nh1\n[points]\npoints = -0\n"); }},
    {"OptionsOfTenThousandSections", "config.txt",
     []
     {
         return std::string(kFiles[4].sound) +
                Repeated(10000, [](int i) { return "[extra" + std::to_string(i) + "]\n"; });
     }},
    {"WindowSettingsCut", "prefs.ini",
     [] { return std::string("[prefs]\nwidth = 1024\nheight = 76"); }},
};

// WithParamInterface adds the parameter to a fixture that is already a test class, so SetUp(),
// LoadEverything() and the folder helpers are shared with the plain tests.
class PlayerFilesHostileTest : public PlayerFilesTest,
                               public ::testing::WithParamInterface<HostileCase>
{
};

// Files a hostile hand made that the loaders once read without a word: each is now named in
// the log, and the game still starts.
TEST_P(PlayerFilesHostileTest, IsNamedInTheLog)
{
    const HostileCase& c = GetParam();
    ScopedHook<FatalErrorHandler> throwOnFatal(FatalErrorHook(),
                                               testsupport::ThrowingFatalErrorHandler());
    UserFolders().CreateUserDirectories();
    for (const PlayerFile& other : kFiles)
    {
        testsupport::WriteFile(UserPath(other.path), other.sound);
    }
    testsupport::WriteFile(UserPath("prefs.ini"),
                           "[prefs]\nwidth = 1024\nheight = 768\nwindowed = 1\nsound_channels = "
                           "512\n");
    ASSERT_NO_THROW(LoadEverything());
    testsupport::WriteFile(UserPath(c.path), c.text());
    const std::size_t logBefore = DebugLogText().size();
    ASSERT_NO_THROW(LoadEverything());
    int width = 0, height = 0;
    bool windowed = false;
    // LoadEverything() does not read the window settings, so they are read here, before the log is
    // taken. 1280 and 800 are the fallback size.
    PrefsFile::Read(1280, 800, width, height, windowed);
    const std::string log = DebugLogText().substr(logBefore);
    EXPECT_NE(log.find(UserPath(c.path)), std::string::npos) << log.substr(0, 3000);
    // The cut file still has a whole "width = 1024", and "height = 76" is a number too. Both must
    // be dropped for the fallback: half a file is not used in part.
    if (std::string(c.path) == "prefs.ini")
    {
        EXPECT_EQ(width, 1280);
        EXPECT_EQ(height, 800);
    }
}

// The case name becomes the last part of the test name, as in
// Files/PlayerFilesHostileTest.IsNamedInTheLog/RecordsCut. It must therefore be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Files, PlayerFilesHostileTest, ::testing::ValuesIn(kHostile),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
