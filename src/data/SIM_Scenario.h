#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/AnomalyTypes.h"
#include "data/SIM_Anomaly.h"
#include "data/SIM_InstanceRegistry.h"
#include "data/SIM_ScenarioBase.h"
#include "data/SIM_ScenarioDifficulty.h"
#include "data/SIM_ScenarioType.h"
#include "data/SIM_SupplyLimit.h"
#include "engine/GConfigPosition.h"

class GIniSection;
class SIM_ShipDesign;
class SIM_ShipModuleType;

// A battle setting read from data/scenarios (or the player's custom_scenarios): map,
// deployment zones, fleet limits, the enemy race, the kind of battle, the anomalies that
// change the rules and the supply limits on module types.
class SIM_Scenario : public SIM_ScenarioBase
{
public:
    struct Rect
    {
        std::int32_t left = 0;
        std::int32_t top = 0;
        std::int32_t right = 0;
        std::int32_t bottom = 0;
    };

    SIM_Scenario();
    virtual ~SIM_Scenario();
    SIM_Scenario(const SIM_Scenario&) = delete;
    SIM_Scenario& operator=(const SIM_Scenario&) = delete;

    // False (with a warning) for a scenario the game cannot use: a map size that is not
    // positive, or a name that cannot be part of a path.
    virtual bool Load(const std::string& filePath);
    // Reads further keys of derived scenarios (campaign encounters) from the stored file.
    virtual void LoadExtra() {}
    // Writes the scenario to its stored file path; false (with an assertion report) when
    // that fails.
    bool Save();
    std::string MakeFileText() const;

    // The variables anew from the anomalies and the supply limits ("_sl_%s,%d"). Here a
    // multiplier kind is written "%s,%.2f" with its value and a flag kind as its bare name.
    void RebuildVariables();
    // The same, but flags too carry a value ("%s,%.2f"), as a saved scenario writes them.
    void RebuildVariablesWithValues();
    void ParseVariables();
    void LoadTerrain();

    static void LoadAllScenarios();
    static void ReleaseAllScenarios();
    static SIM_Scenario* GetFirstScenario();

    // The enemy fleet file; empty (with a warning) when the names it is made of are unsafe.
    std::string GetAIDeploymentPath() const;
    // The enemy fleet file of a skirmish or tutorial at that difficulty.
    std::string EnemyFleetPath(SIM_ScenarioDifficulty level) const;
    // False for a skirmish or tutorial that lacks an enemy fleet file at some difficulty: its
    // battle could not start, so it is not offered.
    bool IsPlayable() const { return missingEnemyFleet_.empty(); }
    // One positioned log line per scenario that is not playable (loading them when needed).
    static void ReportMissingEnemyFleets();
    int GetSupplyLimit(const std::string& moduleName) const;
    void AddSupplyLimit(const std::string& moduleName, std::int32_t count);
    void ClearSupplyLimits() { supplyLimits.clear(); }
    void AddAnomaly(const SIM_Anomaly& anomaly);
    bool IsDesignAllowed(const SIM_ShipDesign& design) const;
    bool IsModuleDisabled(const SIM_ShipModuleType& type) const;
    // The kind name of the anomaly that disables modules of this type here ("CLOAK_INOPERABLE"),
    // empty when none does.
    std::string DisablingAnomaly(const SIM_ShipModuleType& type) const;
    bool UsesDisabledModule(const SIM_ShipDesign& design) const;

    const std::string& GetEnemyRace() const { return enemyrace; }
    const std::string& GetUnlockedAfter() const { return unlocked_after; }
    const std::string& GetChallengeId() const { return challengeId; }
    const std::string& GetChallengeAuthor() const { return challengeAuthor; }
    void SetChallengeId(const std::string& id) { challengeId = id; }
    void SetChallengeAuthor(const std::string& author) { challengeAuthor = author; }
    SIM_ScenarioType GetType() const { return type; }
    bool IsGenerated() const { return generated; }
    float GetMultiplier(SIM_AnomalyMultiplier m) const { return multipliers[static_cast<int>(m)]; }
    bool GetFlag(SIM_AnomalyFlag f) const { return flags[static_cast<int>(f)]; }

    static SIM_InstanceRegistry<SIM_Scenario> AllScenarios;
    static bool ScenariosLoaded;

    std::vector<std::string> variables;
    std::vector<std::unique_ptr<SIM_SupplyLimit>> supplyLimits;
    std::vector<std::string> terrain;
    std::vector<std::unique_ptr<SIM_Anomaly>> anomalies;
    std::string filePath;
    float mapsizex = 0.0f;
    float mapsizey = 0.0f;
    Rect playerDeployment;
    std::int32_t gui_id = 0;
    std::string backdrop;
    std::string shader;
    std::string icon;
    std::string enemyrace;
    std::string size;
    std::string challengeAuthor;
    bool starfield = false;
    std::int32_t fleetcostlimit = 0;
    std::int32_t pilotlimit = 0;
    std::string typeText = "SKIRMISH";
    std::int32_t asteroidcount = 0;
    float asteroidtopx = 0.0f;
    float asteroidbottomx = 0.0f;
    SIM_ScenarioDifficulty difficulty = SIM_ScenarioDifficulty::EASY;
    bool generated = false;
    bool custom = false;
    std::string challengeId;
    Rect aiDeployment;
    std::string unlocked_after;
    SIM_ScenarioType type = SIM_ScenarioType::SKIRMISH;
    std::array<float, kAnomalyMultiplierCount> multipliers{1.0f, 1.0f, 1.0f};
    std::array<bool, kAnomalyFlagCount> flags{};
    bool hasAnomalies = false;
    float lightningintensity = 0.0f;
    float lightninginterval = 0.0f;

private:
    // readFrom, when given, is the [variables] section the variables were read from, so a
    // warning can name the line of each.
    void ParseVariables(const GIniSection* readFrom);
    void RebuildVariables(bool flagsWithValues);

    SIM_InstanceRegistry<SIM_Scenario>::Entry entry_{AllScenarios, this};
    // The first enemy fleet file found missing at load; empty when all are there.
    std::string missingEnemyFleet_;
    GConfigPosition namePosition_;
};
