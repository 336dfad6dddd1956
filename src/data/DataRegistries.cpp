// The class-wide registries of the game data, defined in one place so that they are built
// and torn down in a fixed order: the unlockables outlive the races, hulls and module types
// that own them.
#include "data/SIM_Race.h"
#include "data/SIM_Scenario.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"
#include "data/SIM_Unlockable.h"

SIM_InstanceRegistry<SIM_Unlockable> SIM_Unlockable::AllUnlockables;
SIM_InstanceRegistry<SIM_Race> SIM_Race::AllRaces;
SIM_InstanceRegistry<SIM_ShipHull> SIM_ShipHull::AllHulls;
SIM_InstanceRegistry<SIM_ShipModuleType> SIM_ShipModuleType::AllModuleTypes;
std::vector<std::pair<std::string, int>> SIM_ShipModuleType::statOrder_;
SIM_InstanceRegistry<SIM_ShipDesign> SIM_ShipDesign::AllDesigns;
bool SIM_ShipDesign::DesignsLoaded = false;
SIM_InstanceRegistry<SIM_Scenario> SIM_Scenario::AllScenarios;
bool SIM_Scenario::ScenariosLoaded = false;
