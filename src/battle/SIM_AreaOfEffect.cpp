/*
 * Deals blast damage to the ships around a point, either in full throughout a weapon's burst
 * radius or falling off around an exploding ship. Both paths walk a copy of the battle's ship
 * list, skip ships that are out of play or docked, compare squared distances, and hand each hit to
 * the ship's TakeDamage with a direction pointing away from the centre.
 */
#include "battle/SIM_AreaOfEffect.h"

#include <cmath>
#include <vector>

#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleView.h"
#include "battle/SIM_Ship.h"
#include "battle/SIM_ShipModule.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "engine/ErrorFunctions.h"
#include "engine/MathFunctions.h"

namespace
{
// The unit vector from (x, y) to the ship; straight down for a ship on the centre.
void DirectionTo(const SIM_Ship& ship, float x, float y, float& dx, float& dy)
{
    dx = ship.x - x;
    dy = ship.y - y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // A ship exactly on the centre has length 0, and dividing by it would give a direction that is
    // not a number.
    if (length > 0.0f)
    {
        dx /= length;
        dy /= length;
    }
    else
    {
        dx = 0.0f;
        dy = 1.0f;
    }
}
} // namespace

void SIM_AreaOfEffect::ApplyAreaDamage(SIM_Battle& battle, SIM_ShipModule* module,
                                       const Burst& burst, const SIM_Ship* excluded, float x,
                                       float y)
{
    VLT_ASSERT(module != nullptr);
    SIM_BattleView& view = BattleViewHook().Get();
    view.CreateShockWave(burst.radius, 200.0f, true, x, y);
    // Hits can kill ships, which changes no list here, but copy the list all the same.
    const std::vector<SIM_Ship*> ships = battle.ShipsInBattle();
    for (SIM_Ship* ship : ships)
    {
        if (ship == excluded || ship->IsOutOfPlay() || ship->docked)
        {
            continue;
        }
        if (DistanceSquared(x, y, ship->x, ship->y) > burst.radius * burst.radius)
        {
            continue;
        }
        float dx = 0.0f;
        float dy = 0.0f;
        DirectionTo(*ship, x, y, dx, dy);
        // The burst has no source, but the weapon's record books what it did.
        ship->TakeDamage(nullptr, burst.damage, burst.armourPenetration, burst.shieldPenetration,
                         ship->NextDamagePoint(), dx, dy, true, module);
        view.MarkShockwave(*ship);
    }
}

void SIM_AreaOfEffect::ApplyShipExplosion(SIM_Ship& ship)
{
    // Without a design or hull the ship's own width is the radius. Without a design the power is
    // 0, so ships in range are still hit, but for 0 damage.
    const float r = ship.design && ship.design->hull ? ship.design->hull->width : ship.width;
    const float power = ship.design ? ship.design->powerProduced : 0.0f;
    const float r2 = r * r;
    // r2 is a divisor below, so a zero width has to stop here.
    if (r2 <= 0.0f)
    {
        return;
    }
    SIM_BattleView& view = BattleViewHook().Get();
    // The blast is the reactor's power: its record books the damage.
    SIM_ShipModule* reactor = nullptr;
    for (const auto& module : ship.modules)
    {
        if (module->GetClassName() == "SIM_PowerModule")
        {
            reactor = module.get();
            break;
        }
    }
    const std::vector<SIM_Ship*> ships = ship.GetBattle().ShipsInBattle();
    for (SIM_Ship* other : ships)
    {
        if (other == &ship || other->IsOutOfPlay() || other->docked || other->IsFighter())
        {
            continue;
        }
        const float d2 = DistanceSquared(ship.x, ship.y, other->x, other->y);
        if (d2 > r2)
        {
            continue;
        }
        // The cosine is 1 at the centre and 0 at the edge. At half the radius d2 / r2 is 0.25, the
        // angle 22.5 degrees and the damage about 0.92 of the power, or 0.46 for a frigate.
        float damage = std::cos(d2 / r2 * 90.0f * kDegreesToRadians) * power;
        if (other->GetHullClass() == SIM_ShipClass::FRIGATE)
        {
            damage *= 0.5f;
        }
        float dx = 0.0f;
        float dy = 0.0f;
        DirectionTo(*other, ship.x, ship.y, dx, dy);
        other->TakeDamage(nullptr, damage, damage, 900.0f, other->NextDamagePoint(), dx, dy, true,
                          reactor);
        view.MarkShockwave(*other);
        // The strength is the divisor of the message's value, so a ship with none left says
        // nothing.
        if (other->playerShip && damage != 0.0f && other->strength > 0.0f)
        {
            other->Say(SIM_CommsMessageId::COM_HITBYSHIPDETONATION, damage / other->strength);
        }
    }
}
