#include "battle/SIM_ShipModule.h"

#include "battle/SIM_Ship.h"
#include "data/SIM_ShipModuleType.h"

SIM_ShipModule::SIM_ShipModule(SIM_ShipModuleType& moduleType)
    : type(&moduleType), hitpoints(moduleType.hitpoints), maxHitpoints(moduleType.hitpoints)
{
}

float SIM_ShipModule::GetWeight() const
{
    return type->weight;
}

float SIM_ShipModule::GetConfigValue(const char* key) const
{
    return type->GetConfig().GetFloat(key, 0.0f);
}

const std::string& SIM_ShipModule::GetClassName() const
{
    return type->classname;
}

void SIM_ShipModule::GetWorldPosition(float& worldX, float& worldY) const
{
    ship->LocalToWorld(x, y, worldX, worldY);
}
