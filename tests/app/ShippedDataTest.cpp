#include <gtest/gtest.h>

#include "TestSupport.h"
#include "app/APP_ContentPackage.h"
#include "app/APP_Tips.h"
#include "app/SIM_Options.h"
#include "engine/GHashTable.h"

// The install data these services read, as shipped.
TEST(ShippedData, OptionLabelsTipsAndBasePack)
{
    GHashTable strings;
    strings.LoadSection("data/strings.ini", false);
    for (const char* flag : SIM_Options::DetailFlagNames())
    {
        const std::string key = std::string("OPTIONS_") + flag;
        EXPECT_FALSE(strings.Lookup(key).empty()) << key;
        EXPECT_FALSE(strings.Lookup(key + "_TOOLTIP").empty()) << key;
    }
    for (const char* key :
         {"OPTIONS_MASTERVOLUME", "OPTIONS_MUSIC", "OPTIONS_SFX", "OPTIONS_INTERFACE_VOLUME"})
    {
        EXPECT_FALSE(strings.Lookup(key).empty()) << key;
    }

    testsupport::TempDir user;
    APP_Tips tips("data/tips.ini", user.str());
    EXPECT_GE(tips.Tips().size(), 5u);
    for (const std::string& tip : tips.Tips())
    {
        EXPECT_FALSE(tip.empty());
    }

    APP_ContentPackage packs;
    EXPECT_TRUE(packs.HasPackage("vlt_base"));
}
