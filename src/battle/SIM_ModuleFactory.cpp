/*
 * Turns the class name a module type carries into a module object, with one constant table as the
 * list of what can be built. Each row pairs a name with a function that makes the object and with
 * the facts a ship needs to file the new module. Creation, the check of one name and the check of
 * a whole design share the same lookup, so they agree on which classes exist. Where creation
 * treats an unknown class as fatal, the design check answers false.
 */
#include "battle/SIM_ModuleFactory.h"

#include <iterator>

#include "battle/SIM_ArmourModule.h"
#include "battle/SIM_BeamWeaponModule.h"
#include "battle/SIM_BulletWeaponModule.h"
#include "battle/SIM_CamoflageShieldModule.h"
#include "battle/SIM_CarrierModule.h"
#include "battle/SIM_CrewModule.h"
#include "battle/SIM_DecoyProjector.h"
#include "battle/SIM_ECMBeamModule.h"
#include "battle/SIM_ECMShieldModule.h"
#include "battle/SIM_ECMShockModule.h"
#include "battle/SIM_EngineModule.h"
#include "battle/SIM_KineticWeapon.h"
#include "battle/SIM_LightningGunModule.h"
#include "battle/SIM_LimpetLauncherModule.h"
#include "battle/SIM_Missile.h"
#include "battle/SIM_MissileModule.h"
#include "battle/SIM_PDScannerModule.h"
#include "battle/SIM_PlasmaLauncherModule.h"
#include "battle/SIM_PointDefenceModule.h"
#include "battle/SIM_PowerModule.h"
#include "battle/SIM_RepairModule.h"
#include "battle/SIM_ShieldModule.h"
#include "battle/SIM_ShieldSupportBeam.h"
#include "battle/SIM_SmartBombModule.h"
#include "battle/SIM_TargetBoosterModule.h"
#include "battle/SIM_TargetPainterModule.h"
#include "battle/SIM_TractorModule.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/ErrorFunctions.h"
#include "engine/GIniSection.h"

namespace
{
// The special part a module plays for its ship. A row holds a single value, so at most one of
// Built's armour, shield, cloak and repair flags comes out true.
enum Extra
{
    NONE,
    ARMOUR,
    SHIELD,
    CLOAK,
    REPAIR,
};

using Maker = std::unique_ptr<SIM_ShipModule> (*)(SIM_ShipModuleType&, SIM_ShipOrders*);

// Fits modules whose constructors take no orders to the Maker signature; the orders argument is
// dropped.
template <class Module>
std::unique_ptr<SIM_ShipModule> Make(SIM_ShipModuleType& type, SIM_ShipOrders*)
{
    return std::make_unique<Module>(type);
}

// Modules that aim take the ship's standing orders, by which they choose their targets.
template <class Module>
std::unique_ptr<SIM_ShipModule> MakeAiming(SIM_ShipModuleType& type, SIM_ShipOrders* orders)
{
    return std::make_unique<Module>(type, orders);
}

struct ClassEntry
{
    // Matched letter for letter against the type's classname. It is data, not the C++ name:
    // "SIM_PointDefenseModule" builds SIM_PointDefenceModule and "SIM_LimpetLauncher" builds
    // SIM_LimpetLauncherModule, so renaming a C++ class must leave this text alone.
    const char* className;
    bool perFrame;
    Maker make;
    Extra extra;
    // Has to be true in a row that uses MakeAiming: when it is false, Create hands the maker null
    // instead of the ship's orders.
    bool receivesOrders;
};

// Names must be unique, because the search stops at the first match and a second row of the same
// name would never be reached. SIM_ECMShieldModule carries NONE, so it is not flagged as a shield
// the way SIM_ShieldModule is.
const ClassEntry kClasses[] = {
    {"SIM_BulletWeaponModule", true, MakeAiming<SIM_BulletWeaponModule>, NONE, true},
    {"SIM_BeamWeaponModule", true, MakeAiming<SIM_BeamWeaponModule>, NONE, true},
    {"SIM_LightningGunModule", true, MakeAiming<SIM_LightningGunModule>, NONE, true},
    {"SIM_EngineModule", false, Make<SIM_EngineModule>, NONE, false},
    {"SIM_ECMShockModule", true, MakeAiming<SIM_ECMShockModule>, NONE, true},
    {"SIM_TargetBoosterModule", false, Make<SIM_TargetBoosterModule>, NONE, false},
    {"SIM_PDScannerModule", false, Make<SIM_PDScannerModule>, NONE, false},
    {"SIM_SmartBombModule", true, Make<SIM_SmartBombModule>, NONE, false},
    {"SIM_ECMShieldModule", true, Make<SIM_ECMShieldModule>, NONE, false},
    {"SIM_ShieldModule", false, Make<SIM_ShieldModule>, SHIELD, false},
    {"SIM_CrewModule", false, Make<SIM_CrewModule>, NONE, false},
    {"SIM_ArmourModule", false, Make<SIM_ArmourModule>, ARMOUR, false},
    {"SIM_CamoflageShieldModule", true, Make<SIM_CamoflageShieldModule>, CLOAK, false},
    {"SIM_PointDefenseModule", true, Make<SIM_PointDefenceModule>, NONE, false},
    {"SIM_ECMBeamModule", true, Make<SIM_ECMBeamModule>, NONE, false},
    {"SIM_MissileModule", true, MakeAiming<SIM_MissileModule>, NONE, true},
    {"SIM_PlasmaLauncherModule", true, MakeAiming<SIM_PlasmaLauncherModule>, NONE, true},
    {"SIM_TractorModule", true, Make<SIM_TractorModule>, NONE, false},
    {"SIM_CarrierModule", false, Make<SIM_CarrierModule>, NONE, false},
    {"SIM_KineticWeapon", true, MakeAiming<SIM_KineticWeapon>, NONE, true},
    {"SIM_LimpetLauncher", true, MakeAiming<SIM_LimpetLauncherModule>, NONE, true},
    {"SIM_ShieldSupportBeam", true, Make<SIM_ShieldSupportBeam>, NONE, false},
    {"SIM_DecoyProjector", true, Make<SIM_DecoyProjector>, NONE, false},
    {"SIM_PowerModule", false, Make<SIM_PowerModule>, NONE, false},
    {"SIM_TargetPainterModule", true, MakeAiming<SIM_TargetPainterModule>, NONE, true},
    {"SIM_RepairModule", false, Make<SIM_RepairModule>, REPAIR, false},
};
// Adding or removing a row stops the build until this count is changed with it.
static_assert(std::size(kClasses) == 26);

// Returns a pointer into the constant table, which stays valid for the whole run, or null when no
// row matches.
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

// The row's facts are copied out beside the new object, which the caller then owns. A type of
// class "SIM_ArmourModule", for example, comes back with armour true and the other five flags
// false.
SIM_ModuleFactory::Built SIM_ModuleFactory::Create(SIM_ShipModuleType& type, SIM_ShipOrders* orders)
{
    const ClassEntry* entry = FindClass(type.classname);
    if (entry == nullptr)
    {
        VLT_FATAL("unknown module");
    }
    Built built;
    built.module = entry->make(type, entry->receivesOrders ? orders : nullptr);
    built.perFrame = entry->perFrame;
    built.armour = entry->extra == ARMOUR;
    built.shield = entry->extra == SHIELD;
    built.cloak = entry->extra == CLOAK;
    built.repair = entry->extra == REPAIR;
    built.receivesOrders = entry->receivesOrders;
    return built;
}

// Stops at the first slot that fails. A slot without a module type passes, so a design with no
// modules at all counts as buildable.
bool SIM_ModuleFactory::CanBuildDesign(const SIM_ShipDesign& design)
{
    for (const SIM_DesignSlot& slot : design.slots)
    {
        if (slot.moduleType != nullptr &&
            !SIM_ModuleFactory::IsKnownClass(slot.moduleType->classname))
        {
            return false;
        }
        // A launcher whose warhead the battle cannot build would stop the game at set-up.
        if (slot.moduleType != nullptr && slot.moduleType->classname == "SIM_MissileModule" &&
            !SIM_Missile::IsKnownWarhead(slot.moduleType->GetConfig().GetString("warhead")))
        {
            return false;
        }
    }
    return true;
}
