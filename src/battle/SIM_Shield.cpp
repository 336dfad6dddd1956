/*
 * Shares hits out among a ship's shield generators and keeps sums of what they hold. The points
 * belong to the generators; strength, resistance and fraction are derived from them, so
 * Recalculate must follow every change of points. AbsorbDamage and Recharge work on generators
 * drawn at random. Stability is a separate meter: DrainStability can collapse a shield that still
 * has points, and Update raises it again, while a shield that is DOWN is not brought back by
 * either Update or Recharge.
 */
#include "battle/SIM_Shield.h"

#include <algorithm>

#include "battle/SIM_Battle.h"
#include "battle/SIM_CommsManager.h"
#include "battle/SIM_DamageEvent.h"
#include "battle/SIM_DrawnShip.h"
#include "battle/SIM_ShieldModule.h"
#include "battle/SIM_Ship.h"
#include "battle/SIM_StatsDatabase.h"
#include "engine/ErrorFunctions.h"

SIM_Shield::SIM_Shield(SIM_Ship& ship) : ship_(ship) {}

void SIM_Shield::Setup()
{
    // Set before the recalculation, which takes the shield down again if the generators have no
    // points. As maximum is normally still zero then, no loss is announced for a shield that never
    // existed.
    state = SIM_ShieldState::UP;
    fraction = 1.0f;
    Recalculate();
    maximum = strength;
    stability = strength;
    // The recalculation ran before there was a maximum: a shield with points starts full.
    fraction = maximum > 0.0f ? 1.0f : 0.0f;
}

void SIM_Shield::Recalculate()
{
    strength = 0.0f;
    resistance = 0.0f;
    for (const SIM_ShieldModule* module : modules)
    {
        strength += module->shieldPoints;
        // Resistance is the best single value, not a sum: generators with 10 and 25 give 25. One
        // that is wrecked or drained no longer counts, so resistance can drop during a battle.
        if (module->healthRatio > 0.0f && module->shieldPoints > 0.0f)
        {
            resistance = std::max(resistance, module->resistance);
        }
    }
    if (strength <= 0.0f)
    {
        strength = 0.0f;
        // Only the fall itself collapses the bubble and is reported.
        if (state != SIM_ShieldState::DOWN)
        {
            state = SIM_ShieldState::DOWN;
            ship_.GetDrawnShip().StartShieldCollapse();
            if (ship_.playerShip && maximum > 0.0f)
            {
                ship_.Say(SIM_CommsMessageId::COM_SHIELDSDOWN, 0.9f);
            }
        }
    }
    const float before = fraction;
    fraction = maximum > 0.0f ? strength / maximum : 0.0f;
    // Speaks only when a mark is crossed downwards, and at most once per call: a fall from 0.6 to
    // 0.2 reports the half mark alone. A fall to zero is left to the message above.
    if (ship_.playerShip && fraction < before && fraction > 0.0f)
    {
        if (before > 0.5f && fraction < 0.5f)
        {
            ship_.Say(SIM_CommsMessageId::COM_SHIELDSBELOW50PC, 0.5f);
        }
        else if (before > 0.25f && fraction < 0.25f)
        {
            ship_.Say(SIM_CommsMessageId::COM_SHIELDSBELOW25PC, 0.75f);
        }
    }
    fraction = std::clamp(fraction, 0.0f, 1.0f);
}

void SIM_Shield::Update(float dt)
{
    if (state == SIM_ShieldState::DOWN || stability >= maximum)
    {
        return;
    }
    // A dt of 50 restores 1 point of stability, so a meter of 200 takes 10000 to fill from empty.
    stability += dt * kStabilityRecoveryPerMs;
    if (stability > maximum)
    {
        // The collapse did not touch the generators' points, so the shield comes back with
        // whatever they hold now.
        if (state == SIM_ShieldState::COLLAPSED)
        {
            state = SIM_ShieldState::UP;
            ship_.GetDrawnShip().SetShieldRaised(true);
        }
        stability = maximum;
        Recalculate();
    }
}

// Returns the damage unchanged if the shield is not up, zero if resistance stops the shot, and
// otherwise what the generators could not take. The event is recorded here only when nothing gets
// through.
float SIM_Shield::AbsorbDamage(SIM_DamageEvent& event, SIM_Ship* attacker, float damage,
                               float shieldPenetration)
{
    if (state != SIM_ShieldState::UP)
    {
        return damage;
    }
    // Penetration equal to the resistance gets through, in line with CanBePenetratedBy.
    if (shieldPenetration < resistance)
    {
        ship_.GetDrawnShip().FlashShield();
        if (attacker != nullptr)
        {
            ++attacker->combatStats.shotsStoppedByEnemyShieldResistance;
        }
        ++ship_.combatStats.hitsStoppedByOwnShieldResistance;
        ship_.hit = false;
        event.shieldDeflected = damage;
        // The generator whose resistance stopped it keeps the record.
        for (SIM_ShieldModule* module : modules)
        {
            // The exact comparison works because Recalculate copied the resistance from one of
            // these generators. If several share the value, the first takes all the credit.
            if (module->healthRatio > 0.0f && module->shieldPoints > 0.0f &&
                module->resistance == resistance)
            {
                module->AddStatPrevented(damage);
                break;
            }
        }
        ship_.GetBattle().RecordDamageEvent(event);
        return 0.0f;
    }
    // Four draws, each for at most a quarter of the shot; a draw may find the same
    // generator again or an empty one.
    const float quarter = damage / 4.0f;
    float left = damage;
    bool took = false;
    for (int draw = 0; draw < 4 && !modules.empty(); ++draw)
    {
        SIM_ShieldModule* module = modules[ship_.GetBattle().GetRandom().Index(modules.size())];
        if (module->shieldPoints > 0.0f)
        {
            const float taken = std::min(module->shieldPoints, quarter);
            module->Drain(taken);
            module->AddStatPrevented(taken);
            event.shieldAbsorbed += taken;
            left -= taken;
            took = true;
        }
    }
    // Four whole quarters leave nothing, whatever the rounding of their sum.
    if (left <= damage * 1e-6f)
    {
        left = 0.0f;
    }
    if (took)
    {
        ship_.GetDrawnShip().FlashShield();
    }
    // Damage that goes on leaves the event unrecorded, with the absorbed part already entered in
    // it.
    if (left <= 0.0f)
    {
        ship_.GetBattle().RecordDamageEvent(event);
    }
    return left;
}

bool SIM_Shield::CanBePenetratedBy(float shieldPenetration) const
{
    return state != SIM_ShieldState::UP || resistance <= shieldPenetration;
}

void SIM_Shield::DrainStability(float amount)
{
    // A collapsed shield cannot be drained further, so nothing here sets back its recovery.
    if (state != SIM_ShieldState::UP)
    {
        return;
    }
    stability -= amount;
    if (stability <= 0.0f)
    {
        // Any excess is dropped: draining 12 from 5 leaves 0, and the refill starts from there.
        stability = 0.0f;
        state = SIM_ShieldState::COLLAPSED;
        ship_.GetDrawnShip().SetShieldRaised(false);
        if (ship_.playerShip)
        {
            ship_.Say(SIM_CommsMessageId::COM_SHIELDSTABILITYLOST, 0.7f);
        }
    }
}

void SIM_Shield::Recharge(float amount)
{
    if (modules.empty())
    {
        return;
    }
    // Draws may land on full generators, so their number is capped. With 30 to give, a generator
    // missing 10 takes 10 and the other 20 wait for later draws; whatever is left after the last
    // one is lost.
    for (int draw = 0; draw < 101; ++draw)
    {
        SIM_ShieldModule* module = modules[ship_.GetBattle().GetRandom().Index(modules.size())];
        if (module->maxShieldPoints > 0.0f && module->shieldPoints < module->maxShieldPoints)
        {
            const float given = std::min(amount, module->maxShieldPoints - module->shieldPoints);
            module->shieldPoints += given;
            amount -= given;
        }
        // Needed within the loop, since the test for a full shield reads the fraction it updates.
        Recalculate();
        if (fraction >= 1.0f || amount <= 0.0f)
        {
            return;
        }
    }
    VLT_WARNING("sanity_count failed");
}

bool SIM_Shield::LetsThrough(const SIM_Ship& ship, float shieldPenetration)
{
    // The null test comes first, as a ship without generators has no shield object to ask.
    return ship.shield == nullptr || ship.shield->CanBePenetratedBy(shieldPenetration);
}
