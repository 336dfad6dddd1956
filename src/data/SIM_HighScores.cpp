/*
 * Keeps the player's scenario records, bought unlocks and points in memory and mirrors them in two
 * text files under the user root. The single instance is built on first use, and its constructor
 * reads both files. Queries work on memory alone, while a newly made record and a purchase are
 * written out at once. A damaged file is read as far as possible, set aside and replaced by one
 * holding what could be read. Records and unlocks whose content is not installed are logged but
 * kept.
 */
#include "data/SIM_HighScores.h"

#include "data/DataTextFunctions.h"
#include "data/SIM_RecordSaveNotice.h"
#include "data/SIM_Scenario.h"
#include "engine/ErrorFunctions.h"
#include "engine/FileFunctions.h"
#include "engine/GConfigPosition.h"
#include "engine/GDataSources.h"
#include "engine/GDebugLog.h"
#include "engine/GIniSection.h"
#include "engine/GPlayerFile.h"
#include "platform/FileSystem.h"

#include <algorithm>

namespace
{
// Null before the first GetHighScores and again after ReleaseHighScores.
std::unique_ptr<SIM_HighScores>& Instance()
{
    static std::unique_ptr<SIM_HighScores> instance;
    return instance;
}
} // namespace

SIM_HighScores& GetHighScores()
{
    if (!Instance())
    {
        // The pointer is set only after the constructor, and with it Load, has finished. Nothing
        // that Load calls may come back through GetHighScores, as it would find no instance and
        // start building another.
        Instance() = std::make_unique<SIM_HighScores>();
    }
    return *Instance();
}

void ReleaseHighScores()
{
    // References from GetHighScores and record pointers from GetProgress are dead after this.
    Instance().reset();
}

SIM_HighScores::SIM_HighScores()
{
    Load();
}

SIM_HighScores::~SIM_HighScores() = default;

namespace
{
constexpr const char* kProgressFile = "sc.dat";
constexpr const char* kUnlocksFile = "unl.dat";
} // namespace

std::string SIM_HighScores::ProgressFilePath()
{
    return FileIn(GDataFolder::ROOT, kProgressFile);
}

std::string SIM_HighScores::UnlocksFilePath()
{
    return FileIn(GDataFolder::ROOT, kUnlocksFile);
}

namespace
{
// The keys a scenario section may hold. A key that SIM_ScenarioProgress writes must be listed here
// too, or the game's own file would count as damaged at the next load.
constexpr const char* kProgressKeys[] = {
    "tutorial",    "survival",           "beaten_easy",          "beaten_medium",
    "beaten_hard", "highest_honor_easy", "highest_honor_medium", "highest_honor_hard"};

// The first fault found in a record file, and how many there were.
struct Damage
{
    GConfigPosition where;
    std::string what;
    int count = 0;

    // Every call counts, but only the first keeps its position and text, so the log names the
    // earliest fault noted.
    void Note(const GConfigPosition& at, std::string text)
    {
        if (count++ == 0)
        {
            where = at;
            what = std::move(text);
        }
    }
};

// Logs the first fault, keeps the damaged file aside and says a fresh one follows.
void SetAside(const std::string& path, const Damage& damage)
{
    std::string text = damage.what;
    if (damage.count > 1)
    {
        // With three faults the text ends in "(and 2 more)".
        text += " (and " + std::to_string(damage.count - 1) + " more)";
    }
    // This has to happen before the caller saves, because the save writes a new file in the old
    // one's place.
    const std::string aside = GPlayerFile::KeepAside(path);
    text += aside.empty() ? "; it could not be moved aside, a fresh one replaces it"
                          : "; kept as " + aside + ", a fresh one replaces it";
    GPlayerFile::LogDamage(damage.where, text);
}
} // namespace

// Clearing first keeps a repeated load from doubling the records. A missing progress file is
// created with default records, while a missing unlocks file simply means no unlocks and 0 points
// until the first purchase writes one.
void SIM_HighScores::Load()
{
    Clear();
    const std::string progressPath = ProgressFilePath();
    if (!FileExists(progressPath))
    {
        CreateDefaultProgress();
    }
    else
    {
        LoadProgress(progressPath);
    }
    const std::string unlocksPath = UnlocksFilePath();
    if (FileExists(unlocksPath))
    {
        LoadUnlocks(unlocksPath);
    }
}

// Reads what it can and collects faults on the way instead of stopping at the first. Any fault,
// even a single unknown key, leads to the old file being set aside and a new one written.
void SIM_HighScores::LoadProgress(const std::string& path)
{
    Damage damage;
    std::vector<GIniSection> sections;
    std::vector<std::int32_t> stray;
    if (!GPlayerFile::CheckSize(path, GPlayerFile::Kind::Progress))
    {
        // The sections stay empty in this case, so the default records are created further down.
        damage.Note({path, "", 0}, "too large to read");
    }
    else
    {
        // One pass over the file: a section at a time read it again from the top each time.
        sections = GIniSection::LoadAllSections(
            path, GPlayerFile::SizeLimit(GPlayerFile::Kind::Progress), &stray);
        if (GPlayerFile::FileHasNul(path))
        {
            damage.Note({path, "", 0}, "holds NUL bytes");
        }
        for (std::int32_t line : stray)
        {
            damage.Note({path, "", line}, "text outside any scenario section");
        }
        // A value cut short can still look valid: 1200 cut to 12 is a whole number. The missing
        // line end is what gives it away.
        if (GPlayerFile::FileEndsCut(path))
        {
            damage.Note({path, "", 0}, "cut off: the last line has no line end");
        }
    }
    for (const GIniSection& section : sections)
    {
        const std::string& name = section.SectionName();
        // A scenario's name is also a folder name of its deployments: no paths.
        if (name.empty() || !IsSafeLineText(name) || name.front() == '.' ||
            name.find_first_of("/\\") != std::string::npos)
        {
            damage.Note(section.SectionPosition(), "a section without a usable scenario name");
            // Without a usable name the whole section is dropped, unlike one with a faulty key,
            // which still becomes a record.
            continue;
        }
        for (const GIniSection::Pair& pair : section.Pairs())
        {
            const bool known = std::any_of(std::begin(kProgressKeys), std::end(kProgressKeys),
                                           [&](const char* key) { return pair.key == key; });
            if (!known)
            {
                damage.Note(section.PositionOf(pair), "unknown key [" + pair.key + "]");
            }
            else if (!GPlayerFile::IsWholeNumber(pair.value))
            {
                damage.Note(section.PositionOf(pair),
                            "[" + pair.key + "] is not a whole number: [" + pair.value + "]");
            }
        }
        // Faulty keys were only noted above; ReadSection is given the section as it stands.
        auto record = std::make_unique<SIM_ScenarioProgress>();
        record->SetScenarioName(name);
        record->ReadSection(section);
        progress_.push_back(std::move(record));
    }
    if (damage.count == 0 && sections.empty())
    {
        // The game writes one section per scenario; a file without any was cut to nothing.
        damage.Note({path, "", 0}, "holds no scenario records");
    }
    if (damage.count > 0)
    {
        // What could be read stays; the rest starts again from nothing.
        SetAside(path, damage);
        // Nothing was readable, so every installed scenario that is not generated gets a new
        // record. Otherwise the surviving records alone are written back, and GetProgress adds
        // missing ones when they are asked for.
        if (progress_.empty())
        {
            CreateDefaultProgress();
        }
        else
        {
            SaveProgress();
        }
    }
}

// Accepts an "unlocks" section with one name per line and a single "points" section. As with the
// progress file, any fault sets the file aside, and the names and points accepted so far are
// written to a new one.
void SIM_HighScores::LoadUnlocks(const std::string& path)
{
    Damage damage;
    std::vector<GIniSection> sections;
    std::vector<std::int32_t> stray;
    if (!GPlayerFile::CheckSize(path, GPlayerFile::Kind::Unlocks))
    {
        damage.Note({path, "", 0}, "too large to read");
    }
    else
    {
        sections = GIniSection::LoadAllSections(
            path, GPlayerFile::SizeLimit(GPlayerFile::Kind::Unlocks), &stray);
        if (GPlayerFile::FileHasNul(path))
        {
            damage.Note({path, "", 0}, "holds NUL bytes");
        }
        for (std::int32_t line : stray)
        {
            damage.Note({path, "", line}, "text outside the unlocks and points");
        }
    }
    bool sawPoints = false;
    for (const GIniSection& section : sections)
    {
        if (section.SectionName() == "unlocks")
        {
            for (const GIniSection::Pair& pair : section.Pairs())
            {
                // A name stands alone on its line and so arrives as a key with an empty value. A
                // line such as "name = 5" is therefore a fault.
                if (!pair.value.empty() || !IsSafeLineText(pair.key))
                {
                    damage.Note(section.PositionOf(pair), "not an unlock name");
                    continue;
                }
                unlocks_.push_back(pair.key);
            }
        }
        else if (section.SectionName() == "points" && !sawPoints)
        {
            // Set before the value is checked, so a second points section counts as unknown even
            // if the first one was unusable.
            sawPoints = true;
            const std::string& value = section.GetString("points");
            // "-0" is no number the game writes.
            if (!GPlayerFile::IsWholeNumber(value) || value[0] == '-' || value[0] == '+' ||
                section.GetInt("points") < 0)
            {
                damage.Note(section.PositionOfKey("points"),
                            "[points] is not a whole number of points: [" + value + "]");
                // The points stay at the 0 that Clear gave them.
                continue;
            }
            points_ = section.GetInt("points");
        }
        else
        {
            damage.Note(section.SectionPosition(),
                        "unknown section [" + section.SectionName() + "]");
        }
    }
    // SaveUnlocks writes the points even when they are 0, so a file without them is incomplete.
    if (damage.count == 0 && !sawPoints)
    {
        damage.Note({path, "", 0}, "has no points");
    }
    if (damage.count > 0)
    {
        SetAside(path, damage);
        SaveUnlocks();
    }
}

// Compares the records with the scenarios loaded at this moment, so it only makes sense once those
// are loaded. It writes one log entry for all unknown records together.
void SIM_HighScores::ReportUnknownScenarios() const
{
    int unknown = 0;
    std::string first;
    for (const auto& record : progress_)
    {
        const std::string& name = record->GetScenarioName();
        const bool installed = std::any_of(
            SIM_Scenario::AllScenarios.Items().begin(), SIM_Scenario::AllScenarios.Items().end(),
            [&](const SIM_Scenario* scenario) { return scenario->name == name; });
        // The counter moves only for scenarios that are not installed, and the first of them
        // supplies the name.
        if (!installed && unknown++ == 0)
        {
            // Cut to 40 characters to keep the log entry short.
            first = name.substr(0, 40);
        }
    }
    if (unknown > 0)
    {
        // Kept: the content pack that holds them may come back.
        GPlayerFile::LogDamage({ProgressFilePath(), "", 0},
                               std::to_string(unknown) +
                                   " record(s) of scenarios not installed, the first [" + first +
                                   "]; kept");
    }
}

void SIM_HighScores::ReportUnknownUnlocks(const std::vector<std::string>& installedNames) const
{
    int line = 1; // the "[unlocks]" header
    for (const std::string& name : unlocks_)
    {
        ++line;
        if (std::find(installedNames.begin(), installedNames.end(), name) == installedNames.end())
        {
            // Kept: the content pack that holds it may come back.
            GPlayerFile::LogDamage({UnlocksFilePath(), "unlocks", line},
                                   "[" + name + "] names nothing installed; ignored");
        }
    }
}

// Empties memory only and leaves the files alone. Record pointers handed out by GetProgress die
// here.
void SIM_HighScores::Clear()
{
    progress_.clear();
    unlocks_.clear();
    points_ = 0;
}

// Adds to the list without looking for existing records, so both callers make sure that it is
// empty first.
void SIM_HighScores::CreateDefaultProgress()
{
    if (SIM_Scenario::AllScenarios.Count() == 0)
    {
        SIM_Scenario::LoadAllScenarios();
    }
    for (const SIM_Scenario* scenario : SIM_Scenario::AllScenarios.Items())
    {
        AddProgressForScenario(*scenario);
    }
    SaveProgress();
}

// Generated scenarios get no record. This only changes memory; the caller saves once after adding
// all of them.
void SIM_HighScores::AddProgressForScenario(const SIM_Scenario& scenario)
{
    if (scenario.IsGenerated())
    {
        return;
    }
    auto record = std::make_unique<SIM_ScenarioProgress>();
    record->SetScenarioName(scenario.name);
    record->tutorial = scenario.GetType() == SIM_ScenarioType::TUTORIAL;
    record->survival = scenario.GetType() == SIM_ScenarioType::SURVIVAL;
    progress_.push_back(std::move(record));
}

// Finds the record by exact name or creates and saves a new one, so even a mere question can write
// the file. Callers must be ready for null, which comes back for a name that cannot stand on a
// line of its own.
SIM_ScenarioProgress* SIM_HighScores::GetProgress(const std::string& scenarioName)
{
    for (const auto& record : progress_)
    {
        if (record->GetScenarioName() == scenarioName)
        {
            return record.get();
        }
    }
    if (!IsSafeLineText(scenarioName))
    {
        VLT_WARNING("No record kept for a scenario name that cannot be saved");
        return nullptr;
    }
    auto record = std::make_unique<SIM_ScenarioProgress>();
    record->SetScenarioName(scenarioName);
    progress_.push_back(std::move(record));
    SaveProgress();
    // The list holds owning pointers, so this address stays valid while further records are added,
    // until Clear or the release of the instance. Later changes to the record reach the file only
    // with the next SaveProgress.
    return progress_.back().get();
}

SIM_ScenarioProgress* SIM_HighScores::GetProgress(const SIM_Scenario& scenario)
{
    // Null tells the caller that a generated scenario keeps no record.
    if (scenario.IsGenerated())
    {
        return nullptr;
    }
    return GetProgress(scenario.name);
}

// Rewrites the whole file from memory, so each save also carries changes that an earlier failed
// save left behind. Returns true only when the file was written.
bool SIM_HighScores::SaveProgress()
{
    std::string text;
    for (const auto& record : progress_)
    {
        // A section name holding a bracket or a line end would rewrite other records.
        if (!IsSafeLineText(record->GetScenarioName()) || record->GetScenarioName().empty())
        {
            GetDebugLog().WriteLine("Not saving the record of an unsafe scenario name");
            continue;
        }
        record->WriteSection(text);
    }
    const std::string path = FileToWrite(GDataFolder::ROOT, kProgressFile);
    if (path.empty())
        return false;
    if (!platform::WriteFileAtomically(path, text))
    {
        // The old file stays and the next save tries again; losing the game in progress
        // over a full disk would be worse than losing one record.
        VLT_WARNING("Failed to save high scores: " + path);
        RecordSaveNoticeHook()->OnRecordSaveFailed(path);
        return false;
    }
    return true;
}

// Writes the layout that LoadUnlocks expects: the names first, one to a line, then the points.
// False means that the file was not written; the state in memory is untouched either way.
bool SIM_HighScores::SaveUnlocks()
{
    std::string text = "[unlocks]\n";
    for (const std::string& name : unlocks_)
    {
        if (!IsSafeLineText(name) || name.empty())
        {
            GetDebugLog().WriteLine("Not saving an unsafe unlock name");
            continue;
        }
        text += name + "\n";
    }
    text += "[points]\n";
    text += "points = " + std::to_string(points_) + "\n";
    const std::string path = FileToWrite(GDataFolder::ROOT, kUnlocksFile);
    if (path.empty())
        return false;
    if (!platform::WriteFileAtomically(path, text))
    {
        VLT_WARNING("Failed to save unlocks: " + path);
        RecordSaveNoticeHook()->OnRecordSaveFailed(path);
        return false;
    }
    return true;
}

// The caller must have checked that the points suffice. A cost equal to the balance is allowed:
// 300 points less 300 leaves 0.
void SIM_HighScores::SpendPoints(const std::string& name, std::int32_t cost)
{
    if (points_ < cost)
    {
        VLT_FATAL("Spent points that did not exist");
    }
    points_ -= cost;
    unlocks_.push_back(name);
    // Points and name change together before the single save, so the file never shows one without
    // the other.
    SaveUnlocks();
}

bool SIM_HighScores::IsUnlocked(const std::string& name) const
{
    return std::find(unlocks_.begin(), unlocks_.end(), name) != unlocks_.end();
}

bool SIM_HighScores::IsScenarioUnlocked(const SIM_Scenario& scenario) const
{
    // Holds the name of the scenario that must be beaten first, or nothing if this one is open
    // from the start.
    const std::string& after = scenario.GetUnlockedAfter();
    if (after.empty())
    {
        return true;
    }
    // Searches the records directly, since GetProgress would create and save a record for a
    // scenario never played. Without a record the scenario stays locked.
    return std::any_of(progress_.begin(), progress_.end(),
                       [&](const auto& record) {
                           return record->GetScenarioName() == after &&
                                  record->IsBeatenAtAnyDifficulty();
                       });
}

// Tutorials do not count, but a beaten survival scenario does.
bool SIM_HighScores::HasBeatenAnyMission() const
{
    return std::any_of(progress_.begin(), progress_.end(),
                       [](const auto& record)
                       { return !record->tutorial && record->IsBeatenAtAnyDifficulty(); });
}
