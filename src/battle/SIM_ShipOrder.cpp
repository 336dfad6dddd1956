/*
 * Ties a standing order to its behaviour type and, at battle start, to the ship it names. The type
 * supplies the units and ranges by which the two values are clamped and shown as fractions, so
 * without a type the fractions are 0.
 */
#include "battle/SIM_ShipOrder.h"

#include <algorithm>

#include "battle/SIM_BehaviourType.h"
#include "battle/SIM_Ship.h"
#include "engine/ErrorFunctions.h"

void SIM_ShipOrder::SetBehaviour(const std::string& name)
{
    SetBehaviour(GetBehaviourType(name));
}

void SIM_ShipOrder::SetBehaviour(SIM_BehaviourType& behaviour)
{
    type = &behaviour;
    behaviourName = behaviour.GetName();
    displayName = behaviour.GetDisplayName();
}

void SIM_ShipOrder::ClampValues()
{
    VLT_ASSERT(type != nullptr);
    if (type == nullptr || !type->usesFloat1)
    {
        return;
    }
    // std::clamp needs an upper bound no lower than the lower one; a range of 5 to 2 collapses to
    // 5.
    float1 = std::clamp(float1, type->float1Min, std::max(type->float1Min, type->float1Max));
    float2 = std::clamp(float2, type->float2Min, std::max(type->float2Min, type->float2Max));
}

namespace
{
float Fraction(float value, const std::string& unit, float min, float max)
{
    if (unit == "PERCENTAGE")
    {
        return value;
    }
    // A value of 300 in 200..600 gives 0.25; an empty range gives 0 instead of a division by zero.
    return max != min ? (value - min) / (max - min) : 0.0f;
}
} // namespace

float SIM_ShipOrder::GetFloat1Fraction() const
{
    return type ? Fraction(float1, type->float1Unit, type->float1Min, type->float1Max) : 0.0f;
}

float SIM_ShipOrder::GetFloat2Fraction() const
{
    return type ? Fraction(float2, type->float2Unit, type->float2Min, type->float2Max) : 0.0f;
}

bool SIM_ShipOrder::ResolveTarget(SIM_Ship& ship)
{
    resolvedTarget = nullptr;
    if (targetId == -1)
    {
        return true;
    }
    resolvedTarget = FindShipByID(ship.GetBattle(), targetId, ship.GetFleet());
    if (resolvedTarget == nullptr)
    {
        return false;
    }
    if (behaviourName == "FORMATION")
    {
        // A formation order's stored values are overwritten with the ship's present offset from
        // its leader.
        float1 = ship.x - resolvedTarget->x;
        float2 = ship.y - resolvedTarget->y;
    }
    return true;
}
