#pragma once
#include <memory>
#include <string>

#include "battle/SIM_ShipModule.h"

class SIM_ShipDesign;
class SIM_ShipOrders;

// Builds the module object of a module type by its class name, with the flags that tell the
// ship which of its lists the module joins.
class SIM_ModuleFactory
{
public:
    struct Built
    {
        std::unique_ptr<SIM_ShipModule> module;
        bool perFrame = false;
        bool armour = false;
        bool repair = false;
        bool shield = false;
        bool cloak = false;
        bool receivesOrders = false;
    };

    static bool IsKnownClass(const std::string& className);
    // Whether every module of the design can be built: a fleet from outside (the player's
    // folder, a downloaded challenge) may name module classes or warheads we do not have.
    static bool CanBuildDesign(const SIM_ShipDesign& design);
    // Fatal ("unknown module") for a class name that is not in the table. The orders are the
    // ship's standing orders, which the weapons read to choose their targets (may be null).
    static Built Create(SIM_ShipModuleType& type, SIM_ShipOrders* orders = nullptr);
};
