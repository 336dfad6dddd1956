#pragma once
#include <cstdint>
#include <string>

class SIM_ShipDesign;

// What the design summary shows for a design: the value texts of its rows and the fill bars
// of the power and crew pairs, with the warning that turns a pair red.
class DesignSummaryTotals
{
public:
    struct Bar
    {
        float fraction = 0.0f;
        bool warning = false;
    };

    // Green half-transparent fill, red when the pair warns.
    static constexpr std::uint32_t kBarColour = 0x8010b410u;
    static constexpr std::uint32_t kWarningBarColour = 0x80b41010u;
    static std::uint32_t BarColour(const Bar& bar)
    {
        return bar.warning ? kWarningBarColour : kBarColour;
    }

    static DesignSummaryTotals Of(const SIM_ShipDesign& design);

    std::string cost;
    std::string weight;
    std::string speed;
    std::string powerProduced;
    std::string powerConsumed;
    std::string crewSupplied;
    std::string crewUsed;
    Bar powerProducedBar;
    Bar powerConsumedBar;
    Bar crewSuppliedBar;
    Bar crewUsedBar;
    bool canSave = false;
};
