/*
 * Checks how a module's config value becomes display text for each data type, and how a stat key
 * turns into its string table keys. One module carries all the values, and a table of cases reads
 * them back through ModuleDataValue.
 */
#include "FleetFixture.h"

#include "engine/StringTable.h"
#include "fleet/ModuleDataValue.h"

namespace
{
class ModuleDataValueTest : public FleetFixture
{
};
} // namespace

TEST_F(ModuleDataValueTest, ValueTextByDataType)
{
    SIM_ShipModuleType& module = AddModule(
        "m", "X", "shield_penetration = 0.25\ndamage = 12.5\nrounds = 7\nhoming = 0\nkind = laser");
    using T = SIM_ModuleDataType;
    struct Case
    {
        std::string key;
        T type;
        float multiplier;
        std::string text;
    };
    // The type asked for decides the text, not how the value was written: rounds = 7 reads as "7"
    // or, being non-zero, as the true string. The multiplier turns 0.25 into 25.00. A missing key
    // falls back to zero or to no text instead of failing.
    const Case cases[] = {
        {"shield_penetration", T::DECIMAL_MULT, 100.0f, "25.00"},
        {"damage", T::DECIMAL, 0.0f, "12.50"},
        {"rounds", T::INTEGER, 0.0f, "7"},
        {"kind", T::STRING, 0.0f, "laser"},
        {"homing", T::BOOL, 0.0f, GetString("MODULE_DETAILS_BOOL_FALSE")},
        {"rounds", T::BOOL, 0.0f, GetString("MODULE_DETAILS_BOOL_TRUE")},
        {"missing", T::INTEGER, 0.0f, "0"},
        {"missing", T::DECIMAL, 0.0f, "0.00"},
        {"missing", T::STRING, 0.0f, ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ModuleDataValue::Text(module, c.key, c.type, c.multiplier), c.text) << c.key;
    }
    EXPECT_EQ(ModuleDataValue::CaptionKey("shield_penetration"), "MODULE_DATA_SHIELD_PENETRATION");
    EXPECT_EQ(ModuleDataValue::TooltipKey("damage"), "MOD_DAMAGE_TOOLTIP");
}
