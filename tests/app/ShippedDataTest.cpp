/*
 * Checks the data the game is installed with, not fixtures made for the test. The paths are
 * relative, so the tests must run from the directory that holds data/. The first test goes through
 * the game's own loaders, while the second reads the raw text, where a repeated key can still be
 * seen.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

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
    // Each flag needs two strings: a flag X is looked up as OPTIONS_X and OPTIONS_X_TOOLTIP.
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

// Screens built apart each add their texts to one file; a key given twice silently loses one
// of its texts, so every key of the shipped string files is given once.
TEST(ShippedData, StringKeysAreGivenOnce)
{
    for (const char* path : {"data/strings.ini"})
    {
        std::ifstream in(path);
        ASSERT_TRUE(in) << path;
        std::map<std::string, int> lineOfKey;
        std::string line;
        for (int number = 1; std::getline(in, line); ++number)
        {
            const size_t start = line.find_first_not_of(" \t");
            // The npos test must come first: on a blank line compare would throw and line[start]
            // would be out of range.
            if (start == std::string::npos || line.compare(start, 2, "//") == 0 ||
                line[start] == '[' || line[start] == ';')
                continue;
            const size_t equals = line.find('=');
            if (equals == std::string::npos)
                continue;
            std::string key = line.substr(start, equals - start);
            key.erase(key.find_last_not_of(" \t") + 1);
            // Section headings are skipped above, so a key repeated under another section counts
            // too. emplace keeps the first entry, so it->second is the line of the first use.
            const auto [it, fresh] = lineOfKey.emplace(key, number);
            EXPECT_TRUE(fresh) << path << ": " << key << " on lines " << it->second << " and "
                               << number;
        }
    }
}
