/*
 * Draws one history row as three cells with text over them. The constructor copies and fits the
 * texts, while the columns wait for the first Draw, because the owner calls SetRect after creating
 * the row. Draw tests the entry pointer for null and takes its texts from the copies.
 */
#include "online/GUI_ChallengeHistoryEntry.h"

#include <cmath>

#include "engine/Colours.h"
#include "engine/D3DEngine.h"
#include "engine/GRect.h"
#include "engine/LibTextRenderer.h"
#include "online/GUI_ChallengeStrip.h"
#include "online/SIM_ChallengeHistoryEntry.h"

namespace
{
constexpr std::uint32_t kCellColour = 0x40FFFFFFu;
constexpr float kTextSize = 16.0f;
GRect ToGRect(const GUIRect& r)
{
    return GRect{r.left, r.top, r.right, r.bottom};
}
} // namespace

float GUI_ChallengeHistoryEntry::DateSize(const std::string& date, float room)
{
    LibTextRenderer& text = GetTextRenderer();
    // The width must be measured at the full size, since FittedSize is given that width to compare
    // with the room.
    text.SetFont("zekton16.dds", kTextSize);
    return GUI_ChallengeStrip::FittedSize(text.GetTextWidth(date), room);
}

GUI_ChallengeHistoryEntry::GUI_ChallengeHistoryEntry(const SIM_ChallengeHistoryEntry* shown)
    : entry(shown)
{
    // A filler row keeps its texts empty; Draw paints its cells and stops.
    if (entry == nullptr)
        return;
    outcome = entry->outcome;
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    date = entry->date;
    dateSize = DateSize(date, kDateRoom);
    text.SetFont("zekton16.dds", kTextSize);
    // Only the words that fit the column, without an ellipsis.
    name = entry->name;
    std::string rest;
    text.SplitLine(rest, kNameWidth, name);
}

void GUI_ChallengeHistoryEntry::Draw()
{
    if (!columnsComputed)
    {
        // With rect.left at 100 the cells begin at 100, 195 and 355. They are computed once, so a
        // row moved after its first Draw would keep its old cells.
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
    // A date at size 12 is lowered by floor((16 - 12) * 0.75) = 3 pixels, and one at 16 stays
    // where it is.
    text.SetSize(dateSize);
    // Lowered by the smaller letters' height, so it stands on the line of its neighbours.
    text.DrawText(LibTextRenderer::AlignLeft, date, static_cast<float>(dateColumn.left + 10),
                  top + std::floor((kTextSize - dateSize) * 0.75f), kWhite);
    // The size set for the date stays in the renderer, so the full size is put back for the name
    // and outcome.
    text.SetSize(kTextSize);
    text.DrawText(LibTextRenderer::AlignLeft, name, static_cast<float>(nameColumn.left + 10), top,
                  kWhite);
    text.DrawText(LibTextRenderer::AlignLeft, outcome, static_cast<float>(outcomeColumn.left + 10),
                  top, kWhite);
}
