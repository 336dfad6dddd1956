#pragma once
#include "battle/SIM_CloakState.h"
#include "battle/SIM_ShipModule.h"

// The cloak: a power store that fills while the ship is seen and drains while it is hidden.
// It cloaks once the store is full and the ship would rather not be seen (badly damaged,
// retreating, or with no enemy capital ship in its weapons' range), and drops the cloak when
// the store runs dry or the ship wants to fight. Fading in or out takes 3000 ms; the drawn
// ship reads visibility and shimmer, the weapons the state.
class SIM_CamoflageShieldModule : public SIM_ShipModule
{
public:
    static constexpr float kTransitionTime = 3000.0f;

    explicit SIM_CamoflageShieldModule(SIM_ShipModuleType& type);

    void SetShip(SIM_Ship& owner) override;
    void SlowUpdate(float dt) override;
    void Update(const SIM_BattleFrame& frame) override;
    void ApplyAnomalies() override;

    float visibility = 1.0f;
    SIM_CloakState cloakState = SIM_CloakState::UNCLOAKED;
    float maxPower = 0.0f;
    float power = 0.0f;
    float rechargeRate = 0.0f;
    float consumptionRate = 0.0f;
    float transitionTime = 0.0f;
    float shimmer = 0.0f;
};
