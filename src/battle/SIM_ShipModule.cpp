/*
 * Keeps a module's hit points and healthRatio in step as damage, repair and the hull bonus change
 * them, and has the ship recheck whether it is disarmed when a weapon is destroyed or repaired. It
 * also reads numbers from the type's config text and passes combat events to the module's own
 * stats object. A module without a ship still works: it gets no hull bonus, counts as a stack of
 * one and reports its local offset as its world position.
 */
#include "battle/SIM_ShipModule.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "battle/SIM_Battle.h"
#include "battle/SIM_ModuleStats.h"
#include "battle/SIM_Ship.h"
#include "data/SIM_Scenario.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/ErrorFunctions.h"
#include "engine/GIniSection.h"

SIM_ShipModule::SIM_ShipModule(SIM_ShipModuleType& moduleType)
    : type(&moduleType), weight(moduleType.weight), maxHitPoints(moduleType.hitpoints),
      hitPoints(moduleType.hitpoints), stats(std::make_unique<SIM_ModuleStats>(this))
{
}

SIM_ShipModule::~SIM_ShipModule() = default;

void SIM_ShipModule::ApplyHullBonus()
{
    const SIM_ShipHull* hull = ship && ship->design ? ship->design->hull : nullptr;
    if (hull != nullptr)
    {
        // The bonus is a fraction of the current maximum: 100 points with a total of 0.2 become
        // 120. A second call would compound it to 144, so apply it once.
        maxHitPoints += maxHitPoints * hull->GetBonusTotal(SIM_HullBonusKind::INTEGRITYBOOST);
    }
    hitPoints = maxHitPoints;
}

void SIM_ShipModule::Damage(float amount)
{
    hitPoints -= amount;
    if (hitPoints < 0.0f)
    {
        hitPoints = 0.0f;
        // Further damage to a module already at 0 comes through here again, so overrides must bear
        // repeated calls.
        OnDestroyed();
    }
    healthRatio = maxHitPoints > 0.0f ? hitPoints / maxHitPoints : 0.0f;
}

void SIM_ShipModule::OnDestroyed()
{
    // Both values are set here too, so a module can be destroyed outright without going through
    // Damage.
    hitPoints = 0.0f;
    healthRatio = 0.0f;
    if (type->category == SIM_ModuleCategory::WEAPONS && ship != nullptr)
    {
        ship->UpdateDisarmed();
    }
}

void SIM_ShipModule::Repair(float amount)
{
    hitPoints = std::min(hitPoints + amount, maxHitPoints);
    beingRepaired = true;
    healthRatio = maxHitPoints > 0.0f ? hitPoints / maxHitPoints : 0.0f;
    if (ship == nullptr)
    {
        return;
    }
    if (type->category == SIM_ModuleCategory::WEAPONS)
    {
        ship->UpdateDisarmed();
    }
    ship->RecalculateStats();
}

void SIM_ShipModule::SetStackEffectiveness(float factor)
{
    stackFactor = factor < 0.0f ? 0.0f : factor;
}

void SIM_ShipModule::ApplyStacking()
{
    const float s = type->stack_effectiveness;
    if (s == 1.0f)
    {
        return;
    }
    const int n = ship && ship->design ? ship->design->CountModulesOfClass(type->classname) : 1;
    float factor = 1.0f;
    for (int i = 1; i < n; ++i)
    {
        // Runs n - 1 times: three modules at 0.9 give each a factor of 0.81, and a single module
        // keeps 1.
        factor *= s;
    }
    SetStackEffectiveness(factor);
}

void SIM_ShipModule::GetWorldPosition(float& worldX, float& worldY) const
{
    if (ship == nullptr)
    {
        worldX = offsetX;
        worldY = offsetY;
        return;
    }
    ship->LocalToWorld(offsetX, offsetY, worldX, worldY);
}

void SIM_ShipModule::GetConfigInt(const char* key, std::int32_t& out) const
{
    std::string text = type->GetConfig().GetString(key);
    if (text.size() > GIniSection::kMaxNumberLength)
    {
        text.resize(GIniSection::kMaxNumberLength);
    }
    // Parsing stops at the first character that is not part of an integer, so "12.7" gives 12.
    out = static_cast<std::int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

void SIM_ShipModule::GetConfigBool(const char* key, bool& out) const
{
    std::int32_t value = 0;
    GetConfigInt(key, value);
    out = value != 0;
}

float SIM_ShipModule::GetConfigValue(const char* key) const
{
    return type->GetConfig().GetFloat(key, 0.0f);
}

bool SIM_ShipModule::IsDisabledByScenario(SIM_AnomalyFlag kind) const
{
    const SIM_Scenario* scenario = ship ? ship->GetBattle().GetScenario() : nullptr;
    VLT_ASSERT(scenario != nullptr);
    return scenario != nullptr && scenario->GetFlag(kind);
}

void SIM_ShipModule::RecordStatCode(std::int32_t code)
{
    stats->eventCodes.push_back(code);
}

void SIM_ShipModule::AddStatDamage(int kind, float amount)
{
    // Other kinds are dropped silently, which keeps the array index below in range.
    if (kind < 0 || kind > 2)
    {
        return;
    }
    stats->damage[static_cast<std::size_t>(kind)] += amount;
}

void SIM_ShipModule::AddStatPrevented(float amount)
{
    stats->prevented += amount;
}

void SIM_ShipModule::AddStatEffect()
{
    ++stats->effects;
}

const std::string& SIM_ShipModule::GetClassName() const
{
    return type->classname;
}
