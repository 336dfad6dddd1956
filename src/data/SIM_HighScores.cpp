#include "data/SIM_HighScores.h"

#include "app/Game.h"
#include "data/DataTextFunctions.h"
#include "data/SIM_Scenario.h"
#include "engine/ErrorFunctions.h"
#include "engine/FileFunctions.h"
#include "engine/GDebugLog.h"
#include "engine/GIniSection.h"
#include "platform/FileSystem.h"

#include <algorithm>

namespace
{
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
        Instance() = std::make_unique<SIM_HighScores>();
    }
    return *Instance();
}

void ReleaseHighScores()
{
    Instance().reset();
}

SIM_HighScores::SIM_HighScores()
{
    Load();
}

SIM_HighScores::~SIM_HighScores() = default;

std::string SIM_HighScores::ProgressFilePath()
{
    return GetGame().GetDirectory(USERFOLDER_ROOT) + "/sc.dat";
}

std::string SIM_HighScores::UnlocksFilePath()
{
    return GetGame().GetDirectory(USERFOLDER_ROOT) + "/unl.dat";
}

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
        GIniSection section;
        section.ListSections(progressPath);
        const std::vector<std::string> names = section.SectionNames();
        for (const std::string& name : names)
        {
            section.Load(progressPath, name);
            auto record = std::make_unique<SIM_ScenarioProgress>();
            record->SetScenarioName(name);
            record->ReadSection(section);
            progress_.push_back(std::move(record));
        }
    }

    const std::string unlocksPath = UnlocksFilePath();
    if (FileExists(unlocksPath))
    {
        GIniSection section;
        section.Load(unlocksPath, "unlocks");
        for (const GIniSection::Pair& pair : section.Pairs())
        {
            unlocks_.push_back(pair.key);
        }
        section.Load(unlocksPath, "points");
        points_ = section.GetInt("points");
    }
}

void SIM_HighScores::Clear()
{
    progress_.clear();
    unlocks_.clear();
    points_ = 0;
}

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
    return progress_.back().get();
}

SIM_ScenarioProgress* SIM_HighScores::GetProgress(const SIM_Scenario& scenario)
{
    if (scenario.IsGenerated())
    {
        return nullptr;
    }
    return GetProgress(scenario.name);
}

void SIM_HighScores::SaveProgress()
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
    if (!platform::WriteFileAtomically(ProgressFilePath(), text))
    {
        VLT_FATAL("Failed to save high scores");
    }
}

void SIM_HighScores::SaveUnlocks()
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
    if (!platform::WriteFileAtomically(UnlocksFilePath(), text))
    {
        VLT_FATAL("Failed to save unlocks");
    }
}

void SIM_HighScores::SpendPoints(const std::string& name, std::int32_t cost)
{
    if (points_ < cost)
    {
        VLT_FATAL("Spent points that did not exist");
    }
    points_ -= cost;
    unlocks_.push_back(name);
    SaveUnlocks();
}

bool SIM_HighScores::IsUnlocked(const std::string& name) const
{
    return std::find(unlocks_.begin(), unlocks_.end(), name) != unlocks_.end();
}

bool SIM_HighScores::IsScenarioUnlocked(const SIM_Scenario& scenario) const
{
    const std::string& after = scenario.GetUnlockedAfter();
    if (after.empty())
    {
        return true;
    }
    return std::any_of(progress_.begin(), progress_.end(),
                       [&](const auto& record) {
                           return record->GetScenarioName() == after &&
                                  record->IsBeatenAtAnyDifficulty();
                       });
}

bool SIM_HighScores::HasBeatenAnyMission() const
{
    return std::any_of(progress_.begin(), progress_.end(),
                       [](const auto& record)
                       { return !record->tutorial && record->IsBeatenAtAnyDifficulty(); });
}
