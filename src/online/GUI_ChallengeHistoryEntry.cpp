#include "online/GUI_ChallengeHistoryEntry.h"

#include <cstdio>

#include "engine/Colours.h"
#include "engine/D3DEngine.h"
#include "engine/GRect.h"
#include "engine/LibTextRenderer.h"
#include "online/GUI_ChallengeStrip.h"
#include "online/SIM_ChallengeHistoryEntry.h"

namespace
{
constexpr std::uint32_t kCellColour = 0x40FFFFFFu;
constexpr float kDateWidth = 84.0f;
GRect ToGRect(const GUIRect& r)
{
    return GRect{r.left, r.top, r.right, r.bottom};
}
} // namespace

std::string GUI_ChallengeHistoryEntry::ShortDate(const std::string& date, bool tooWide)
{
    int year = 0;
    int month = 0;
    int day = 0;
    char tail = 0;
    if (!tooWide || std::sscanf(date.c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &tail) != 3 ||
        month < 1 || month > 12 || day < 1 || day > 31 || year < 0)
        return date;
    return GUI_ChallengeStrip::DateText(year % 100, month, day);
}

GUI_ChallengeHistoryEntry::GUI_ChallengeHistoryEntry(const SIM_ChallengeHistoryEntry* shown)
    : entry(shown)
{
    if (entry == nullptr)
        return;
    outcome = entry->outcome;
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    date = ShortDate(entry->date, text.GetTextWidth(entry->date) > kDateWidth);
    // Only the words that fit the column, without an ellipsis.
    name = entry->name;
    std::string rest;
    text.SplitLine(rest, kNameWidth, name);
}

void GUI_ChallengeHistoryEntry::Draw()
{
    if (!columnsComputed)
    {
        dateColumn = {rect.left, rect.top, rect.left + 94, rect.bottom};
        nameColumn = {rect.left + 95, rect.top, rect.left + 254, rect.bottom};
        outcomeColumn = {rect.left + 255, rect.top, rect.right, rect.bottom};
        columnsComputed = true;
    }
    D3DEngine& engine = GetD3DEngine();
    for (const GUIRect* column : {&dateColumn, &nameColumn, &outcomeColumn})
        engine.DrawFilledRect(kCellColour, ToGRect(*column));
    if (entry == nullptr)
        return;
    LibTextRenderer& text = GetTextRenderer();
    const float top = static_cast<float>(rect.top);
    text.DrawText(LibTextRenderer::AlignLeft, date, static_cast<float>(dateColumn.left + 10), top,
                  kWhite);
    text.DrawText(LibTextRenderer::AlignLeft, name, static_cast<float>(nameColumn.left + 10), top,
                  kWhite);
    text.DrawText(LibTextRenderer::AlignLeft, outcome, static_cast<float>(outcomeColumn.left + 10),
                  top, kWhite);
}
