#pragma once
#include <cstdint>
#include <string>

class SIM_BehaviourType;
class SIM_DeployedShip;
class SIM_Ship;

// One standing order: a behaviour, up to two values and sometimes a target ship, named by
// its shipid in the deployed fleet and resolved to the battle ship at battle start.
class SIM_ShipOrder
{
public:
    // Sets the behaviour by name; fatal ("Failed to find AI Behaviour Type") when missing.
    void SetBehaviour(const std::string& name);
    // Sets an already looked-up behaviour.
    void SetBehaviour(SIM_BehaviourType& behaviour);
    // Clamps both values to their behaviour's ranges, when it has a first value.
    void ClampValues();
    // The value as a 0..1 slider position: itself for a PERCENTAGE, else its place in range.
    float GetFloat1Fraction() const;
    float GetFloat2Fraction() const;
    // Finds the target in the ship's own fleet; true when resolved (or no target is named).
    bool ResolveTarget(SIM_Ship& ship);

    std::string displayName;
    std::string behaviourName;
    // Not owned. Ships live until their battle is reset, which drops these orders first.
    SIM_Ship* resolvedTarget = nullptr;
    SIM_DeployedShip* deploymentTarget = nullptr;
    std::int32_t targetId = -1;
    float float1 = 0.0f;
    float float2 = 0.0f;
    SIM_BehaviourType* type = nullptr;
};
