#include "data/GameData.h"

#include "data/AnomalyTypes.h"
#include "data/SIM_HighScores.h"
#include "data/SIM_Race.h"
#include "data/SIM_Scenario.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"
#include "data/SIM_ShipNameGenerator.h"
#include "data/SIM_Unlockable.h"

#include <string>
#include <vector>

void GameData::Load()
{
    GetShipNameGenerator().Load();
    SIM_Race::LoadAllRaces();
    SIM_ShipHull::LoadAllHulls();
    SIM_ShipDesign::LoadAllDesigns();
    InitAnomalyTypes();
    // Every race, hull and module type is known now: a bought name that matches none (a
    // removed content pack, a hand-edited unl.dat) is named once in the log.
    std::vector<std::string> installed;
    for (const SIM_Unlockable* item : SIM_Unlockable::AllUnlockables.Items())
    {
        installed.push_back(item->GetName());
    }
    GetHighScores().ReportUnknownUnlocks(installed);
    SIM_Scenario::ReportMissingEnemyFleets();
    GetHighScores().ReportUnknownScenarios();
}

void GameData::Release()
{
    // Dropping the high scores (not only emptying them) lets the next use read the files
    // of whatever user root is current then.
    ReleaseHighScores();
    SIM_ShipHull::ReleaseAllHulls();
    SIM_ShipDesign::ReleaseAllDesigns();
    GetShipNameGenerator().Clear();
    SIM_ShipModuleType::ReleaseAllModuleTypes();
    SIM_Race::ReleaseAllRaces();
    SIM_Scenario::ReleaseAllScenarios();
    ReleaseAnomalyTypes();
}
