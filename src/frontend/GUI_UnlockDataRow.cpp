/*
 * Draws a caption and its value on one line and shortens the caption when the two do not fit.
 */
#include "frontend/GUI_UnlockDataRow.h"

#include <utility>

#include "engine/LibTextRenderer.h"

GUI_UnlockDataRow::GUI_UnlockDataRow(std::string shownCaption, std::string shownValue)
    : caption(std::move(shownCaption)), value(std::move(shownValue))
{
    takesMouse = false;
}

void GUI_UnlockDataRow::Draw()
{
    LibTextRenderer& text = GetTextRenderer();
    // A long caption gives way to the value.
    const float room = static_cast<float>(rect.right - rect.left - 18 - text.GetTextWidth(value));
    // A copy is cut, so the member keeps the full caption for the next frame.
    std::string shown = caption;
    text.TruncateText(room, shown);
    text.DrawText(LibTextRenderer::AlignLeft, shown, static_cast<float>(rect.left + 6),
                  static_cast<float>(rect.top), 0xFFFFFFFF);
    // The value ends 6 inside the right edge; with the caption's indent of 6, that leaves a gap of
    // 6 out of the 18.
    text.DrawText(LibTextRenderer::AlignRight, value, static_cast<float>(rect.left),
                  static_cast<float>(rect.top), 0xFFFFFFFF,
                  static_cast<float>(rect.right - rect.left - 6));
}
