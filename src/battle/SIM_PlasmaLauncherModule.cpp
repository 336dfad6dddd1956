/*
 * Runs a launcher whose torpedoes sit in a fixed array and are used again once they go inactive.
 * Fire takes a free slot, lets the base class do its part, and launches only if a target is set
 * after that. Update moves and draws the slots in use, and Damage clears them when the module is
 * wrecked. Initialise has to come before the first launch, because it gives each slot its module
 * type and its launcher.
 */
#include "battle/SIM_PlasmaLauncherModule.h"

#include <algorithm>

#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleFrame.h"
#include "battle/SIM_Ship.h"
#include "data/SIM_ShipModuleType.h"

SIM_PlasmaLauncherModule::SIM_PlasmaLauncherModule(SIM_ShipModuleType& moduleType,
                                                   SIM_ShipOrders* shipOrders)
    : SIM_TargetedModule(moduleType, shipOrders)
{
    LoadSounds();
    if (moduleType.GetConfig().HasKey("maxsimultaneous"))
    {
        GetConfigInt("maxsimultaneous", simultaneousCount);
    }
    // The loops below index the array of four with this count, so a configured 9 becomes 4, and 0
    // becomes 1 so that the launcher can still fire.
    simultaneousCount = std::clamp<std::int32_t>(simultaneousCount, 1, kMaxTorpedoes);
}

SIM_PlasmaLauncherModule::~SIM_PlasmaLauncherModule() = default;

void SIM_PlasmaLauncherModule::SetShip(SIM_Ship& owner)
{
    SIM_TargetedModule::SetShip(owner);
    battleList_.Join(owner.GetBattle(), *this);
}

void SIM_PlasmaLauncherModule::Initialise()
{
    SIM_TargetedModule::Initialise();
    for (int i = 0; i < simultaneousCount; ++i)
    {
        torpedoes[static_cast<std::size_t>(i)].InitFromType(type, this);
    }
}

SIM_Plasma* SIM_PlasmaLauncherModule::FindFreeTorpedo()
{
    for (int i = 0; i < simultaneousCount; ++i)
    {
        SIM_Plasma& torpedo = torpedoes[static_cast<std::size_t>(i)];
        if (!torpedo.active)
        {
            return &torpedo;
        }
    }
    return nullptr;
}

void SIM_PlasmaLauncherModule::Fire()
{
    // The slot is looked for before the base class fires, so a launcher with no free torpedo gives
    // up nothing by returning.
    SIM_Plasma* torpedo = FindFreeTorpedo();
    if (torpedo == nullptr)
    {
        return; // the charge stays: the launcher fires as soon as a torpedo is back
    }
    SIM_TargetedModule::Fire();
    // Without a target the shot is neither counted nor launched, and the slot found above stays
    // free.
    if (target == nullptr)
    {
        return;
    }
    RecordShotFired();
    float fx = 0.0f;
    float fy = 0.0f;
    GetLaunchPosition(fx, fy);
    torpedo->Launch(target, aimPoint, fx, fy);
    PlayFireSound(fx, fy);
}

void SIM_PlasmaLauncherModule::Update(const SIM_BattleFrame& frame)
{
    SIM_TargetedModule::Update(frame);
    // Torpedoes in flight go on while the ship is cloaked.
    for (int i = 0; i < simultaneousCount; ++i)
    {
        torpedoes[static_cast<std::size_t>(i)].Update(frame);
    }
    // A second loop, so every torpedo has moved before the first one is drawn.
    for (int i = 0; i < simultaneousCount; ++i)
    {
        torpedoes[static_cast<std::size_t>(i)].Render(frame);
    }
    // Comes after the torpedo loops on purpose: a cloak stops only the aiming and the turrets.
    if (!ShipIsFullyVisible())
    {
        return;
    }
    if (target != nullptr)
    {
        UpdateAimWorldPoint();
    }
    UpdateTurrets(frame);
}

void SIM_PlasmaLauncherModule::Damage(float amount)
{
    SIM_TargetedModule::Damage(amount);
    // Read after the base class has handled the hit, so the blow that wrecks the launcher also
    // ends its torpedoes.
    if (healthRatio <= 0.0f)
    {
        for (int i = 0; i < simultaneousCount; ++i)
        {
            torpedoes[static_cast<std::size_t>(i)].Deactivate();
        }
    }
}

void SIM_PlasmaLauncherModule::ForgetShip(const SIM_Ship& other)
{
    // Covers the whole array, not just the slots in use, so no slot is passed over when a ship
    // goes away.
    for (SIM_Plasma& torpedo : torpedoes)
    {
        torpedo.ForgetShip(other);
    }
    SIM_TargetedModule::ForgetShip(other);
}
