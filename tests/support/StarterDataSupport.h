#pragma once
// Loads the shipped game data the way start-up does (from the current folder, the install
// folder), with the user folders below a given root. Header-only and free of the test
// framework, so the battle tests and the battle benchmark share it.
#include <filesystem>
#include <string>

#include "battle/SIM_BehaviourType.h"
#include "battle/SIM_DefaultOrders.h"
#include "data/AnomalyTypes.h"
#include "data/DataHooks.h"
#include "data/SIM_HighScores.h"
#include "data/SIM_Race.h"
#include "data/SIM_Scenario.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"
#include "data/SIM_ShipNameGenerator.h"
#include "engine/GDebugLog.h"
#include "engine/GHashTable.h"
#include "engine/StringTable.h"

namespace testsupport
{
class StarterData
{
public:
    explicit StarterData(const std::string& userRoot) : root_(userRoot)
    {
        for (const char* folder : {"", "/ships", "/deployments", "/orders", "/campaignprogress",
                                   "/campaigncaptureddesigns", "/web/challengedata"})
        {
            std::filesystem::create_directories(root_ + folder);
        }
        DataHooks hooks;
        hooks.userDirectory = [root = root_](int index)
        {
            static const char* const kFolders[] = {"",
                                                   "/ships",
                                                   "/deployments",
                                                   "/orders",
                                                   "/campaignprogress",
                                                   "/campaigncaptureddesigns",
                                                   "/web/challengedata"};
            return root + kFolders[index];
        };
        hooks.installPaths = [] { return std::vector<std::string>{}; };
        hooks.chosenRace = [this] { return chosenRace; };
        hooks.currentWaveDeployment = [this] { return wave; };
        oldHooks_ = SetDataHooks(std::move(hooks));
        GetDebugLog().Open(root_);
        GetStringTable().LoadSection("data/strings.ini", false);
        GetShipNameGenerator().Load();
        SIM_Race::LoadAllRaces();
        SIM_ShipHull::LoadAllHulls();
        SIM_ShipModuleType::LoadAllModuleTypes();
        SIM_ShipDesign::LoadAllDesigns();
        InitAnomalyTypes();
        SIM_Scenario::LoadAllScenarios();
        SIM_BehaviourType::LoadAll();
    }
    ~StarterData()
    {
        SIM_DefaultOrders::Release();
        SIM_BehaviourType::Release();
        SIM_ShipDesign::ReleaseAllDesigns();
        SIM_Scenario::ReleaseAllScenarios();
        SIM_ShipModuleType::ReleaseAllModuleTypes();
        SIM_ShipHull::ReleaseAllHulls();
        SIM_Race::ReleaseAllRaces();
        GetShipNameGenerator().Clear();
        ReleaseHighScores();
        ReleaseAnomalyTypes();
        ReleaseStringTable();
        SetDataHooks(std::move(oldHooks_));
        GetDebugLog().Close();
    }
    StarterData(const StarterData&) = delete;
    StarterData& operator=(const StarterData&) = delete;

    static SIM_Scenario* FindScenario(const std::string& name)
    {
        for (SIM_Scenario* scenario : SIM_Scenario::AllScenarios.Items())
        {
            if (scenario->name == name)
            {
                return scenario;
            }
        }
        return nullptr;
    }

    std::string chosenRace = "federation";
    std::string wave;

private:
    std::string root_;
    DataHooks oldHooks_;
};
} // namespace testsupport
