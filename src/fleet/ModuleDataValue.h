#pragma once
#include <string>

#include "data/SIM_ModuleDataItem.h"

class SIM_ShipModuleType;

// The value text of one of a module type's data items, read from its [config] section by
// the item's key. Missing entries read as 0, 0.00, an empty text or the "false" text.
class ModuleDataValue
{
public:
    static std::string Text(const SIM_ShipModuleType& module, const std::string& key,
                            SIM_ModuleDataType type, float multiplier);
    // "MODULE_DATA_" + key in capitals: the key of the row's caption.
    static std::string CaptionKey(const std::string& key);
    // "MOD_" + key in capitals + "_TOOLTIP".
    static std::string TooltipKey(const std::string& key);
};
