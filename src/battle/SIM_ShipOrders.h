#pragma once
#include <memory>
#include <string>
#include <vector>

#include "battle/SIM_ShipOrder.h"
#include "data/SIM_ShipClass.h"

class GIniSection;
class SIM_DeployedFleet;
class SIM_DeployedShip;
class SIM_Ship;
class SIM_ShipDesign;

// Where a set of orders was read from: install data must be right (a bad behaviour name is
// fatal), anything from outside (a user folder, a downloaded fleet) is reported and refused.
enum class SIM_OrderSource
{
    INSTALL,
    OUTSIDE,
};

// A ship's standing orders, at most one per behaviour, in the order they were added.
class SIM_ShipOrders
{
public:
    SIM_ShipOrders() = default;
    virtual ~SIM_ShipOrders() = default;
    SIM_ShipOrders(const SIM_ShipOrders&) = delete;
    SIM_ShipOrders& operator=(const SIM_ShipOrders&) = delete;

    bool HasOrder(const std::string& name) const;
    SIM_ShipOrder* FindOrder(const std::string& name) const;
    bool HasOrderForTarget(const std::string& name, const SIM_DeployedShip* target) const;
    // Adds an order (ESCORT, FORMATION and KEEPMOVING push each other out); returns the
    // existing order when one of that name is already there.
    SIM_ShipOrder& AddOrder(const std::string& name, float float1, float float2);
    // Appends unless an order of its name is already there (then the order is dropped).
    void AppendOrder(std::unique_ptr<SIM_ShipOrder> order);
    void RemoveOrder(const std::string& name);
    void ClearOrders();
    static void CopyOrders(SIM_ShipOrders& destination, const SIM_ShipOrders& source);
    // The design's saved defaults, or the class defaults of its hull.
    static void ApplyDefaultOrders(const SIM_ShipDesign& design, SIM_ShipOrders& orders);
    void RemoveOrdersTargeting(const SIM_DeployedShip& ship);
    void RemoveInvalidOrders(const SIM_DeployedFleet& fleet);
    void RemoveUntargetedOrders();
    void SetAttackRange(float value);
    bool HasAttackOrderForClass(SIM_ShipClass shipClass) const;
    float GetAttackRange(const SIM_Ship* target) const;
    float GetAttackPriority(const SIM_Ship* target) const;
    // The same for any target of the class: a ship choosing among many asks once a class.
    float GetAttackPriority(SIM_ShipClass targetClass) const;
    // Resolves every order's target at battle start; drops the unresolved ones.
    static void ResolveTargets(SIM_ShipOrders& orders, SIM_Ship& ship);

    // Reads the "behaviour" lines of a deployment-file section. False when a line names an
    // unknown behaviour and the source is OUTSIDE (the orders are then left empty).
    bool Load(const GIniSection& section, SIM_OrderSource source);
    // Appends the "behaviour_%d" lines (dropping untargeted FORMATION/ESCORT/PROTECTIVE).
    void Save(std::string& out);

    const std::vector<std::unique_ptr<SIM_ShipOrder>>& Orders() const { return orders_; }

    float cautiousLevel = -1.0f;

private:
    std::vector<std::unique_ptr<SIM_ShipOrder>> orders_;
};
