// A campaign's save folder as a careless tool, a full disk or a copied folder leaves it: one of
// its files (progress, a player fleet, an AI fleet, a ship's log, the save journal, the
// opponent log) is replaced by the input, the others stay as the game wrote them, and the
// real load reads the folder on the installed map (run from the repository root). The load
// must never end the program or raise an assertion: both are findings. What it accepts is
// saved back, which must work.
//   The first byte of an input picks the file; the rest is its content.
//   VELTRANE_FUZZ_WRITE_SEEDS=<folder> writes one seed per file kind there and exits.
#include "FuzzDataSupport.h"

#include "app/SIM_Options.h"
#include "battle/SIM_BehaviourType.h"
#include "campaign/CampaignSamples.h"
#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignEnemiesDB.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignMapManager.h"
#include "campaign/SIM_CampaignProgress.h"
#include "campaign/SIM_CampaignSaveSet.h"
#include "campaign/SIM_CampaignShip.h"
#include "campaign/SIM_CampaignState.h"
#include "data/GameData.h"
#include "data/SIM_ShipDesign.h"
#include "engine/GHashTable.h"
#include "engine/StringTable.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace
{
namespace fs = std::filesystem;

constexpr const char* kName = "fuzzed";
std::string gFolder;
// The folder as the game wrote it, by path inside it.
std::map<std::string, std::string> gSound;
std::string gShipLog;
std::string gEnemyFleet;

std::string Target(uint8_t pick)
{
    switch (pick % 6)
    {
    case 0:
        return "progress.txt";
    case 1:
        return "fleets/fleet1.txt";
    case 2:
        return gEnemyFleet;
    case 3:
        return gShipLog;
    case 4:
        return SIM_CampaignSaveSet::kJournalName;
    default:
        return "opponents.ini";
    }
}

void RestoreFolder()
{
    std::error_code error;
    fs::remove_all(gFolder, error);
    for (const auto& [path, bytes] : gSound)
    {
        fs::create_directories(fs::path(gFolder + "/" + path).parent_path(), error);
        WriteFuzzFile(gFolder + "/" + path, reinterpret_cast<const uint8_t*>(bytes.data()),
                      bytes.size());
    }
    // A save that reached its journal: what a journal names has something to act on.
    const std::string& fleet = gSound["fleets/fleet1.txt"];
    WriteFuzzFile(gFolder + "/fleets/fleet1.txt" + SIM_CampaignSaveSet::kTemporarySuffix,
                  reinterpret_cast<const uint8_t*>(fleet.data()), fleet.size());
}

void ReadFolder()
{
    gSound.clear();
    for (const auto& entry : fs::recursive_directory_iterator(gFolder))
    {
        if (entry.is_regular_file())
        {
            std::ifstream in(entry.path(), std::ios::binary);
            gSound[fs::relative(entry.path(), gFolder).string()] =
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
}

// The fuzzer's own campaign, loaded again for every input.
SIM_CampaignState& FuzzCampaign()
{
    static SIM_CampaignState state;
    return state;
}

// Reads the save back as the game's load does: the folder opened (and a killed save
// completed) first.
bool LoadSave(SIM_CampaignProgress& progress)
{
    return progress.Load(
        kName, SIM_CampaignSaveSet::OpenFolder(SIM_CampaignProgress::CampaignFolder(kName)));
}

// A campaign of two fleets (one a squadron with damage), an AI fleet, logs and opponents.
void MakeSoundCampaign()
{
    SIM_CampaignState& state = FuzzCampaign();
    SIM_CampaignProgress& progress = state.progress;
    progress.NewProgress(kName);
    const SIM_CampaignMapManager::MapDescriptor* map =
        GetCampaignMapManager().FindMap("ninefold_ring");
    if (!map)
    {
        std::abort(); // not started from the repository root
    }
    progress.map = map->name;
    state.StartCampaign(map->filePath);
    SIM_CampaignEncounter* home = progress.campaign->Worlds().front();
    for (const char* design : {"ai_fed_line", "ai_fed_interceptor"})
    {
        SIM_CampaignFleet* fleet = state.CreateFleet();
        fleet->SetLocation(home);
        fleet->displayName = "Home Guard";
        SIM_CampaignShip* ship = NewSampleShip(state, design);
        ship->name = "Vela";
        ship->quantity = ship->HullClass() == 2 ? 6 : 1;
        if (!ship->records.empty())
        {
            ship->records.front()->items.push_back({"DMG_PLATES", 5.0f, 40});
            ship->RecalcModuleHealth(*ship->records.front());
            ship->RecalcIntegrity();
        }
        ship->log->AddConstructionEntry("Home, first yard");
        fleet->AddShip(ship);
    }
    gShipLog = progress.fleets.front()->ships.front()->LogFileName();
    std::unique_ptr<SIM_CampaignEnemyFleet> ai =
        DamagedFighterWing(progress.campaign->Worlds().back()->encounterId, 0);
    gEnemyFleet = ai->FileName();
    progress.enemies->Adopt(std::move(ai));
    state.opponentLog.Add("710003");
    state.opponentLog.Add("710004");
    progress.stats->AddInt("battles_won", 2);
    if (!progress.Save() || !LoadSave(progress))
    {
        std::abort();
    }
    ReadFolder();
}

void WriteSeeds(const std::string& folder)
{
    fs::create_directories(folder);
    for (uint8_t pick = 0; pick < 6; ++pick)
    {
        const std::string target = Target(pick);
        std::string bytes(1, static_cast<char>('0' + pick));
        if (gSound.count(target))
        {
            bytes += gSound[target];
        }
        else
        {
            bytes += "VELTRANE CAMPAIGN SAVE 1\nR fleets/fleet1.txt\nD opponents.ini\nEND\n";
        }
        const std::string name = fs::path(target).filename().string();
        WriteFuzzFile(folder + "/" + std::to_string(pick) + "_" + name,
                      reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
}

// The campaign's saves flush to disk; in memory the fuzzer is not held up by it.
void UseMemoryFolder()
{
    struct Folder
    {
        std::string path = "/dev/shm/veltrane-fuzz-campaign-" + std::to_string(getpid());
        ~Folder()
        {
            std::error_code error;
            fs::remove_all(path, error);
        }
    };
    std::error_code error;
    if (!fs::is_directory("/dev/shm", error))
    {
        return;
    }
    static const Folder folder;
    fs::create_directories(folder.path, error);
    UserFolderTable::CreateUnder(folder.path);
    UserFolders().UseUserRoot(folder.path);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    PrepareFuzzDataReaders();
    UseMemoryFolder();
    GetStringTable().LoadSection("data/strings.ini", false);
    GameData::Load();
    SIM_BehaviourType::LoadAll();
    GetOptions().SetChosenRace(nullptr, "federation");
    gFolder = SIM_CampaignProgress::CampaignsFolder() + "/" + kName;
    MakeSoundCampaign();
    if (const char* seeds = std::getenv("VELTRANE_FUZZ_WRITE_SEEDS"))
    {
        WriteSeeds(seeds);
        std::exit(0);
    }
    return 0;
}

namespace
{
// A finding: says which, with the input's file and first bytes, then stops as a crash does.
[[noreturn]] void Finding(const char* what, const uint8_t* data, size_t size)
{
    std::string shown;
    for (size_t i = 1; i < size && i < 400; ++i)
    {
        const char c = static_cast<char>(data[i]);
        shown += (c >= 0x20 && c < 0x7f) || c == '\n' ? std::string(1, c) : "?";
    }
    std::fprintf(stderr, "campaign file finding: %s in %s:\n%s\n", what, Target(data[0]).c_str(),
                 shown.c_str());
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
    {
        return 0;
    }
    RestoreFolder();
    WriteFuzzFile(gFolder + "/" + Target(data[0]), data + 1, size - 1);
    const std::string assertionBefore = GetLastAssertionText();
    try
    {
        SIM_CampaignProgress& progress = FuzzCampaign().progress;
        if (LoadSave(progress))
        {
            // What loads whole saves back whole.
            if (!progress.Save())
            {
                Finding("a whole load that did not save", data, size);
            }
        }
    }
    catch (const FuzzFatalError& fatal)
    {
        // A campaign's files must never end the game.
        Finding(fatal.what(), data, size);
    }
    if (GetLastAssertionText() != assertionBefore)
    {
        // Player data raises lines, never assertions.
        Finding(GetLastAssertionText().c_str(), data, size);
    }
    return 0;
}
