#pragma once
#include <vector>

#include "battle/SIM_ShieldState.h"

class SIM_Ship;
class SIM_ShieldModule;
struct SIM_DamageEvent;

// A ship's shield: pools the points of its shield generators, stops outright every shot
// whose shield penetration is below its resistance, and has a stability meter that shield
// disruptors drain; at zero stability the shield collapses until the meter has refilled
// (maximum / 0.02 ms of battle time). Once its points are gone it stays down. Made by the
// ship with its first shield generator; what the player sees of it goes through the drawn
// ship.
class SIM_Shield
{
public:
    static constexpr float kStabilityRecoveryPerMs = 0.02f;

    explicit SIM_Shield(SIM_Ship& ship);
    virtual ~SIM_Shield() = default;
    SIM_Shield(const SIM_Shield&) = delete;
    SIM_Shield& operator=(const SIM_Shield&) = delete;

    void AddModule(SIM_ShieldModule& module) { modules.push_back(&module); }
    // After the generators' bonuses: up, full, maximum and stability = the strength.
    void Setup();
    // Strength, resistance and fraction from the generators; whenever their points change.
    void Recalculate();
    // Every frame of an active ship: stability recovery.
    void Update(float dt);
    // Takes what it can of a hit; returns the damage that goes on to the armour.
    float AbsorbDamage(SIM_DamageEvent& event, SIM_Ship* attacker, float damage,
                       float shieldPenetration);
    // True when the shield is not up or the penetration reaches its resistance.
    bool CanBePenetratedBy(float shieldPenetration) const;
    // A ship without a shield, or whose shield the penetration gets through.
    static bool LetsThrough(const SIM_Ship& ship, float shieldPenetration);
    void DrainStability(float amount);
    void Recharge(float amount);
    float GetStrengthFraction() const { return fraction; }

    float maximum = 0.0f;
    float strength = 0.0f;
    std::vector<SIM_ShieldModule*> modules;
    float fraction = 0.0f;
    float resistance = 0.0f;
    float stability = 0.0f;
    SIM_ShieldState state = SIM_ShieldState::DOWN;

private:
    SIM_Ship& ship_;
};
