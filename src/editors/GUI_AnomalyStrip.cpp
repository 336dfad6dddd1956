#include "editors/GUI_AnomalyStrip.h"

#include "data/SIM_Anomaly.h"
#include "editors/GUI_AnomalyEditor.h"
#include "engine/D3DEngine.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_Tooltip.h"

namespace
{
void OnAnomalyDeleteClicked(intptr_t row)
{
    auto* strip = reinterpret_cast<GUI_AnomalyStrip*>(row);
    if (GUI_AnomalyEditor::instance && strip != nullptr)
        GUI_AnomalyEditor::instance->RemoveAnomaly(strip->anomaly);
}
} // namespace

GUI_AnomalyStrip::GUI_AnomalyStrip(SIM_Anomaly* shown) : anomaly(shown)
{
    description = anomaly->GetDescription();
    deleteButton = MakeButton<GUI_ButtonText>(OnAnomalyDeleteClicked, "ANOMALY_DELETE",
                                              reinterpret_cast<intptr_t>(this));
    deleteButton->SetTooltip(GetString("ANOMALY_DELETE_TOOLTIP"), GUI_Tooltip::kButtonDelay);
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
    text.DrawWrappedText(
        description, static_cast<float>(inner.left + 10), static_cast<float>(inner.top - 1),
        static_cast<float>(deleteButton->rect.left - inner.left - 20), 0xFFFFFFFFu);
}
