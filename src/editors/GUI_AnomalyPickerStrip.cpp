/*
 * Draws one row of the anomaly picker and keeps its record, label and add button in step with the
 * slider. UpdatePercent is the hub: it copies the slider's value into the record, rebuilds the
 * label and enables or disables the button. Draw runs it on each pass and Pick runs it once more
 * before adding, so what reaches the editor is the slider's current value. A kind without an
 * amount has no slider, and UpdatePercent then does nothing.
 */
#include "editors/GUI_AnomalyPickerStrip.h"

#include "data/AnomalyTypes.h"
#include "data/SIM_Anomaly.h"
#include "editors/GUI_AnomalyEditor.h"
#include "editors/GUI_AnomalyPicker.h"
#include "engine/D3DEngine.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "frontend/GUI_OptionsSlider.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_WindowManager.h"

void GUI_AnomalyPickerStrip::Pick()
{
    // Takes the slider's value as it is now, which may have moved since the last Draw, and
    // refreshes the button state tested next.
    UpdatePercent();
    if (!addButton->enabled)
        return;
    if (GUI_AnomalyEditor::Live())
        GUI_AnomalyEditor::Live()->AddAnomaly(*prototype);
    // Closing comes last because the picker owns the record that was just passed on.
    GUI_AnomalyPicker::CloseLive();
}

GUI_AnomalyPickerStrip::GUI_AnomalyPickerStrip(SIM_Anomaly* offered) : prototype(offered)
{
    name = GetAnomalyDisplayName(prototype->type);
    addButton = MakeButton<GUI_ButtonText>([this](intptr_t) { Pick(); }, "ANOMALY_ADD", 0);
    addButton->SetTooltip(GetString("ANOMALY_ADD_TOOLTIP"), GUI_Tooltip::kButtonDelay);
    if (prototype->hasAmount)
    {
        slider = MakeChildWindow<GUI_OptionsSlider>(prototype->value, "", nullptr);
        UpdatePercent();
    }
}

void GUI_AnomalyPickerStrip::UpdatePercent()
{
    if (slider == nullptr)
        return;
    prototype->value = slider->value;
    // A value of 0.75 reads 75%; the check below gets the record itself, not this rounded text.
    percent = FormatText("%.0f%%", static_cast<double>(prototype->value) * 100.0);
    // At 100% the anomaly would change nothing: it cannot be added until the slider moves.
    const bool changes = GUI_AnomalyEditor::ChangesSomething(*prototype);
    if (!changes)
        percent += " " + GetString("ANOMALY_AMOUNT_NOCHANGE");
    addButton->enabled = changes;
}

void GUI_AnomalyPickerStrip::Draw()
{
    const GRect inner{rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2};
    GetD3DEngine().DrawFilledRect(0x40FFFFFFu, inner);
    addButton->SetRect(static_cast<float>(inner.right - 110), static_cast<float>(inner.bottom - 22),
                       static_cast<float>(inner.right - 4), static_cast<float>(inner.bottom - 2));
    if (slider != nullptr)
    {
        slider->SetRect(static_cast<float>(inner.left + 200), static_cast<float>(inner.top - 5),
                        static_cast<float>(inner.left + 350), static_cast<float>(inner.bottom));
        // Runs before the buttons are drawn, so the add button's state and the label match the
        // slider in this pass.
        UpdatePercent();
    }
    DrawChildWindows();
    DrawButtons();
    LibTextRenderer& text = GetTextRenderer();
    text.SelectFont("zekton16.dds");
    text.SetSize(16);
    text.DrawText(0, name, static_cast<float>(inner.left + 10), static_cast<float>(inner.top),
                  0xFFFFFFFFu);
    if (slider != nullptr)
        text.DrawText(0, percent, static_cast<float>(slider->rect.right + 10),
                      static_cast<float>(inner.top), 0xFFFFFFFFu);
}
