/*
 * Turns a design's totals into display texts and bar fractions. Both bars of a pair share one
 * scale, the larger of the two values, and one warning, so they change colour together. The design
 * is only read.
 */
#include "fleet/DesignSummaryTotals.h"

#include <algorithm>

#include "data/SIM_ShipDesign.h"
#include "engine/TextFunctions.h"

namespace
{
float Fraction(float part, float whole)
{
    // A pair of zeros has a scale of zero; it gives empty bars instead of a division by zero.
    return whole > 0.0f ? std::clamp(part / whole, 0.0f, 1.0f) : 0.0f;
}

// Power is compared in whole hundredths so that 10.004 against 10.001 does not warn.
long long Hundredths(float value)
{
    // The cast drops what lies beyond the second decimal: 10.25 becomes 1025.
    return static_cast<long long>(value * 100.0f);
}
} // namespace

DesignSummaryTotals DesignSummaryTotals::Of(const SIM_ShipDesign& design)
{
    DesignSummaryTotals totals;
    totals.cost = FormatText("%.2f", design.cost);
    totals.weight = FormatText("%.2f", design.weight);
    totals.speed = FormatText("%.2f", design.speed);
    totals.powerProduced = FormatText("%.2f", design.powerProduced);
    totals.powerConsumed = FormatText("%.2f", design.powerConsumed);
    totals.crewSupplied = FormatText("%d", static_cast<int>(design.crewSupplied));
    totals.crewUsed = FormatText("%d", static_cast<int>(design.crewRequired));

    // With 50 produced and 100 consumed the bars fill to 0.5 and 1.0, and both warn.
    const float powerScale = std::max(design.powerProduced, design.powerConsumed);
    const bool powerShort = Hundredths(design.powerConsumed) > Hundredths(design.powerProduced);
    totals.powerProducedBar = {Fraction(design.powerProduced, powerScale), powerShort};
    totals.powerConsumedBar = {Fraction(design.powerConsumed, powerScale), powerShort};

    const float crewScale = static_cast<float>(std::max(design.crewRequired, design.crewSupplied));
    // Crew is compared directly, and an exact match does not warn.
    const bool crewShort = design.crewRequired > design.crewSupplied;
    totals.crewSuppliedBar = {Fraction(static_cast<float>(design.crewSupplied), crewScale),
                              crewShort};
    totals.crewUsedBar = {Fraction(static_cast<float>(design.crewRequired), crewScale), crewShort};

    totals.canSave = design.IsValid();
    return totals;
}
