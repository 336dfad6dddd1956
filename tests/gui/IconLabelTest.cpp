#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "engine/LibTextRenderer.h"
#include "gui/IconLabel.h"

using guitest::GuiFixture;

namespace
{
// The name under a 64-pixel campaign or deployment icon: 2 px kept on either side.
constexpr int kIconLabelWidth = 60;

std::vector<std::string> WordsOf(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

bool EndsWithDots(const std::string& line)
{
    return line.size() >= 3 && line.compare(line.size() - 3, 3, "...") == 0;
}

struct LabelCase
{
    const char* name;
    int maxLines;
    // The lines whole words make; a line given as "Interc*" is a word cut with "..." whose
    // start is that word's, however far the font lets it reach.
    std::vector<std::string> lines;
};

class IconLabelTest : public GuiFixture, public ::testing::WithParamInterface<LabelCase>
{
};

// Names break at their blanks: every line is whole words of the name, in order, or one word
// too wide for the icon cut with "..."; every line fits the icon.
TEST_P(IconLabelTest, LinesBreakAtBlanksAndCutOnlyAWordWiderThanTheLine)
{
    const LabelCase& c = GetParam();
    LibTextRenderer& text = GetTextRenderer();
    ASSERT_TRUE(text.IsInitialised());
    const std::vector<std::string> lines = IconLabelLines(c.name, kIconLabelWidth, c.maxLines);
    ASSERT_EQ(lines.size(), c.lines.size()) << ::testing::PrintToString(lines);
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        const std::string& want = c.lines[i];
        EXPECT_LT(text.GetTextWidth(lines[i]), kIconLabelWidth) << lines[i];
        if (!want.empty() && want.back() == '*')
        {
            const std::string start = want.substr(0, want.size() - 1);
            EXPECT_TRUE(EndsWithDots(lines[i])) << lines[i];
            EXPECT_EQ(lines[i].rfind(start, 0), 0u) << lines[i];
        }
        else
        {
            EXPECT_EQ(lines[i], want);
        }
    }
    // No line ends inside a word that goes on in the next line.
    const std::vector<std::string> words = WordsOf(c.name);
    std::vector<std::string> shown;
    for (const std::string& line : lines)
        for (const std::string& word : WordsOf(line))
            shown.push_back(word);
    for (std::size_t i = 0; i < shown.size() && i < words.size(); ++i)
    {
        if (!EndsWithDots(shown[i]))
        {
            EXPECT_EQ(shown[i], words[i]) << "word " << i << " of " << c.name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, IconLabelTest,
    ::testing::Values(
        // One short word: one line.
        LabelCase{"Heron", 3, {"Heron"}},
        // The fleet window's "Kestrel / Intercept / or": the long word is cut, not split.
        LabelCase{"Kestrel Interceptor", 3, {"Kestrel", "Interc*"}},
        // Words that fit side by side share a line.
        LabelCase{"Gun Ox", 3, {"Gun Ox"}},
        // More words than lines: the last line takes the rest, cut with "...".
        LabelCase{"Albatross Gun Cruiser Mk II Refit", 2, {"Albatross", "Gun*"}},
        // A blank too many changes nothing.
        LabelCase{"  Condor   Bastion ", 3, {"Condor", "Bastion"}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

class EmptyIconLabelTest : public GuiFixture
{
};

TEST_F(EmptyIconLabelTest, AnIconLabelOfNothingTakesNoRoom)
{
    EXPECT_TRUE(IconLabelLines("", kIconLabelWidth, 3).empty());
    EXPECT_TRUE(IconLabelLines("   ", kIconLabelWidth, 3).empty());
    EXPECT_TRUE(IconLabelLines("Heron", kIconLabelWidth, 0).empty());
    EXPECT_EQ(DrawIconLabel("", 0, kIconLabelWidth, 100, 3), 100);
}
} // namespace
