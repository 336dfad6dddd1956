/*
 * Draws a single summary row: a caption and a value, with an optional bar behind them and an
 * optional tooltip. The value and bar fields are read afresh on each Draw, while Update does the
 * hover test that drives the tooltip's delay.
 */
#include "fleet/GUI_ShipDesignSummaryStrip.h"

#include "engine/Colours.h"
#include "engine/D3DEngine.h"
#include "engine/GRect.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "fleet/DesignSummaryTotals.h"
#include "gui/CInput.h"
#include "gui/GUI_Tooltip.h"

namespace
{
constexpr int kRowTooltipDelay = 10;
} // namespace

GUI_ShipDesignSummaryStrip::GUI_ShipDesignSummaryStrip(const std::string& captionKey)
    : caption(GetString(captionKey))
{
    takesMouse = false;
}

GUI_ShipDesignSummaryStrip::~GUI_ShipDesignSummaryStrip() = default;

void GUI_ShipDesignSummaryStrip::SetTooltip(const std::string& key)
{
    // A second call replaces the earlier tooltip and frees it.
    tooltip_ = std::make_unique<GUI_Tooltip>(GetString(key), kRowTooltipDelay);
}

void GUI_ShipDesignSummaryStrip::Draw()
{
    if (barShown)
    {
        // Same layout as the summary's rows: from 0 to 350 at 0.25 the bar ends at 150 + 50 = 200.
        const int barRight =
            rect.left + 150 + static_cast<int>((rect.right - rect.left - 150) * barFraction);
        GetD3DEngine().DrawFilledRect(
            DesignSummaryTotals::BarColour(DesignSummaryTotals::Bar{barFraction, warning}),
            GRect{rect.left + 150, rect.top, barRight, rect.bottom});
    }
    LibTextRenderer& text = GetTextRenderer();
    text.SelectFont("zekton16.dds");
    text.SetSize(16);
    text.DrawText(0, caption, static_cast<float>(rect.left + 10), static_cast<float>(rect.top - 3),
                  kWhite);
    text.DrawText(0, value, static_cast<float>(rect.left + 160), static_cast<float>(rect.top - 3),
                  kWhite);
    text.Flush();
    if (tooltip_ != nullptr)
    {
        tooltip_->Draw();
    }
}

void GUI_ShipDesignSummaryStrip::Update()
{
    CInput& input = GetInput();
    // Sampled before the base Update, so the hover test depends on whether the mouse was already
    // taken on entry.
    const bool mouseFree = !input.mouseTaken;
    GUI_WindowBase::Update();
    if (mouseFree && tooltip_ != nullptr && IsInside(input.MouseX(), input.MouseY()))
    {
        tooltip_->CheckDelay();
    }
}
