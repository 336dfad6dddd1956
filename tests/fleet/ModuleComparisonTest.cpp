/*
 * Checks the rows, the scroll position and the value texts of the module stat comparison, and how
 * much of a module description is typed out after a given time. The row tests register modules
 * through the fixture and let BuildRows pick them by size class and key. The others call static or
 * free functions with plain numbers and so need no fixture.
 */
#include "FleetFixture.h"
#include "fleet/GUI_ModuleStatComparison.h"
#include "fleet/GUI_ModuleStatStrip.h"
#include "fleet/ModuleCard.h"

namespace
{
class ModuleComparisonTest : public FleetFixture
{
protected:
    // Size and figures become lines of one config text, so a test spells out only what BuildRows
    // selects and sorts on.
    SIM_ShipModuleType& Module(const std::string& name, const std::string& size,
                               const std::string& config)
    {
        return AddModule(name, "SIM_TestModule", "size = " + size + "\n" + config);
    }
};

TEST_F(ModuleComparisonTest, RowsOfTheSizeClassHavingTheKeyLargestFirstTiesInLoadOrder)
{
    Module("a", "FRIGATE", "powerconsumed = 2");
    Module("b", "FRIGATE", "powerconsumed = 4");
    Module("c", "CRUISER", "powerconsumed = 9");
    Module("d", "FRIGATE", "weight = 3");
    Module("e", "FRIGATE", "powerconsumed = 2");
    Module("f", "FRIGATE", "powerconsumed = 1");
    const auto rows = GUI_ModuleStatComparison::BuildRows(SIM_ShipClass::FRIGATE, "powerconsumed",
                                                          SIM_ModuleDataType::DECIMAL, 0.0f);
    ASSERT_EQ(rows.size(), 4u);
    const char* names[] = {"Module b", "Module a", "Module e", "Module f"};
    // Each bar is the row's share of the largest figure listed, here 4: 2 / 4 = 0.5 and 1 / 4 =
    // 0.25. The cruiser's 9 must not count towards that largest figure, or every bar would shrink.
    const float fractions[] = {1.0f, 0.5f, 0.5f, 0.25f};
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        EXPECT_EQ(rows[i].name, names[i]);
        EXPECT_FLOAT_EQ(rows[i].fraction, fractions[i]);
    }
}

TEST_F(ModuleComparisonTest, AllZeroFiguresGiveEmptyBars)
{
    Module("a", "FRIGATE", "damage = 0");
    Module("b", "FRIGATE", "damage = 0");
    // With 0 as the largest figure, a plain share would be 0 / 0, so the fraction has to be
    // exactly 0.
    for (const ModuleStatRow& row : GUI_ModuleStatComparison::BuildRows(
             SIM_ShipClass::FRIGATE, "damage", SIM_ModuleDataType::INTEGER, 0.0f))
        EXPECT_EQ(row.fraction, 0.0f);
}

TEST(ModuleComparison, FortyRowsShowTwentySixAndOpenAroundTheComparedOne)
{
    const int visible = GUI_ModuleStatComparison::VisibleRowCount(40, 66);
    EXPECT_EQ(visible, 26);
    EXPECT_EQ(66 + 24 * visible, 690);
    // The compared row lands 13 lines down, half of 26, within 0 to 14: 29 - 13 = 16 is held at
    // 14, 20 - 13 = 7 fits, and 3 - 13 = -10 becomes 0.
    EXPECT_EQ(GUI_ModuleStatComparison::FirstLineFor(29, visible, 40 - visible), 14);
    EXPECT_EQ(GUI_ModuleStatComparison::FirstLineFor(20, visible, 40 - visible), 7);
    EXPECT_EQ(GUI_ModuleStatComparison::FirstLineFor(3, visible, 40 - visible), 0);
    EXPECT_EQ(GUI_ModuleStatComparison::VisibleRowCount(3, 66), 3);
}

TEST(ModuleComparison, StripValueTextByDataType)
{
    struct Case
    {
        SIM_ModuleDataType type;
        float value;
        float multiplier;
        const char* text;
    };
    // An integer is cut, not rounded. The multiplier counts only for DECIMAL_MULT: 700 * 0.001 =
    // 0.70, while the plain decimal ignores its 0.
    const Case cases[] = {
        {SIM_ModuleDataType::INTEGER, 12.9f, 0.0f, "12"},
        {SIM_ModuleDataType::BOOL, 1.0f, 0.0f, "1"},
        {SIM_ModuleDataType::DECIMAL, 0.5f, 0.0f, "0.50"},
        {SIM_ModuleDataType::DECIMAL_MULT, 700.0f, 0.001f, "0.70"},
        {SIM_ModuleDataType::STRING, 3.0f, 0.0f, ""},
    };
    for (const Case& c : cases)
    {
        ModuleStatRow row;
        row.dataType = c.type;
        row.value = c.value;
        row.multiplier = c.multiplier;
        EXPECT_EQ(GUI_ModuleStatStrip::ValueText(row), c.text);
    }
}

TEST(ModuleDetails, DescriptionTypesOutOverHalfASecond)
{
    EXPECT_EQ(ModuleCardTypedLength(10, 0.0), 0u);
    EXPECT_EQ(ModuleCardTypedLength(10, 250.0), 5u);
    // Half of 11 characters is 5.5, and only whole characters show, so it rounds down to 5.
    EXPECT_EQ(ModuleCardTypedLength(11, 250.0), 5u);
    EXPECT_EQ(ModuleCardTypedLength(10, 500.0), 10u);
    EXPECT_EQ(ModuleCardTypedLength(10, 9000.0), 10u);
}
} // namespace
