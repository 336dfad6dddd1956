#pragma once
#include <memory>
#include <string>

#include "battle/SIM_ShipModule.h"

// Builds the module object of a module type by its class name, with the flags that tell the
// ship which of its lists the module joins. Until a kind of module has a class of its own,
// the factory builds the plain module for it.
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
    // Fatal ("unknown module") for a class name that is not in the table.
    static Built Create(SIM_ShipModuleType& type);
};
