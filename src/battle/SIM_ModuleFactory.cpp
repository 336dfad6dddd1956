#include "battle/SIM_ModuleFactory.h"

#include <iterator>

#include "battle/SIM_BulletWeaponModule.h"
#include "battle/SIM_KineticWeapon.h"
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

struct ClassEntry
{
    const char* className;
    bool perFrame;
    const char* valueKey; // the data item the module keeps as its value
    Extra extra;
    bool receivesOrders;
};

const ClassEntry kClasses[] = {
    {"SIM_BulletWeaponModule", true, nullptr, NONE, true},
    {"SIM_BeamWeaponModule", true, nullptr, NONE, true},
    {"SIM_LightningGunModule", true, nullptr, NONE, true},
    {"SIM_EngineModule", false, nullptr, NONE, false},
    {"SIM_ECMShockModule", true, nullptr, NONE, true},
    {"SIM_TargetBoosterModule", false, "targetboost", NONE, false},
    {"SIM_PDScannerModule", false, "scanner_accuracy", NONE, false},
    {"SIM_SmartBombModule", true, nullptr, NONE, false},
    {"SIM_ECMShieldModule", true, "ecm_strength", NONE, false},
    {"SIM_ShieldModule", false, nullptr, SHIELD, false},
    {"SIM_CrewModule", false, nullptr, NONE, false},
    {"SIM_ArmourModule", false, nullptr, ARMOUR, false},
    {"SIM_CamoflageShieldModule", true, nullptr, CLOAK, false},
    {"SIM_PointDefenseModule", true, nullptr, NONE, false},
    {"SIM_ECMBeamModule", true, nullptr, NONE, false},
    {"SIM_MissileModule", true, nullptr, NONE, true},
    {"SIM_PlasmaLauncherModule", true, nullptr, NONE, true},
    {"SIM_TractorModule", true, nullptr, NONE, false},
    {"SIM_CarrierModule", false, nullptr, NONE, false},
    {"SIM_KineticWeapon", true, nullptr, NONE, true},
    {"SIM_LimpetLauncher", true, nullptr, NONE, true},
    {"SIM_ShieldSupportBeam", true, nullptr, NONE, false},
    {"SIM_DecoyProjector", true, nullptr, NONE, false},
    {"SIM_PowerModule", false, "powerproduced", NONE, false},
    {"SIM_TargetPainterModule", true, nullptr, NONE, true},
    {"SIM_RepairModule", false, nullptr, REPAIR, false},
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

SIM_ModuleFactory::Built SIM_ModuleFactory::Create(SIM_ShipModuleType& type, SIM_ShipOrders* orders)
{
    const ClassEntry* entry = FindClass(type.classname);
    if (entry == nullptr)
    {
        VLT_FATAL("unknown module");
    }
    Built built;
    SIM_ShipOrders* given = entry->receivesOrders ? orders : nullptr;
    // The module kinds with a class of their own; the rest are still plain modules.
    if (type.classname == "SIM_BulletWeaponModule")
    {
        built.module = std::make_unique<SIM_BulletWeaponModule>(type, given);
    }
    else if (type.classname == "SIM_KineticWeapon")
    {
        built.module = std::make_unique<SIM_KineticWeapon>(type, given);
    }
    else
    {
        built.module = std::make_unique<SIM_ShipModule>(type);
    }
    if (entry->valueKey != nullptr)
    {
        built.module->value = built.module->GetConfigValue(entry->valueKey);
    }
    built.perFrame = entry->perFrame;
    built.armour = entry->extra == ARMOUR;
    built.shield = entry->extra == SHIELD;
    built.cloak = entry->extra == CLOAK;
    built.repair = entry->extra == REPAIR;
    built.receivesOrders = entry->receivesOrders;
    return built;
}
