/*
 * Draws one row of the module comparison as a background frame, a proportional bar and two texts
 * over it. The constructor copies what it needs from the row and formats the figure once, so the
 * strip does not depend on the row afterwards.
 */
#include "fleet/GUI_ModuleStatStrip.h"

#include "engine/Colours.h"
#include "engine/D3DEngine.h"
#include "engine/GRect.h"
#include "engine/LibTextRenderer.h"
#include "engine/TextFunctions.h"
#include "fleet/ModuleStatRow.h"

GUI_ModuleStatStrip::GUI_ModuleStatStrip(const ModuleStatRow& row, bool compared)
    : fraction(row.fraction), name(row.name), valueText(ValueText(row)), highlight(compared)
{
    takesMouse = false;
    swallowsClicks = false;
    frontOnClick = false;
}

std::string GUI_ModuleStatStrip::ValueText(const ModuleStatRow& row)
{
    switch (row.dataType)
    {
    case SIM_ModuleDataType::INTEGER:
    case SIM_ModuleDataType::BOOL:
        // The cast drops the fraction, so 2.9 is shown as 2.
        return FormatText("%d", static_cast<int>(row.value));
    case SIM_ModuleDataType::DECIMAL:
        return FormatText("%.2f", row.value);
    case SIM_ModuleDataType::DECIMAL_MULT:
        // A stored 0.25 with a multiplier of 100 reads "25.00". The bar's fraction is unaffected
        // by this.
        return FormatText("%.2f", row.value * row.multiplier);
    case SIM_ModuleDataType::STRING:
        break;
    }
    return std::string();
}

void GUI_ModuleStatStrip::Draw()
{
    const GRect frame{rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2};
    // In a frame 500 pixels wide, a fraction of 0.4 gives a bar of 200 pixels.
    const GRect bar{frame.left, frame.top,
                    static_cast<int>(static_cast<float>(frame.left) +
                                     static_cast<float>(frame.right - frame.left) * fraction),
                    frame.bottom};
    D3DEngine& engine = GetD3DEngine();
    engine.DrawFilledRect(kFrameColour, frame);
    engine.DrawFilledRect(highlight ? kComparedBarColour : kBarColour, bar);
    LibTextRenderer& text = GetTextRenderer();
    text.DrawText(LibTextRenderer::AlignLeft, name, static_cast<float>(rect.left + 10),
                  static_cast<float>(rect.top), kWhite);
    // The 290-pixel box ends 10 pixels inside the right edge, matching the name's inset on the
    // left.
    text.DrawText(LibTextRenderer::AlignRight, valueText, static_cast<float>(rect.right - 300),
                  static_cast<float>(rect.top), kWhite, 290.0f);
}
