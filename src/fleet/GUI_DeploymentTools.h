#pragma once
#include <cstdint>
#include <string>

class SIM_BehaviourType;
class SIM_DeployedShip;
class SIM_Scenario;

// What the deployment screens do to several selected ships at once: give them an order,
// pick the target ship of an order that needs one by clicking another ship, draw the lines
// of ships waiting for that target, and set attack ranges from weapon ranges. It also holds
// the flag that tells the screen the deployment changed since it was loaded or saved.
class GUI_DeploymentTools
{
public:
    virtual ~GUI_DeploymentTools() = default;

    // Adds the order to every selected ship; FORMATION and ESCORT then await a target.
    void AddOrderToSelected(const std::string& name);
    // Completes the pending order of the selected ships with the clicked ship as target.
    void SetOrderTarget(SIM_DeployedShip* clicked);
    void DrawTargetLines();
    void SetAttackRangeOfSelected(const SIM_Scenario* scenario);
    // The longest weapon range of the ship's design, never below 100.
    static float GetMaxWeaponRange(const SIM_DeployedShip* ship);

    SIM_BehaviourType* pendingOrderType = nullptr;
    std::int32_t awaitingTarget = 0;
    bool deploymentChanged = false;
};

GUI_DeploymentTools& GetDeploymentTools();
