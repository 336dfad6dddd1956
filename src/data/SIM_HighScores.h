#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/SIM_ScenarioProgress.h"

class SIM_Scenario;

// The player's progress outside the campaign: one record per scenario (sc.dat), the bought
// races, hulls and module types and the unspent honour points (unl.dat), both in the user
// root. Saved after every change.
class SIM_HighScores
{
public:
    SIM_HighScores();
    virtual ~SIM_HighScores();
    SIM_HighScores(const SIM_HighScores&) = delete;
    SIM_HighScores& operator=(const SIM_HighScores&) = delete;

    void Load();
    void Clear();
    void CreateDefaultProgress();
    // Generated scenarios (campaign battles, online challenges) get no record.
    void AddProgressForScenario(const SIM_Scenario& scenario);
    // The record of that name, added (and sc.dat saved) when missing. Null for a name that
    // could not be written back as a section of its own ("[", "]", CR or LF in it).
    SIM_ScenarioProgress* GetProgress(const std::string& scenarioName);
    // As above; null for a generated scenario, whose result is not recorded.
    SIM_ScenarioProgress* GetProgress(const SIM_Scenario& scenario);
    // False, with a log line and a notice to the player, when the file could not be written;
    // the old file stays and the next save tries again.
    bool SaveProgress();
    bool SaveUnlocks();
    // One log line for every bought name that names no installed race, hull or module type.
    void ReportUnknownUnlocks(const std::vector<std::string>& installedNames) const;
    // One line for the records of scenarios that are not installed (the scenarios must be
    // loaded).
    void ReportUnknownScenarios() const;
    void SpendPoints(const std::string& name, std::int32_t cost);
    bool IsUnlocked(const std::string& name) const;
    bool IsScenarioUnlocked(const SIM_Scenario& scenario) const;
    bool HasBeatenAnyMission() const;

    std::int32_t GetPoints() const { return points_; }
    void SetPoints(std::int32_t points) { points_ = points; }
    const std::vector<std::unique_ptr<SIM_ScenarioProgress>>& GetAllProgress() const
    {
        return progress_;
    }
    const std::vector<std::string>& GetUnlocks() const { return unlocks_; }

    // sc.dat and unl.dat in the player's folder; empty when that folder is not known.
    static std::string ProgressFilePath();
    static std::string UnlocksFilePath();

private:
    // The player's files: damage is logged, the damaged file kept aside and a fresh one
    // written from what could be read.
    void LoadProgress(const std::string& path);
    void LoadUnlocks(const std::string& path);

    std::vector<std::unique_ptr<SIM_ScenarioProgress>> progress_;
    std::vector<std::string> unlocks_;
    std::int32_t points_ = 0;
};

// The one high-score object, loaded on first use.
SIM_HighScores& GetHighScores();
// Drops the object so that the next GetHighScores reads the files again (shutdown, tests).
void ReleaseHighScores();
