/*
 * Breaks a name into lines that fit an icon's width and draws them on a strip that grows upward
 * from a fixed bottom edge. The name is split into words, the words are packed greedily into
 * lines, and any surplus is folded into the last permitted line. Widths depend on the font set in
 * the shared text renderer, so the label font is selected before anything is measured, and the
 * drawing relies on it still being set.
 */
#include "gui/IconLabel.h"

#include <cstddef>
#include <utility>

#include "engine/D3DEngine.h"
#include "engine/GRect.h"
#include "engine/LibTextRenderer.h"

namespace
{
constexpr float kLabelSize = 11.0f;
constexpr int kLineHeight = 12;

// Runs of blanks and blanks at either end give no empty words: "  Red   Fox " yields "Red" and
// "Fox".
std::vector<std::string> Words(const std::string& name)
{
    std::vector<std::string> words;
    std::string word;
    for (const char c : name)
    {
        if (c != ' ')
        {
            word += c;
            continue;
        }
        if (!word.empty())
            words.push_back(std::move(word));
        // After the move the string's value is unspecified, so it is cleared before the next word
        // is gathered.
        word.clear();
    }
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

std::string Joined(const std::vector<std::string>& words, std::size_t from)
{
    std::string joined;
    for (std::size_t i = from; i < words.size(); ++i)
        joined += (joined.empty() ? "" : " ") + words[i];
    return joined;
}
} // namespace

std::vector<std::string> IconLabelLines(const std::string& name, int width, int maxLines)
{
    LibTextRenderer& text = GetTextRenderer();
    std::vector<std::string> lines;
    if (name.empty() || maxLines < 1 || width <= 0 || !text.IsInitialised())
        return lines;
    text.SetFont("zekton16.dds", kLabelSize);
    const auto fits = [&text, width](const std::string& line)
    { return text.GetTextWidth(line) < width; };
    // Lines break at blanks only: a name read across lines keeps its words whole, and a word
    // too wide for the strip is cut at its end, where "..." says so, not split in two.
    const std::vector<std::string> words = Words(name);
    // Holds the index of the word each line starts with, in step with lines, so that the overflow
    // step can find where the rest of the name begins.
    std::vector<std::size_t> firstWord;
    std::string line;
    for (std::size_t i = 0; i < words.size(); ++i)
    {
        const std::string longer = line.empty() ? words[i] : line + " " + words[i];
        if (!line.empty() && fits(longer))
        {
            line = longer;
            continue;
        }
        if (!line.empty())
            lines.push_back(std::move(line));
        line.clear();
        firstWord.push_back(i);
        if (fits(words[i]))
        {
            line = words[i];
            continue;
        }
        // The cut word is stored at once and line stays empty, so the following word starts a line
        // of its own instead of joining the "...".
        std::string cut = words[i];
        text.TruncateText(static_cast<float>(width), cut);
        lines.push_back(std::move(cut));
    }
    if (!line.empty())
        lines.push_back(std::move(line));
    // With maxLines 2 and lines starting at words 0, 2 and 3, last is 1: words 2 onward are joined
    // again, cut to the width if needed, and take the place of the second and third lines.
    if (static_cast<int>(lines.size()) > maxLines)
    {
        const auto last = static_cast<std::size_t>(maxLines - 1);
        std::string rest = Joined(words, firstWord[last]);
        text.TruncateText(static_cast<float>(width), rest);
        lines.resize(last);
        lines.push_back(std::move(rest));
    }
    return lines;
}

int DrawIconLabel(const std::string& name, int left, int right, int bottom, int maxLines)
{
    LibTextRenderer& text = GetTextRenderer();
    const std::vector<std::string> lines = IconLabelLines(name, right - left, maxLines);
    if (lines.empty())
        return bottom;
    const float width = static_cast<float>(right - left);
    const int count = static_cast<int>(lines.size());
    // Three lines above a bottom of 100 give a top of 100 - 36 - 2 = 62, and the first line of
    // text is placed at 59.
    const GRect box{left, bottom - kLineHeight * count - 2, right, bottom};
    GetD3DEngine().DrawFilledRect(0xDC000000u, box);
    float y = static_cast<float>(box.top - 3);
    for (const std::string& line : lines)
    {
        text.DrawText(LibTextRenderer::AlignCentre, line, static_cast<float>(box.left), y,
                      0xFFFFFFFFu, width);
        y += static_cast<float>(kLineHeight);
    }
    text.SetFont("zekton16.dds", 16.0f);
    return box.top;
}
