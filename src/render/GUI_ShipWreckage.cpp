/*
 * Maps the stages of a ship's death to the effects that go with them. It keeps no state: each
 * method reads the ship, picks sizes from its hull class, race or width, and hands the work to the
 * debris, plume, glare, pod, hulk or distortion code. Hulks come from OnBreakup, or from
 * OnDestroyed for a fighter, and both return the count from LaunchHulks.
 */
#include "render/GUI_ShipWreckage.h"

#include <algorithm>
#include <cmath>

#include "battle/SIM_Battle.h"
#include "battle/SIM_Fleet.h"
#include "battle/SIM_Ship.h"
#include "data/SIM_Race.h"
#include "data/SIM_ShipClass.h"
#include "engine/MathFunctions.h"
#include "render/GUI_BlastGlare.h"
#include "render/GUI_DebrisPool.h"
#include "render/GUI_DistortionManager.h"
#include "render/GUI_EffectRandom.h"
#include "render/GUI_EscapePod.h"
#include "render/GUI_ExplosionPlume.h"
#include "render/GUI_Hulk.h"
#include "render/GUI_Map.h"

namespace
{
void Burst(const SIM_Ship& ship, int count, float size, bool lasting, float x, float y, float dx,
           float dy)
{
    // The race chooses the range of debris pictures; a ship without one passes 0 for both ends.
    const int start = ship.race != nullptr ? ship.race->debrisstartuv : 0;
    const int end = ship.race != nullptr ? ship.race->debrisenduv : 0;
    SpawnDebrisBurst(count, size, end, start, lasting, x, y, dx, dy);
}
} // namespace

bool GUI_ShipWreckage::AddExplosionExtras(GUI_ExplosionType type, const SIM_Ship& ship, float x,
                                          float y, float dx, float dy)
{
    using T = GUI_ExplosionType;
    switch (type)
    {
    case T::FRIGATE:
    case T::FRIGATEBREAKUP:
    case T::MEDIUM2:
        Burst(ship, 12, 5.0f, false, x, y, dx, dy);
        return true;
    case T::FIGHTER_DESTROYED:
        Burst(ship, 8, 2.0f, false, x, y, dx, dy);
        return true;
    case T::SMALL:
    case T::SMALL2:
        Burst(ship, 6, 3.0f, false, x, y, dx, dy);
        return true;
    case T::CRUISERDEBRIS:
        Burst(ship, 32, 6.0f, true, x, y, dx, dy);
        return true;
    case T::FRIGATEDEBRIS:
        Burst(ship, 24, 4.0f, true, x, y, dx, dy);
        return true;
    case T::DESTRUCTION_PLACED:
        Burst(ship, 12, 5.0f, false, x, y, dx, dy);
        return true;
    case T::PLUMES:
        // The plumes get the ship's width in pixels at the current zoom, whereas the glares below
        // get theirs in world units.
        CreateExplosionPlumes(ship.width * GetBattleMap().zoom, x, y);
        return true;
    case T::BLASTGLARE:
        // Centred on the ship itself, not on the explosion's point as the small glare is.
        CreateBlastGlare(ship.width / 3.0f, ship.x, ship.y);
        return true;
    case T::BLASTGLARESMALL:
        CreateBlastGlare(ship.width * 0.125f, x, y);
        return true;
    default:
        return false;
    }
}

void GUI_ShipWreckage::OnDestructionStep(const SIM_Ship& ship)
{
    // Fighters launch no pod.
    if (ship.GetHullClass() == SIM_ShipClass::FIGHTER)
    {
        return;
    }
    // The player's crews flee to the left edge, the enemy's to the right.
    const bool left = ship.fleet == nullptr || ship.fleet != ship.GetBattle().GetEnemyFleet();
    // Without a race the pod falls back to picture 0.
    const int cell = ship.race != nullptr ? ship.race->escapepodid : 0;
    LaunchEscapePod(360.0f * GetEffectRandom().Next(), left, cell, ship.x, ship.y);
}

int GUI_ShipWreckage::OnBreakup(const SIM_Ship& ship)
{
    const int hulks = LaunchHulks(ship);
    // Two rings of heat haze racing out from the tearing hull, by its width.
    const float w = ship.width;
    // The second ripple has three quarters of the first one's sizes: a ship 80 wide gives 20 and
    // 640 here, then 15 and 480.
    GetDistortionManager().AddRipple(0.25f * w, 8.0f * w, 120.0f, 1.0f, ship.x, ship.y);
    GetDistortionManager().AddRipple(0.1875f * w, 6.0f * w, 120.0f, 1.0f, ship.x, ship.y);
    return hulks;
}

int GUI_ShipWreckage::OnDestroyed(const SIM_Ship& ship)
{
    // Larger hulls return 0 here because their hulks belong to OnBreakup.
    return ship.GetHullClass() == SIM_ShipClass::FIGHTER ? LaunchHulks(ship) : 0;
}
