/*
 * Shows one scenario anomaly as a row with wrapped text and a delete button, and works out how
 * tall such a row must be. HeightFor and Draw both wrap at TextWidth and use the same font and
 * size, so the measured height fits the lines that get drawn; a change to one must be made in the
 * other. The text is taken from the anomaly once, at construction.
 */
#include "editors/GUI_AnomalyStrip.h"

#include <algorithm>
#include <cmath>

#include "data/SIM_Anomaly.h"
#include "editors/GUI_AnomalyEditor.h"
#include "engine/D3DEngine.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_Tooltip.h"

GUI_AnomalyStrip::GUI_AnomalyStrip(SIM_Anomaly* shown) : anomaly(shown)
{
    description = anomaly->GetDescription();
    deleteButton = MakeButton<GUI_ButtonText>(
        [this](intptr_t)
        {
            if (GUI_AnomalyEditor::Live())
                GUI_AnomalyEditor::Live()->RemoveAnomaly(anomaly);
        },
        "ANOMALY_DELETE", 0);
    deleteButton->SetTooltip(GetString("ANOMALY_DELETE_TOOLTIP"), GUI_Tooltip::kButtonDelay);
}

namespace
{
// The remove button's room at the row's right (from 100 in to 10 in), the text's left inset
// and the room kept above and below the text.
constexpr int kButtonRoom = 100;
constexpr int kTextInset = 12;
constexpr int kTextGap = 10;
constexpr int kVerticalRoom = 6;
} // namespace

float GUI_AnomalyStrip::TextWidth(int rowWidth)
{
    // A row 400 wide gives 400 - 100 - 12 - 10 = 278: the text runs from 12 to 290, and the button
    // starts at 300.
    return static_cast<float>(rowWidth - kButtonRoom - kTextInset - kTextGap);
}

int GUI_AnomalyStrip::HeightFor(const std::string& description, int rowWidth)
{
    LibTextRenderer& text = GetTextRenderer();
    // Without a ready renderer nothing can be measured, so the row gets the minimum height.
    if (!text.IsInitialised())
        return kMinHeight;
    text.SetFont("zekton16.dds", 16.0f);
    const float needed = text.GetWrappedTextHeight(description, TextWidth(rowWidth));
    // Rounds up so that no part of the last line is lost: a text 50.2 high gives 51 + 6 = 57, one
    // 30 high gives 36 and is raised to 40.
    return std::max(kMinHeight, static_cast<int>(std::ceil(needed)) + kVerticalRoom);
}

void GUI_AnomalyStrip::Draw()
{
    const GRect inner{rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2};
    GetD3DEngine().DrawFilledRect(0x20FFFFFFu, inner);
    deleteButton->SetRect(static_cast<float>(rect.right - 100),
                          static_cast<float>(rect.bottom - 25), static_cast<float>(rect.right - 10),
                          static_cast<float>(rect.bottom - 5));
    DrawButtons();
    LibTextRenderer& text = GetTextRenderer();
    text.SelectFont("zekton16.dds");
    text.SetSize(16);
    text.DrawWrappedText(description, static_cast<float>(inner.left + 10),
                         static_cast<float>(inner.top - 1), TextWidth(rect.right - rect.left),
                         0xFFFFFFFFu);
}
