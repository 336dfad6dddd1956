// A campaign's save folder attacked on disk: links, FIFOs and devices where its files should
// be, oversized files, impossible numbers, cut files and garbage, and a kill in the middle of
// a new campaign's first save. The load never hangs and never writes outside the folder; a
// damaged file is named in the log with its line; nothing already saved is lost. And what the
// folder keeps between battles comes back as it was saved.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "CampaignFixture.h"
#include "battle/SIM_DeployedFleet.h"
#include "battle/SIM_DeployedShip.h"
#include "campaign/CampaignSamples.h"
#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignDeployment.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignEnemiesDB.h"
#include "campaign/SIM_CampaignEnemyFleet.h"
#include "campaign/SIM_CampaignModuleDamage.h"
#include "campaign/SIM_CampaignProgress.h"
#include "campaign/SIM_CampaignSaveFaults.h"
#include "campaign/SIM_CampaignSaveSet.h"
#include "campaign/SIM_CampaignShip.h"
#include "campaign/SIM_CampaignState.h"
#include "campaign/SIM_CampaignTurnDriver.h"

namespace fs = std::filesystem;

namespace
{
// The caps of the campaign's file kinds, as the loader names them in its lines.
constexpr std::int64_t kMiB = 1024 * 1024;

class CampaignFilesTest : public CampaignFixture
{
protected:
    void SetUp() override
    {
        CampaignFixture::SetUp();
        ASSERT_TRUE(StartFixtureCampaign());
        SIM_CampaignProgress& progress = State().progress;
        SIM_CampaignEncounter* home = progress.campaign->GetEncounterById(1);
        SIM_CampaignFleet* line = CampaignTestWorld::FleetWith(home, "ai_fed_line", 3);
        SIM_CampaignFleet* wing = CampaignTestWorld::FleetWith(home, "ai_fed_interceptor", 1);
        wing->ships.front()->quantity = 8;
        for (SIM_CampaignFleet* fleet : {line, wing})
        {
            fleet->displayName = "Guard";
            for (SIM_CampaignShip* ship : fleet->ships)
            {
                ship->log->AddConstructionEntry("Home, the first");
            }
        }
        progress.enemies->Adopt(DamagedFighterWing(4, 0));
        State().opponentLog.Add("710004");
        progress.cash = 5000;
        ASSERT_TRUE(progress.Save());
        ASSERT_TRUE(Reload());
        ASSERT_EQ(State().progress.fleets.size(), 2u);
        firstLog_ = FormatLogName(State().ShipList().front()->id);
    }

    static std::string FormatLogName(int id) { return "logs/" + std::to_string(id) + "_log.ini"; }
    std::string Path(const std::string& relative) const
    {
        return CampaignFolder() + "/" + relative;
    }
    // The log written from here on.
    void MarkLog() { mark_ = DebugLogText().size(); }
    std::string NewLog() const { return DebugLogText().substr(mark_); }

    // Puts "key = value" in place of the first line of that key.
    void SetKey(const std::string& relative, const std::string& key, const std::string& value)
    {
        std::string text = testsupport::ReadFile(Path(relative));
        const std::regex line("(^|\n)" + key + " = [^\n]*");
        ASSERT_TRUE(std::regex_search(text, line)) << key << " in " << relative;
        text = std::regex_replace(text, line, "$01" + key + " = " + value,
                                  std::regex_constants::format_first_only);
        testsupport::WriteFile(Path(relative), text);
    }

    // The text of the section that begins with the line "[name]", up to the next section.
    std::string SectionText(const std::string& relative, const std::string& name) const
    {
        const std::string text = testsupport::ReadFile(Path(relative));
        const std::size_t start = text.find("[" + name + "]\n");
        EXPECT_NE(start, std::string::npos) << name << " in " << relative;
        if (start == std::string::npos)
        {
            return {};
        }
        const std::size_t end = text.find("\n[", start);
        return text.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start);
    }
    // Puts the text in before the line "[before]" of the file.
    void InsertBefore(const std::string& relative, const std::string& before,
                      const std::string& inserted)
    {
        std::string text = testsupport::ReadFile(Path(relative));
        const std::size_t at = text.find("[" + before + "]");
        ASSERT_NE(at, std::string::npos) << before << " in " << relative;
        text.insert(at, inserted);
        testsupport::WriteFile(Path(relative), text);
    }
    static int CountOf(const std::string& text, const std::string& part)
    {
        int count = 0;
        for (std::size_t at = text.find(part); at != std::string::npos;
             at = text.find(part, at + 1))
        {
            ++count;
        }
        return count;
    }

    // Runs the load in a child process that ends by itself after a while: a load that hangs
    // on a FIFO or a device is seen as a failure, not as a test run that never ends. The
    // child's verdict: 0 loaded, 1 refused, 9 no line naming the file.
    int LoadInChild(const std::string& named)
    {
        const pid_t child = fork();
        if (child == 0)
        {
            alarm(20);
            MarkLog();
            const bool loaded = Reload();
            if (NewLog().find(named) == std::string::npos)
            {
                _exit(9);
            }
            _exit(loaded ? 0 : 1);
        }
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        if (!WIFEXITED(status))
        {
            return -1; // ended by the alarm: the load hung
        }
        return WEXITSTATUS(status);
    }

    std::string firstLog_;
    std::size_t mark_ = 0;
};

// Item: never write through a link. A link left where a temporary file of the save goes is
// taken away, not written through; the save goes on and the outside file is untouched.
TEST_F(CampaignFilesTest, ASaveNeverWritesThroughALinkedTemporary)
{
    testsupport::TempDir outside;
    const std::string victim = outside / "victim.txt";
    const std::string victim2 = outside / "victim2.txt";
    testsupport::WriteFile(victim, "keep me\n");
    testsupport::WriteFile(victim2, "keep me too\n");
    fs::create_symlink(victim, Path("progress.txt.saving"));
    fs::create_symlink(victim2, Path("fleets/fleet1.txt.saving"));
    State().progress.cash = 4321;
    State().progress.fleets.front()->displayName = "Renamed";
    EXPECT_TRUE(State().progress.Save());
    EXPECT_EQ(testsupport::ReadFile(victim), "keep me\n");
    EXPECT_EQ(testsupport::ReadFile(victim2), "keep me too\n");
    EXPECT_NE(testsupport::ReadFile(Path("progress.txt")).find("cash = 4321\n"), std::string::npos);
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(Path("progress.txt"))));
}

// A link to a folder outside in place of one of the save's folders: the save refuses it
// with a line and writes nothing there.
TEST_F(CampaignFilesTest, ASaveNeverWritesIntoALinkedFolder)
{
    testsupport::TempDir outside;
    fs::rename(Path("fleets"), outside / "fleets");
    fs::create_directory_symlink(outside / "fleets", Path("fleets"));
    const std::string before = testsupport::ReadFile(outside / "fleets/fleet1.txt");
    State().progress.fleets.front()->displayName = "Renamed";
    MarkLog();
    EXPECT_FALSE(State().progress.Save());
    EXPECT_EQ(testsupport::ReadFile(outside / "fleets/fleet1.txt"), before);
    EXPECT_NE(NewLog().find(Path("fleets")), std::string::npos) << NewLog();
}

struct SpecialFileCase
{
    const char* name;
    const char* file; // below the campaign folder; "<log>" is the first ship's log
    enum Kind
    {
        LinkToZero,
        Fifo,
        LinkToCopy,
    } kind;
    bool loads; // a ship's log or the opponent log is not the campaign's state
};

class CampaignSpecialFileTest : public CampaignFilesTest,
                                public ::testing::WithParamInterface<SpecialFileCase>
{
};

// Item: a campaign file that is a link, a FIFO or a device is refused with a line naming
// it, and the load never waits on it.
TEST_P(CampaignSpecialFileTest, IsRefusedWithALineAndNeverWaitedOn)
{
    const SpecialFileCase& c = GetParam();
    const std::string relative = std::string(c.file) == "<log>" ? firstLog_ : c.file;
    const std::string path = Path(relative);
    testsupport::TempDir outside;
    const std::string copy = outside / "copy";
    if (fs::exists(path))
    {
        fs::copy_file(path, copy);
        fs::remove(path);
    }
    switch (c.kind)
    {
    case SpecialFileCase::LinkToZero:
        fs::create_symlink("/dev/zero", path);
        break;
    case SpecialFileCase::Fifo:
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        break;
    case SpecialFileCase::LinkToCopy:
        fs::create_symlink(copy, path);
        break;
    }
    EXPECT_EQ(LoadInChild(path), c.loads ? 0 : 1) << "-1: the load hung; 9: no line named " << path;
}

const SpecialFileCase kSpecialFiles[] = {
    {"FleetLinkedToDevZero", "fleets/fleet1.txt", SpecialFileCase::LinkToZero, false},
    {"FleetFifo", "fleets/fleet1.txt", SpecialFileCase::Fifo, false},
    {"ProgressFifo", "progress.txt", SpecialFileCase::Fifo, false},
    {"ProgressLinkedOutside", "progress.txt", SpecialFileCase::LinkToCopy, false},
    {"EnemyFleetFifo", "enemyfleets/4.ini", SpecialFileCase::Fifo, false},
    {"EnemyFleetLinkedToDevZero", "enemyfleets/4.ini", SpecialFileCase::LinkToZero, false},
    {"ShipLogLinkedToDevZero", "<log>", SpecialFileCase::LinkToZero, true},
    {"ShipLogFifo", "<log>", SpecialFileCase::Fifo, true},
    {"OpponentLogFifo", "opponents.ini", SpecialFileCase::Fifo, true},
    {"JournalLinkedToDevZero", "save.journal", SpecialFileCase::LinkToZero, true},
};

INSTANTIATE_TEST_SUITE_P(Files, CampaignSpecialFileTest, ::testing::ValuesIn(kSpecialFiles),
                         [](const auto& info) { return std::string(info.param.name); });

struct OversizedCase
{
    const char* name;
    const char* file;
    std::int64_t cap;
    bool loads;
};

class CampaignOversizedFileTest : public CampaignFilesTest,
                                  public ::testing::WithParamInterface<OversizedCase>
{
};

// Item: bounded. A file one byte over its kind's cap is refused with a line naming it.
TEST_P(CampaignOversizedFileTest, IsRefusedWithALine)
{
    const OversizedCase& c = GetParam();
    const std::string relative = std::string(c.file) == "<log>" ? firstLog_ : c.file;
    std::string text = fs::exists(Path(relative)) ? testsupport::ReadFile(Path(relative)) : "";
    // Blank lines: the file still reads as sound text to a loader without a cap.
    text.resize(static_cast<std::size_t>(c.cap) + 1, '\n');
    testsupport::WriteFile(Path(relative), text);
    MarkLog();
    EXPECT_EQ(Reload(), c.loads);
    EXPECT_NE(NewLog().find(Path(relative)), std::string::npos) << NewLog().substr(0, 2000);
}

const OversizedCase kOversized[] = {
    {"Progress", "progress.txt", 4 * kMiB, false},
    {"Fleet", "fleets/fleet1.txt", 8 * kMiB, false},
    {"EnemyFleet", "enemyfleets/4.ini", 4 * kMiB, false},
    {"ShipLog", "<log>", 1 * kMiB, true},
    {"OpponentLog", "opponents.ini", 1 * kMiB, true},
};

INSTANTIATE_TEST_SUITE_P(Files, CampaignOversizedFileTest, ::testing::ValuesIn(kOversized),
                         [](const auto& info) { return std::string(info.param.name); });

// Item: linear. Twenty thousand world sections, each naming a world of the map, load in one
// read of the file (the figures are in bench_campaign_files); the last one of a world wins.
TEST_F(CampaignFilesTest, ManyWorldSectionsLoadAndTheLastOneOfAWorldCounts)
{
    std::string text = testsupport::ReadFile(Path("progress.txt"));
    const std::size_t stats = text.find("\n[stats]");
    ASSERT_NE(stats, std::string::npos);
    std::string sections;
    for (int i = 0; i < 20000; ++i)
    {
        const int world = i % 5 + 1;
        sections +=
            "\n[encounter_" + std::to_string(i) + "]\nencounterid = " + std::to_string(world) +
            "\nterritory = ENEMY\nthreat = 0.25\nloyalty = " + (i >= 19995 ? "0.75" : "0.10") +
            "\ncurrentfleet = 100.00\nfleetboost = 0.00\nproximityboost = 0.00\nfreeze = "
            "0\nrace = korrath\nturns_since_conquest = 0\n";
    }
    text.insert(stats, sections);
    testsupport::WriteFile(Path("progress.txt"), text);
    MarkLog();
    ASSERT_TRUE(Reload());
    for (SIM_CampaignEncounter* world : State().progress.campaign->Worlds())
    {
        EXPECT_FLOAT_EQ(world->loyalty.value, 0.75f) << world->encounterId;
    }
    // A world named twice is said once, whatever the number of its sections.
    const std::string log = NewLog();
    EXPECT_EQ(CountOf(log, "sections name world"), 5) << log.substr(0, 2000);
    EXPECT_NE(log.find(Path("progress.txt") + " [encounter_19995] line"), std::string::npos)
        << log.substr(0, 2000);
    EXPECT_NE(log.find("4001 sections name world 1;"), std::string::npos) << log.substr(0, 2000);
}

struct ValueCase
{
    const char* name;
    const char* file; // "<fleet2>" is the fighters' fleet file
    const char* key;
    const char* value;
    bool loads;         // clamped values load; values that are no numbers refuse the file
    const char* logged; // a part of the line, after the file's name
};

class CampaignValueTest : public CampaignFilesTest, public ::testing::WithParamInterface<ValueCase>
{
};

// Items: impossible values are refused or clamped with a line, and the line says where.
TEST_P(CampaignValueTest, IsRefusedOrClampedWithALineSayingWhere)
{
    const ValueCase& c = GetParam();
    SetKey(c.file, c.key, c.value);
    MarkLog();
    EXPECT_EQ(Reload(), c.loads) << NewLog() << testsupport::ReadFile(Path(c.file));
    EXPECT_NE(NewLog().find(Path(c.file) + c.logged), std::string::npos) << NewLog();
}

const ValueCase kValues[] = {
    {"CashNaN", "progress.txt", "cash", "nan", false, " [config] line 5:"},
    {"CashHuge", "progress.txt", "cash", "1e308", false, " [config] line 5:"},
    {"TurnBelowZero", "progress.txt", "turn", "-5", true, " [config] line 4:"},
    {"PilotsBelowZero", "progress.txt", "pilots", "-1000000", true, " [config] line 7:"},
    {"CrewGarbage", "progress.txt", "crew", "12abc", false, " [config] line 6:"},
    {"LoyaltyAboveOne", "progress.txt", "loyalty", "7.50", true, " [encounter_0] line"},
    // A float gone wrong prints "nan": the game goes on with a sound value.
    {"ThreatNaN", "progress.txt", "threat", "nan", true, " [encounter_0] line"},
    {"ThreatGarbage", "progress.txt", "threat", "0.2x", false, " [encounter_0] line"},
    {"DifficultyLevel", "progress.txt", "overall", "9", true, " [difficulty] line"},
    {"SquadronOfAHundredThousand", "fleets/fleet2.txt", "quantity", "100000", true,
     " [ship0] line"},
    {"ShipQuantityZero", "fleets/fleet1.txt", "quantity", "0", true, " [ship0] line"},
    {"IntegrityNaN", "fleets/fleet1.txt", "integrity", "nan", true, " [ship0] line"},
    {"IntegrityHuge", "fleets/fleet1.txt", "integrity", "1e308", false, " [ship0] line"},
    {"IntegrityAboveOne", "fleets/fleet1.txt", "integrity", "3.00", true, " [ship0] line"},
    {"ModuleCountHuge", "fleets/fleet1.txt", "num_mods", "2000000000", false, " [ship0] line"},
    {"ModuleCountNegative", "fleets/fleet1.txt", "num_mods", "-1", false, " [ship0] line"},
    {"AIQuantityHuge", "enemyfleets/4.ini", "quantity", "100000", true, " [ship_2] line"},
    {"AIHealthNaN", "enemyfleets/4.ini", "0", "1,fighter_engine,nan,", true, " [ship_2] line"},
    {"AISlotGarbage", "enemyfleets/4.ini", "0", "x,fighter_engine,0.40,", false, " [ship_2] line"},
    {"ModuleUnknown", "fleets/fleet1.txt", "0", "0,warp_core_of_doom", false, " [ship0] line"},
    // No hull has such a slot: the record is left out, its damage could reach no module.
    {"ModuleSlotBeyondTheHull", "fleets/fleet1.txt", "0", "99999,warp_core_of_doom", true,
     " [ship0] line"},
    {"ModuleSlotBelowZero", "fleets/fleet1.txt", "0", "-1,warp_core_of_doom", true,
     " [ship0] line"},
    {"MovedGarbage", "fleets/fleet1.txt", "moved", "yes", false, " [ship0] line"},
    {"FleetPlacementGarbage", "progress.txt", "0", "1x,1", false, " [fleets] line"},
    {"AIEntryCountHuge", "enemyfleets/4.ini", "entrycount", "2000000000", false, " [ship_2] line"},
    {"AIEntryCountNegative", "enemyfleets/4.ini", "entrycount", "-3", false, " [ship_2] line"},
    {"AICostNegative", "enemyfleets/4.ini", "cost", "-350.0000", true, " [ship_2] line"},
    // The campaign goes on without its seed (see below).
    {"SeedGarbage", "progress.txt", "seed", "garbage", true, " [config] line 9:"},
    {"SeedCutShort", "progress.txt", "seed", "12x4", true, " [config] line 9:"},
    {"SeedNegative", "progress.txt", "seed", "-5", true, " [config] line 9:"},
    {"SeedBeyond32Bits", "progress.txt", "seed", "4294967296", true, " [config] line 9:"},
    {"SeedPositionGarbage", "progress.txt", "seed_position", "here", true, " [config] line 10:"},
};

INSTANTIATE_TEST_SUITE_P(Values, CampaignValueTest, ::testing::ValuesIn(kValues),
                         [](const auto& info) { return std::string(info.param.name); });

struct DamageItemCase
{
    const char* name;
    const char* item; // as a fleet file holds it: "<description>@<amount>@<repair cost>@"
    float amount;     // what the campaign then holds
    int repairCost;
    bool noted; // a line in the log names the file
};

class CampaignDamageItemTest : public CampaignFilesTest,
                               public ::testing::WithParamInterface<DamageItemCase>
{
};

// A damage item below zero in a fleet file is taken as zero with a line: repairing it never
// pays the player, and damage never heals a module.
TEST_P(CampaignDamageItemTest, IsTakenAsZeroAndRepairingItNeverPays)
{
    const DamageItemCase& c = GetParam();
    std::string text = testsupport::ReadFile(Path("fleets/fleet1.txt"));
    std::smatch record;
    ASSERT_TRUE(std::regex_search(text, record, std::regex("\n0 = ([0-9]+),[^\n]*")));
    const std::string damageLine = "\n" + record[1].str() + "_damage = " + c.item;
    text.insert(static_cast<std::size_t>(record.position(0) + record.length(0)), damageLine);
    testsupport::WriteFile(Path("fleets/fleet1.txt"), text);
    MarkLog();
    ASSERT_TRUE(Reload()) << NewLog();
    EXPECT_EQ(NewLog().find(Path("fleets/fleet1.txt")) != std::string::npos, c.noted) << NewLog();

    SIM_CampaignModuleDamage* damaged = nullptr;
    for (SIM_CampaignShip* ship : State().ShipList())
        for (const auto& each : ship->records)
            if (!each->items.empty())
                damaged = each.get();
    ASSERT_NE(damaged, nullptr);
    ASSERT_EQ(damaged->items.size(), 1u);
    EXPECT_FLOAT_EQ(damaged->items[0].amount, c.amount);
    EXPECT_EQ(damaged->GetRepairCost(), c.repairCost);
    SIM_CampaignProgress& progress = State().progress;
    const int cash = progress.cash;
    damaged->RepairAll();
    EXPECT_EQ(progress.cash, cash - c.repairCost);
    EXPECT_TRUE(damaged->items.empty());
}

const DamageItemCase kDamageItems[] = {
    {"Whole", "DMG_HULLBREACH@18.00@52@", 18.0f, 52, false},
    {"CostBelowZero", "DMG_HULLBREACH@18.00@-300@", 18.0f, 0, true},
    {"AmountBelowZero", "DMG_HULLBREACH@-18.00@52@", 0.0f, 52, true},
    {"BothBelowZero", "DMG_HULLBREACH@-18.00@-300@", 0.0f, 0, true},
};

INSTANTIATE_TEST_SUITE_P(Items, CampaignDamageItemTest, ::testing::ValuesIn(kDamageItems),
                         [](const auto& info) { return std::string(info.param.name); });

// A damaged seed is not taken for another number: the campaign draws from the seed its name
// gives, as one saved without a seed does, the same at every load.
TEST_F(CampaignFilesTest, ADamagedSeedGivesTheSeedOfTheName)
{
    std::string text = testsupport::ReadFile(Path("progress.txt"));
    text = std::regex_replace(text, std::regex("\nseed[^\n]*"), "");
    testsupport::WriteFile(Path("progress.txt"), text);
    ASSERT_TRUE(Reload());
    const std::uint32_t named = State().random.GetSeed();
    ASSERT_TRUE(State().progress.Save());
    for (const char* damaged : {"garbage", "12x4", "-5", "4294967296"})
    {
        SetKey("progress.txt", "seed", damaged);
        ASSERT_TRUE(Reload()) << damaged;
        EXPECT_EQ(State().random.GetSeed(), named) << damaged;
    }
    SetKey("progress.txt", "seed", "4294967295");
    ASSERT_TRUE(Reload());
    EXPECT_EQ(State().random.GetSeed(), 4294967295u);
}

// The clamped values are what the campaign then holds.
TEST_F(CampaignFilesTest, ClampedValuesAreTheNearestPossibleOnes)
{
    SetKey("fleets/fleet2.txt", "quantity", "100000");
    SetKey("progress.txt", "turn", "-5");
    SetKey("progress.txt", "pilots", "-1000000");
    ASSERT_TRUE(Reload());
    SIM_CampaignProgress& progress = State().progress;
    EXPECT_EQ(progress.turn, 0);
    EXPECT_EQ(progress.pilots, 0);
    EXPECT_EQ(progress.cash, 5000);
    EXPECT_EQ(progress.fleets.back()->ships.front()->quantity, 16);
}

// Item: one ship, named twice. A copy of a ship's section, in its own fleet's file or in
// another fleet's, is left out with a line naming the file: no free ship of the same id
// joins the campaign, and the next save holds each ship once.
TEST_F(CampaignFilesTest, AShipNamedTwiceLoadsOnce)
{
    struct Case
    {
        const char* copyInto;
        const char* before; // the section the copy goes in front of
    };
    for (const Case& c :
         {Case{"fleets/fleet1.txt", "uploadflags"}, Case{"fleets/fleet2.txt", "uploadflags"}})
    {
        SCOPED_TRACE(c.copyInto);
        // The fixture's ships take their names at the first load; saved, the files hold them.
        ASSERT_TRUE(Reload());
        ASSERT_TRUE(State().progress.Save());
        const std::string fleet1 = testsupport::ReadFile(Path("fleets/fleet1.txt"));
        const std::string fleet2 = testsupport::ReadFile(Path("fleets/fleet2.txt"));
        std::string copy = SectionText("fleets/fleet1.txt", "ship1");
        copy.replace(0, 7, "[ship9]");
        InsertBefore(c.copyInto, c.before, copy + "\n");
        MarkLog();
        ASSERT_TRUE(Reload());
        SIM_CampaignProgress& progress = State().progress;
        ASSERT_EQ(progress.fleets.size(), 2u);
        EXPECT_EQ(progress.FindFleetById(1)->ships.size(), 3u);
        EXPECT_EQ(progress.FindFleetById(2)->ships.size(), 1u);
        EXPECT_EQ(State().ShipList().size(), 4u);
        EXPECT_NE(NewLog().find(Path(c.copyInto) + " [ship9] line"), std::string::npos) << NewLog();
        ASSERT_TRUE(progress.Save());
        EXPECT_EQ(testsupport::ReadFile(Path("fleets/fleet1.txt")), fleet1);
        EXPECT_EQ(testsupport::ReadFile(Path("fleets/fleet2.txt")), fleet2);
    }
}

// Item: a fleet file copied under another name (all its ships read before) is left out with
// a line, under its own fleet id or another; a file whose ships are new but whose fleet id
// is taken refuses the load, as two fleets of one id would be saved into one file.
TEST_F(CampaignFilesTest, AFleetFileNamedTwiceIsLeftOutOrRefused)
{
    const std::string fleet2 = testsupport::ReadFile(Path("fleets/fleet2.txt"));
    testsupport::WriteFile(Path("fleets/fleet7.txt"), fleet2);
    MarkLog();
    ASSERT_TRUE(Reload());
    EXPECT_EQ(State().progress.fleets.size(), 2u);
    EXPECT_EQ(State().ShipList().size(), 4u);
    EXPECT_NE(NewLog().find(Path("fleets/fleet7.txt") + ": every ship"), std::string::npos)
        << NewLog();

    SetKey("fleets/fleet7.txt", "fleetid", "7");
    MarkLog();
    ASSERT_TRUE(Reload());
    EXPECT_EQ(State().progress.fleets.size(), 2u);
    EXPECT_NE(NewLog().find(Path("fleets/fleet7.txt") + ": every ship"), std::string::npos)
        << NewLog();

    SetKey("fleets/fleet7.txt", "fleetid", "2");
    SetKey("fleets/fleet7.txt", "id", "999");
    MarkLog();
    EXPECT_FALSE(Reload());
    EXPECT_NE(NewLog().find(Path("fleets/fleet7.txt") + " [config]: fleet id 2 is also the id of " +
                            Path("fleets/fleet2.txt")),
              std::string::npos)
        << NewLog();
}

// Item: "[fleets]" naming a fleet twice. The fleet stands where the last line puts it, placed
// once, and the earlier line is named.
TEST_F(CampaignFilesTest, AFleetPlacedTwiceStandsAtItsLastPlace)
{
    std::string text = testsupport::ReadFile(Path("progress.txt"));
    const std::size_t fleets = text.find("[fleets]\n");
    ASSERT_NE(fleets, std::string::npos);
    text.insert(fleets + 9, "7 = 1,2\n");
    testsupport::WriteFile(Path("progress.txt"), text);
    MarkLog();
    ASSERT_TRUE(Reload());
    SIM_CampaignProgress& progress = State().progress;
    SIM_CampaignFleet* fleet = progress.FindFleetById(1);
    ASSERT_NE(fleet, nullptr);
    EXPECT_EQ(fleet->location->encounterId, 1);
    const auto& atWorld2 = progress.campaign->GetEncounterById(2)->fleets;
    EXPECT_EQ(std::count(atWorld2.begin(), atWorld2.end(), fleet), 0);
    EXPECT_NE(NewLog().find(Path("progress.txt") + " [fleets] line"), std::string::npos)
        << NewLog();
    EXPECT_NE(NewLog().find("fleet 1 is placed again further down"), std::string::npos) << NewLog();
}

// Item: a fleet file without its ships. The game never saves an empty fleet: the ships were
// lost from the file, and the load is refused with a line naming it rather than go on
// without them.
TEST_F(CampaignFilesTest, AFleetFileWithoutShipsRefusesTheLoad)
{
    const std::string whole = testsupport::ReadFile(Path("fleets/fleet1.txt"));
    testsupport::WriteFile(Path("fleets/fleet1.txt"),
                           SectionText("fleets/fleet1.txt", "config") +
                               SectionText("fleets/fleet1.txt", "uploadflags"));
    MarkLog();
    EXPECT_FALSE(Reload());
    EXPECT_NE(NewLog().find(Path("fleets/fleet1.txt") + ": no ship section"), std::string::npos)
        << NewLog();
    testsupport::WriteFile(Path("fleets/fleet1.txt"), whole);
    EXPECT_TRUE(Reload());
}

// Item: garbage in the opponent log. Only the next opponent choice reads it: the campaign
// loads, and whatever is no entry of the log is named with its line.
TEST_F(CampaignFilesTest, GarbageInTheOpponentLogIsNamed)
{
    struct Case
    {
        const char* name;
        std::string text;
        const char* logged; // after the file's name
        std::size_t entries;
    };
    const Case cases[] = {
        {"Bytes", std::string("\x01\x7f\xffgarbage\n\x02\n", 13), " line 1: 2 lines before", 0},
        {"NoSection", "0 = 710004\n", " line 1: 1 lines before", 0},
        {"OtherSection", "[enemies]\n0 = 710004\n", " [enemies] line 1:", 0},
        {"NotAnId", "[opponents]\n0 = 710004\n1 = ../../../x\n", " [opponents] line 3:", 1},
        {"Empty", "\n\n", ": no [opponents] section", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        testsupport::WriteFile(Path("opponents.ini"), c.text);
        MarkLog();
        ASSERT_TRUE(Reload());
        EXPECT_NE(NewLog().find(Path("opponents.ini") + c.logged), std::string::npos) << NewLog();
        EXPECT_EQ(State().opponentLog.entries.size(), c.entries);
    }
}

// Item: a cut file is not whole. A fleet file cut in half refuses the load with a line
// naming it; so does an AI fleet file.
TEST_F(CampaignFilesTest, ACutFleetFileRefusesTheLoad)
{
    for (const char* file : {"fleets/fleet1.txt", "enemyfleets/4.ini"})
    {
        SCOPED_TRACE(file);
        ASSERT_TRUE(Reload());
        const std::string whole = testsupport::ReadFile(Path(file));
        testsupport::WriteFile(Path(file), whole.substr(0, whole.size() / 2));
        MarkLog();
        EXPECT_FALSE(Reload());
        EXPECT_NE(NewLog().find(Path(file)), std::string::npos) << NewLog();
        testsupport::WriteFile(Path(file), whole);
    }
}

// Garbage in a ship's log is named with its line and left out, never an assertion; the
// entries around it stay.
TEST_F(CampaignFilesTest, GarbageInAShipsLogIsNamedAndLeftOut)
{
    const std::string sound = testsupport::ReadFile(Path(firstLog_));
    testsupport::WriteFile(Path(firstLog_), sound + "NOT_A_KIND,\"boom\",3\n\x01\x02garbage\n" +
                                                sound + "LOG_BATTLE,\"cut");
    MarkLog();
    ASSERT_TRUE(Reload());
    const std::string log = NewLog();
    EXPECT_EQ(log.find("Assertion failure"), std::string::npos) << log;
    EXPECT_NE(log.find(Path(firstLog_) + " line 2:"), std::string::npos) << log;
    EXPECT_NE(log.find(Path(firstLog_) + " line 3:"), std::string::npos) << log;
    EXPECT_NE(log.find(Path(firstLog_) + " line 5:"), std::string::npos) << log;
    EXPECT_EQ(State().ShipList().front()->log->entries.size(), 2u);
}

// Item: the first save of a new campaign survives a kill after its journal is placed: the
// load completes the journal before it reads the map's name.
TEST_F(CampaignFilesTest, ANewCampaignKilledInItsFirstSaveLoads)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        struct KillAtRename final : SIM_CampaignSaveFaults
        {
            bool BeforeFileOperation(std::string_view operation, const std::string&) override
            {
                if (operation == "rename")
                {
                    _exit(7);
                }
                return true;
            }
        } kill;
        CampaignSaveFaultsHook().Install(&kill);
        SIM_CampaignTurnDriver(State()).CreateCampaign("killed", "fixture");
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 7) << "the first save never renamed a file";
    ASSERT_TRUE(fs::exists(CampaignFolder("killed") + "/" + SIM_CampaignSaveSet::kJournalName));
    ASSERT_FALSE(fs::exists(CampaignFolder("killed") + "/progress.txt"));
    EXPECT_TRUE(Reload("killed")) << DebugLogText();
    EXPECT_EQ(State().progress.map, "fixture");
}
// The placement kept for a fleet's next battle comes back where it was saved, every ship
// placed, in a zone far wider than it is deep (a point read with its two coordinates the wrong
// way round falls outside it).
TEST_F(CampaignFilesTest, TheLastDeploymentComesBackInPlaceInAWideZone)
{
    SIM_CampaignEncounter* world = World(1);
    world->playerDeployment = {100, 1800, 1300, 2100};
    const std::vector<SIM_CampaignFleet*>& fleets = State().progress.fleets;
    const float places[][2] = {
        {100.0f, 1800.0f}, {1300.0f, 2100.0f}, {640.0f, 1950.0f}, {1250.0f, 1813.0f}};
    SIM_DeployedFleet saved;
    std::size_t next = 0;
    for (const SIM_CampaignFleet* fleet : fleets)
    {
        for (const SIM_CampaignShip* ship : fleet->ships)
        {
            ASSERT_LT(next, std::size(places));
            auto record = std::make_unique<SIM_DeployedShip>();
            record->name = ship->name;
            record->design = ship->design->name;
            record->shipid = ship->id;
            record->quantity = ship->quantity;
            record->x = places[next][0];
            record->y = places[next][1];
            saved.AddShip(std::move(record));
            ++next;
        }
    }
    ASSERT_EQ(next, std::size(places));
    const std::string folder = State().progress.GetFolder();
    ASSERT_TRUE(SaveLastDeployment(folder, fleets.front()->fleetId, saved));

    SIM_DeployedFleet loaded;
    EXPECT_EQ(LoadLastDeployment(folder, fleets, *world, loaded), 4);
    for (const SIM_DeployedShip* ship : saved.Ships())
    {
        SCOPED_TRACE(ship->name);
        const SIM_DeployedShip* back = loaded.FindShip(ship->shipid);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->x, ship->x);
        EXPECT_EQ(back->y, ship->y);
        EXPECT_EQ(back->quantity, ship->quantity);
    }
}
} // namespace
