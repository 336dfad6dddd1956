#include "data/GameData.h"

#include "data/AnomalyTypes.h"
#include "data/SIM_HighScores.h"
#include "data/SIM_Race.h"
#include "data/SIM_Scenario.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"
#include "data/SIM_ShipNameGenerator.h"

void GameData::Load()
{
    GetShipNameGenerator().Load();
    SIM_Race::LoadAllRaces();
    SIM_ShipHull::LoadAllHulls();
    SIM_ShipDesign::LoadAllDesigns();
    InitAnomalyTypes();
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
