#include "data/SIM_Anomaly.h"

#include "data/DataTextFunctions.h"
#include "engine/GHashTable.h"

std::string SIM_Anomaly::GetDescription() const
{
    std::string text = GetString("ANOMALYDESC_" + type);
    if (hasAmount)
    {
        ReplaceTextToken(text, "<AMOUNT>",
                         FormatText("%.0f", (1.0 - static_cast<double>(value)) * 100.0));
    }
    return text;
}
