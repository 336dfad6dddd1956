/*
 * Turns one config entry of a module type into display text, formatted by the item's data type,
 * and derives the caption and tooltip keys from the same item key.
 */
#include "fleet/ModuleDataValue.h"

#include "data/SIM_ShipModuleType.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"

std::string ModuleDataValue::Text(const SIM_ShipModuleType& module, const std::string& key,
                                  SIM_ModuleDataType type, float multiplier)
{
    const GIniSection& config = module.GetConfig();
    switch (type)
    {
    case SIM_ModuleDataType::INTEGER:
        return FormatText("%d", static_cast<int>(config.GetInt(key)));
    case SIM_ModuleDataType::STRING:
        return config.GetString(key);
    case SIM_ModuleDataType::DECIMAL:
        return FormatText("%.2f", config.GetFloat(key, 0.0f));
    case SIM_ModuleDataType::BOOL:
        return GetString(config.GetInt(key) != 0 ? "MODULE_DETAILS_BOOL_TRUE"
                                                 : "MODULE_DETAILS_BOOL_FALSE");
    case SIM_ModuleDataType::DECIMAL_MULT:
        // The multiplier counts for this type alone: 0.25 with a multiplier of 100 reads "25.00".
        return FormatText("%.2f", multiplier * config.GetFloat(key, 0.0f));
    }
    // Reached when the type matches none of the cases above.
    return std::string();
}

std::string ModuleDataValue::CaptionKey(const std::string& key)
{
    // The key "size" becomes "MODULE_DATA_SIZE".
    return "MODULE_DATA_" + ToUpperCase(key);
}

std::string ModuleDataValue::TooltipKey(const std::string& key)
{
    return "MOD_" + ToUpperCase(key) + "_TOOLTIP";
}
