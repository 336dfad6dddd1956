/*
 * Guards the shipped string files against texts that begin with a stray blank. One parameterised
 * test reads each file twice, once with a small line scanner that finds the keys and shows whether
 * a text is quoted, and once through GHashTable, whose result is what gets checked.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <string>
#include <vector>

#include "engine/GHashTable.h"

// The string table keeps every character after "=", so a text the player reads starts right
// after it. A text that must begin with a blank says so with quotes.
namespace
{
struct StringFile
{
    const char* path;
};

std::string LeftTrimmed(const std::string& line)
{
    const std::size_t first = line.find_first_not_of(" \t\r");
    return first == std::string::npos ? std::string() : line.substr(first);
}

// The key and the raw text after "=" of each text line of the file's [strings] section.
std::vector<std::pair<std::string, std::string>> TextLines(const std::string& path)
{
    // Reads just the first [strings] section: lines before its header are skipped, and the next
    // line starting with "[" ends the scan. Comments and lines without "=" are left out.
    std::vector<std::pair<std::string, std::string>> lines;
    std::ifstream in(path);
    bool inside = false;
    for (std::string line; std::getline(in, line);)
    {
        const std::string trimmed = LeftTrimmed(line);
        if (!inside)
        {
            inside = trimmed.rfind("[strings]", 0) == 0;
            continue;
        }
        if (!trimmed.empty() && trimmed.front() == '[')
            break;
        const std::size_t equals = line.find('=');
        if (trimmed.empty() || trimmed.rfind("//", 0) == 0 || trimmed.front() == ';' ||
            equals == std::string::npos)
            continue;
        // Spaces and tabs are removed anywhere in the key, so "MY KEY " becomes "MYKEY". The text
        // after "=" stays untouched.
        std::string key;
        for (char c : line.substr(0, equals))
            if (c != ' ' && c != '\t')
                key += c;
        lines.emplace_back(key, line.substr(equals + 1));
    }
    return lines;
}

class ShippedStringsTest : public ::testing::TestWithParam<StringFile>
{
};

TEST_P(ShippedStringsTest, NoTextStartsWithABlankUnlessQuoted)
{
    const std::string path = std::string(VELTRANE_SOURCE_DIR) + "/" + GetParam().path;
    const auto lines = TextLines(path);
    // With no lines the loop below would pass without checking anything.
    ASSERT_FALSE(lines.empty()) << path;
    GHashTable table;
    table.LoadSection(path, false);
    for (const auto& [key, raw] : lines)
    {
        // Quotes mark a leading blank as intended.
        if (!raw.empty() && raw.front() == '"')
            continue;
        const std::string& text = table.Lookup(key);
        EXPECT_FALSE(!text.empty() && (text.front() == ' ' || text.front() == '\t'))
            << path << ": " << key << " reads \"" << text << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(Install, ShippedStringsTest,
                         ::testing::Values(StringFile{"data/strings.ini"},
                                           StringFile{"campaign/data/campaign_strings.txt"},
                                           StringFile{"campaign/data/damage_desc.txt"},
                                           StringFile{"data/contentstore.ini"}),
                         [](const auto& info)
                         {
                             // Test names may hold only letters, digits and underscores, so
                             // "data/strings.ini" becomes "data_strings_ini". The cast avoids
                             // passing a negative char to isalnum.
                             std::string name;
                             for (const char* c = info.param.path; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });
} // namespace
