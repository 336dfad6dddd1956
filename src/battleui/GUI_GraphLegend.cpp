/*
 * Draws the entries as a grid filled row by row, each value's width being set aside before the
 * text beside it is cut. The column count and cell width are worked out afresh from the window's
 * size and the entry count, so a resize or a new list takes effect at the next draw.
 */
#include "battleui/GUI_GraphLegend.h"

#include <algorithm>

#include "engine/D3DEngine.h"
#include "engine/GRect.h"
#include "engine/LibTextRenderer.h"

void GUI_GraphLegend::Draw()
{
    if (entries.empty())
    {
        return;
    }
    const int columns = Columns();
    const int cellWidth = width / columns;
    const int cellHeight = kRowHeight;
    D3DEngine& engine = GetD3DEngine();
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        const int left = rect.left + column * cellWidth;
        const int top = rect.top + row * cellHeight;
        const GRect inner{left + 2, top + 2, left + cellWidth - 2, top + cellHeight - 2};
        const GRect swatch{left + 2, top + 2, left + 18, top + cellHeight - 2};
        engine.DrawFilledRect(0xFF202020u, inner);
        engine.DrawRect(0xFF808080u, inner);
        // The entry's own alpha is dropped: 0x00FF0000 is drawn as 0xF5FF0000.
        engine.DrawFilledRect((entries[i].colour & 0x00FFFFFFu) | 0xF5000000u, swatch);
        engine.DrawRect(0xFF808080u, swatch);
        const float valueWidth = entries[i].value.empty()
                                     ? 0.0f
                                     : static_cast<float>(text.GetTextWidth(entries[i].value) + 6);
        if (valueWidth > 0.0f)
        {
            text.DrawText(LibTextRenderer::AlignRight, entries[i].value,
                          static_cast<float>(left + cellWidth - 6) - valueWidth,
                          static_cast<float>(top + cellHeight / 2) - 13.0f, 0xFFFFFFFFu,
                          valueWidth);
        }
        std::string shown = entries[i].text;
        // The 30 pixels are 24 before the text and 6 at the cell's right edge. A 160-pixel cell
        // with a 40-pixel value, 46 with its gap, leaves 84 for the text.
        const float room = static_cast<float>(cellWidth - 30) - valueWidth;
        text.TruncateText(room, shown);
        text.DrawText(LibTextRenderer::AlignLeft, shown, static_cast<float>(left + 24),
                      static_cast<float>(top + cellHeight / 2) - 13.0f, 0xFFFFFFFFu, room);
    }
    text.Flush();
}

int GUI_GraphLegend::Columns() const
{
    // Cells of at least 160 pixels while the rows the legend has room for hold every entry.
    const int count = static_cast<int>(entries.size());
    const int rows = std::max(height / kRowHeight, 1);
    const int wide = std::min(count, std::max(width / 160, 1));
    // Nine entries in a window 500 wide and 40 high: the width suggests 3 columns, but two rows
    // need 5, so the cells shrink to 100 pixels. The final 1 keeps the result usable as a divisor
    // when there are no entries.
    return std::max({wide, (count + rows - 1) / rows, 1});
}
