/*
 * Works out by casts which kinds each targeted module of a ship is, and keeps the answers as bit
 * masks beside the module pointers. Of rebuilds the list only when the module count differs from
 * the last look; Kept reaches the list stored with the drawn ship, and For falls back on one
 * shared list. The masks are also joined into one, so HasAny answers without walking the list.
 */
#include "render/GUI_ShipModuleKinds.h"

#include "battle/SIM_BeamWeaponModule.h"
#include "battle/SIM_BulletWeaponModule.h"
#include "battle/SIM_ECMBeamModule.h"
#include "battle/SIM_ECMShockModule.h"
#include "battle/SIM_KineticWeapon.h"
#include "battle/SIM_LightningGunModule.h"
#include "battle/SIM_LimpetLauncherModule.h"
#include "battle/SIM_PointDefenceModule.h"
#include "battle/SIM_ShieldSupportBeam.h"
#include "battle/SIM_Ship.h"
#include "battle/SIM_TargetPainterModule.h"
#include "battle/SIM_TractorModule.h"
#include "render/GUI_Ship.h"

namespace
{
// The cast also succeeds for classes derived from Module, so one module may carry several bits. A
// kind should be tested with a mask, not by equality.
template <class Module> std::uint16_t KindIf(const SIM_TargetedModule& module, std::uint16_t kind)
{
    return dynamic_cast<const Module*>(&module) != nullptr ? kind : 0;
}

std::uint16_t KindsOf(const SIM_TargetedModule& module)
{
    using K = GUI_ShipModuleKinds;
    return static_cast<std::uint16_t>(KindIf<SIM_BeamWeaponModule>(module, K::BEAM) |
                                      KindIf<SIM_PointDefenceModule>(module, K::POINT_DEFENCE) |
                                      KindIf<SIM_ShieldSupportBeam>(module, K::SHIELD_SUPPORT) |
                                      KindIf<SIM_LightningGunModule>(module, K::LIGHTNING) |
                                      KindIf<SIM_TargetPainterModule>(module, K::TARGET_PAINTER) |
                                      KindIf<SIM_ECMShockModule>(module, K::ECM_SHOCK) |
                                      KindIf<SIM_ECMBeamModule>(module, K::ECM_BEAM) |
                                      KindIf<SIM_TractorModule>(module, K::TRACTOR) |
                                      KindIf<SIM_LimpetLauncherModule>(module, K::LIMPET_LAUNCHER) |
                                      KindIf<SIM_KineticWeapon>(module, K::KINETIC) |
                                      KindIf<SIM_BulletWeaponModule>(module, K::BULLET));
}
} // namespace

// Only the number of modules is compared, not the ship, so one object has to serve one ship unless
// looked_ is reset between them.
const std::vector<GUI_ShipModuleKinds::Entry>& GUI_ShipModuleKinds::Of(const SIM_Ship& ship)
{
    // Modules are only ever added to a ship, so a list as long as the ship's is up to date.
    const std::vector<SIM_TargetedModule*>& modules = ship.targetedModules;
    if (looked_ && seen_ == modules.size())
    {
        return entries_;
    }
    entries_.clear();
    all_ = 0;
    for (SIM_TargetedModule* module : modules)
    {
        // A null module keeps its place with mask 0, so entry i still stands for module i and Is()
        // is false for every kind.
        const std::uint16_t kinds = module != nullptr ? KindsOf(*module) : 0;
        entries_.push_back({module, kinds});
        all_ = static_cast<std::uint16_t>(all_ | kinds);
    }
    seen_ = modules.size();
    looked_ = true;
    return entries_;
}

GUI_ShipModuleKinds* GUI_ShipModuleKinds::Kept(const SIM_Ship& ship)
{
    // Casting the address gives null for another class of drawn ship, where casting the reference
    // would throw.
    auto* drawn = dynamic_cast<GUI_Ship*>(&ship.GetDrawnShip());
    if (drawn == nullptr)
    {
        return nullptr;
    }
    GUI_ShipModuleKinds& kinds = drawn->ModuleKinds();
    // Brought up to date before it is returned, so the caller can use HasAny at once.
    kinds.Of(ship);
    return &kinds;
}

GUI_ShipModuleKinds& GUI_ShipModuleKinds::For(const SIM_Ship& ship)
{
    if (GUI_ShipModuleKinds* kept = Kept(ship))
    {
        return *kept;
    }
    // A ship drawn by something else: no place to keep the list, so it is made afresh.
    static GUI_ShipModuleKinds scratch;
    // The shared list may hold another ship with the same number of modules, which the count alone
    // would take for this one; the reset forces a rebuild.
    scratch.looked_ = false;
    scratch.Of(ship);
    return scratch;
}
