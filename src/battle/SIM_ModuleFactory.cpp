#include "battle/SIM_ModuleFactory.h"

#include <iterator>

#include "battle/SIM_ArmourModule.h"
#include "battle/SIM_CrewModule.h"
#include "battle/SIM_ECMShieldModule.h"
#include "battle/SIM_EngineModule.h"
#include "battle/SIM_PDScannerModule.h"
#include "battle/SIM_PowerModule.h"
#include "battle/SIM_ShieldModule.h"
#include "battle/SIM_TargetBoosterModule.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/ErrorFunctions.h"

namespace
{
enum Extra
{
    NONE,
    ARMOUR,
    SHIELD,
    CLOAK,
    REPAIR,
};

using Maker = std::unique_ptr<SIM_ShipModule> (*)(SIM_ShipModuleType&);

template <class Module> std::unique_ptr<SIM_ShipModule> Make(SIM_ShipModuleType& type)
{
    return std::make_unique<Module>(type);
}

struct ClassEntry
{
    const char* className;
    bool perFrame;
    Maker make;
    Extra extra;
    bool receivesOrders;
};

// Kinds whose class is not written yet build the plain module.
const ClassEntry kClasses[] = {
    {"SIM_BulletWeaponModule", true, Make<SIM_ShipModule>, NONE, true},
    {"SIM_BeamWeaponModule", true, Make<SIM_ShipModule>, NONE, true},
    {"SIM_LightningGunModule", true, Make<SIM_ShipModule>, NONE, true},
    {"SIM_EngineModule", false, Make<SIM_EngineModule>, NONE, false},
    {"SIM_ECMShockModule", true, Make<SIM_ShipModule>, NONE, true},
    {"SIM_TargetBoosterModule", false, Make<SIM_TargetBoosterModule>, NONE, false},
    {"SIM_PDScannerModule", false, Make<SIM_PDScannerModule>, NONE, false},
    {"SIM_SmartBombModule", true, Make<SIM_ShipModule>, NONE, false},
    {"SIM_ECMShieldModule", true, Make<SIM_ECMShieldModule>, NONE, false},
    {"SIM_ShieldModule", false, Make<SIM_ShieldModule>, SHIELD, false},
    {"SIM_CrewModule", false, Make<SIM_CrewModule>, NONE, false},
    {"SIM_ArmourModule", false, Make<SIM_ArmourModule>, ARMOUR, false},
    {"SIM_CamoflageShieldModule", true, Make<SIM_ShipModule>, CLOAK, false},
    {"SIM_PointDefenseModule", true, Make<SIM_ShipModule>, NONE, false},
    {"SIM_ECMBeamModule", true, Make<SIM_ShipModule>, NONE, false},
    {"SIM_MissileModule", true, Make<SIM_ShipModule>, NONE, true},
    {"SIM_PlasmaLauncherModule", true, Make<SIM_ShipModule>, NONE, true},
    {"SIM_TractorModule", true, Make<SIM_ShipModule>, NONE, false},
    {"SIM_CarrierModule", false, Make<SIM_ShipModule>, NONE, false},
    {"SIM_KineticWeapon", true, Make<SIM_ShipModule>, NONE, true},
    {"SIM_LimpetLauncher", true, Make<SIM_ShipModule>, NONE, true},
    {"SIM_ShieldSupportBeam", true, Make<SIM_ShipModule>, NONE, false},
    {"SIM_DecoyProjector", true, Make<SIM_ShipModule>, NONE, false},
    {"SIM_PowerModule", false, Make<SIM_PowerModule>, NONE, false},
    {"SIM_TargetPainterModule", true, Make<SIM_ShipModule>, NONE, true},
    {"SIM_RepairModule", false, Make<SIM_ShipModule>, REPAIR, false},
};
static_assert(std::size(kClasses) == 26);

const ClassEntry* FindClass(const std::string& className)
{
    for (const ClassEntry& entry : kClasses)
    {
        if (className == entry.className)
        {
            return &entry;
        }
    }
    return nullptr;
}
} // namespace

bool SIM_ModuleFactory::IsKnownClass(const std::string& className)
{
    return FindClass(className) != nullptr;
}

SIM_ModuleFactory::Built SIM_ModuleFactory::Create(SIM_ShipModuleType& type)
{
    const ClassEntry* entry = FindClass(type.classname);
    if (entry == nullptr)
    {
        VLT_FATAL("unknown module");
    }
    Built built;
    built.module = entry->make(type);
    built.perFrame = entry->perFrame;
    built.armour = entry->extra == ARMOUR;
    built.shield = entry->extra == SHIELD;
    built.cloak = entry->extra == CLOAK;
    built.repair = entry->extra == REPAIR;
    built.receivesOrders = entry->receivesOrders;
    return built;
}
