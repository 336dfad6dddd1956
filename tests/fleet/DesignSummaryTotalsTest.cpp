/*
 * Checks the figures, bars and colours summed up from a ship design, and when that design may be
 * saved. One test sets the power and crew totals by hand to reach exact borderline values; the
 * other adds modules and lets CalculateStats work the totals out. Of returns its result by value,
 * so after each change CalculateStats and then Of have to run again.
 */
#include "FleetFixture.h"

#include "fleet/DesignSummaryTotals.h"

namespace
{
class SummaryTotalsTest : public FleetFixture
{
};
} // namespace

TEST_F(SummaryTotalsTest, BarsAndWarningColoursFollowPowerAndCrew)
{
    MakeHull({SIM_SlotType::STANDARD});
    struct Case
    {
        float produced, consumed;
        int supplied, required;
        float producedBar, consumedBar;
        bool powerWarning;
        float suppliedBar, usedBar;
        bool crewWarning;
    };
    // Each pair of bars is scaled to the larger of its two figures: 2 crew supplied against 4
    // required gives 0.5 and 1. A pair of zeros gives two empty bars without a division by zero.
    // In the last case power compares as 1000 against 1001, the smallest shortfall that warns.
    const Case cases[] = {
        // A new design: hull power against nothing, no crew at all.
        {10.0f, 0.0f, 0, 0, 1.0f, 0.0f, false, 0.0f, 0.0f, false},
        // Compared in hundredths: 1000 against 1000.
        {10.004f, 10.001f, 3, 3, 1.0f, 10.001f / 10.004f, false, 1.0f, 1.0f, false},
        {10.0f, 10.01f, 2, 4, 10.0f / 10.01f, 1.0f, true, 0.5f, 1.0f, true},
    };
    for (const Case& c : cases)
    {
        design_->powerProduced = c.produced;
        design_->powerConsumed = c.consumed;
        design_->crewSupplied = c.supplied;
        design_->crewRequired = c.required;
        const DesignSummaryTotals t = DesignSummaryTotals::Of(*design_);
        EXPECT_NEAR(t.powerProducedBar.fraction, c.producedBar, 1e-6) << c.consumed;
        EXPECT_NEAR(t.powerConsumedBar.fraction, c.consumedBar, 1e-6) << c.consumed;
        EXPECT_EQ(t.powerProducedBar.warning, c.powerWarning) << c.consumed;
        EXPECT_EQ(t.powerConsumedBar.warning, c.powerWarning) << c.consumed;
        EXPECT_FLOAT_EQ(t.crewSuppliedBar.fraction, c.suppliedBar);
        EXPECT_FLOAT_EQ(t.crewUsedBar.fraction, c.usedBar);
        EXPECT_EQ(t.crewUsedBar.warning, c.crewWarning);
        EXPECT_EQ(DesignSummaryTotals::BarColour(t.powerConsumedBar),
                  c.powerWarning ? 0x80b41010u : 0x8010b410u);
        // The supplied bar takes the warning colour together with the used bar, although the
        // shortage is worked out once for the pair.
        EXPECT_EQ(DesignSummaryTotals::BarColour(t.crewSuppliedBar),
                  c.crewWarning ? 0x80b41010u : 0x8010b410u);
    }
}

TEST_F(SummaryTotalsTest, ValueTextsAndSaveNeedAModuleAndEnoughPowerAndCrew)
{
    SIM_ShipModuleType& hog = AddModule("hog", "X", "powerconsumed = 10.5\ncost = 2.5");
    SIM_ShipModuleType& crew = AddModule("crew", "SIM_CrewModule", "crewsupply = 3");
    MakeHull({SIM_SlotType::STANDARD, SIM_SlotType::STANDARD});
    design_->CalculateStats();
    DesignSummaryTotals t = DesignSummaryTotals::Of(*design_);
    EXPECT_FALSE(t.canSave); // no module

    design_->slots.push_back({&crew, 0, 0, 0, {}});
    design_->CalculateStats();
    t = DesignSummaryTotals::Of(*design_);
    EXPECT_TRUE(t.canSave);
    EXPECT_EQ(t.crewSupplied, "3");
    EXPECT_EQ(t.crewUsed, "0");
    EXPECT_EQ(t.powerProduced, "10.00");

    design_->slots.push_back({&hog, 0, 0, 1, {}});
    design_->CalculateStats();
    t = DesignSummaryTotals::Of(*design_);
    // The hog's 10.50 exceeds the hull's 10.00, so power alone blocks the save; the crew is still
    // sufficient.
    EXPECT_FALSE(t.canSave);
    EXPECT_EQ(t.powerConsumed, "10.50");
    EXPECT_EQ(t.cost, "2.50");
    EXPECT_TRUE(t.powerConsumedBar.warning);
}
