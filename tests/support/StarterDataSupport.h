#pragma once
// Loads the shipped game data the way start-up does (from the current folder, the install
// folder), with the user folders below a given root. Header-only and free of the test
// framework, so the battle tests and the battle benchmark share it.
#include <string>

#include "app/SIM_Options.h"
#include "app/UserFolderService.h"
#include "app/UserFolderTable.h"
#include "battle/SIM_BehaviourType.h"
#include "battle/SIM_DefaultOrders.h"
#include "data/GameData.h"
#include "data/SIM_Race.h"
#include "data/SIM_Scenario.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"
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
        UserFolderTable::CreateUnder(root_);
        UserFolders().UseUserRoot(root_);
        // No race held from a campaign an earlier case loaded.
        GetOptions().RestorePreCampaignRace();
        GetOptions().SetChosenRace(nullptr, "federation");
        GetDebugLog().Open(root_);
        GetStringTable().LoadSection("data/strings.ini", false);
        GameData::Load();
        SIM_Scenario::LoadAllScenarios();
        SIM_BehaviourType::LoadAll();
    }
    ~StarterData()
    {
        SIM_DefaultOrders::Release();
        SIM_BehaviourType::Release();
        GameData::Release();
        ReleaseStringTable();
        UserFolders().UseUserRoot("");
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

    // The race the options have chosen (filters the fleets that load by race).
    void ChooseRace(const std::string& name) { GetOptions().SetChosenRace(nullptr, name); }

private:
    std::string root_;
};
} // namespace testsupport
