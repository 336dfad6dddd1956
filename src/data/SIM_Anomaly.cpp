/*
 * Builds an anomaly's description text.
 */
#include "data/SIM_Anomaly.h"

#include "data/DataTextFunctions.h"
#include "engine/StringTable.h"

std::string SIM_Anomaly::GetDescription() const
{
    std::string text = GetString("ANOMALYDESC_" + type);
    if (hasAmount)
    {
        // A multiplier of 0.75 shows as 25, one of 1.25 as -25.
        ReplaceTextToken("<AMOUNT>", FormatText("%.0f", (1.0 - static_cast<double>(value)) * 100.0),
                         text);
    }
    return text;
}
