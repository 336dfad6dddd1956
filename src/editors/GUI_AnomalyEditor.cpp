/*
 * Shows a scenario's anomalies as a scrolling column of rows and edits that list. Adding and
 * removing change the scenario's own records, then rebuild the rows from them, so the rows hold no
 * state that must be saved. The Add button opens the picker on the same scenario. Scrolling only
 * sets a flag, which the next Draw turns into a rebuild.
 */
#include "editors/GUI_AnomalyEditor.h"

#include <algorithm>

#include "data/SIM_Anomaly.h"
#include "data/SIM_Scenario.h"
#include "editors/GUI_AnomalyPicker.h"
#include "editors/GUI_AnomalyStrip.h"
#include "engine/D3DEngine.h"
#include "engine/GDebugLog.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_ScrollingWindow.h"
#include "gui/GUI_Tooltip.h"

namespace
{
void OnAnomalyAddClicked(intptr_t)
{
    // The callback gets no panel pointer, so it looks up the open panel, which may be gone.
    if (GUI_AnomalyEditor::Live())
        OpenAnomalyPicker(GUI_AnomalyEditor::Live()->scenario);
}
} // namespace

GUI_AnomalyEditor::GUI_AnomalyEditor(SIM_Scenario* edited)
    : GUI_EditorPanel("SCENARIO_EDITOR_ANOMALY_TITLE"), scenario(edited)
{
    AddListControls(OnAnomalyAddClicked, "SCENARIO_ANOMALY_ADD", "SCENARIO_ANOMALY_ADD_TOOLTTP");
}

void GUI_AnomalyEditor::Layout()
{
    PlaceListControls();
    Refresh();
}

void GUI_AnomalyEditor::Refresh()
{
    RebuildStrips();
}

void GUI_AnomalyEditor::RebuildStrips()
{
    // Done before the null check, so a panel without a scenario ends up empty.
    DeleteWindowRows(rows);
    if (scenario == nullptr)
        return;
    // Rows as tall as their descriptions, shown while they end above the Add button.
    int y = rect.top + 24;
    const int rowLeft = rect.left + 4;
    const int rowRight = rect.right - 24;
    for (std::size_t i = 0; i < scenario->anomalies.size(); ++i)
    {
        // Rows scrolled past take no height, so the first one shown starts at the top.
        if (static_cast<int>(i) < scroll->firstLine)
            continue;
        const SIM_Anomaly* anomaly = scenario->anomalies[i].get();
        const int height =
            GUI_AnomalyStrip::HeightFor(anomaly->GetDescription(), rowRight - rowLeft);
        // With the bottom at 400 rows must end by 365, so a 50 high row at y 320 is left out.
        // Stopping here, not skipping, keeps a shorter later row from taking its place.
        if (y + height > rect.bottom - kRowsBottomRoom)
            break;
        GUI_AnomalyStrip* row = MakeChildWindow<GUI_AnomalyStrip>(scenario->anomalies[i].get());
        row->SetRect(static_cast<float>(rowLeft), static_cast<float>(y),
                     static_cast<float>(rowRight), static_cast<float>(y + height));
        rows.push_back(row);
        y += height;
    }
    // Rows differ in height, so the visible count is what fitted this time.
    scroll->SetLines(static_cast<float>(scenario->anomalies.size()),
                     static_cast<float>(rows.size()));
}

bool GUI_AnomalyEditor::ChangesSomething(const SIM_Anomaly& anomaly)
{
    // On/off kinds have no amount and always count. A multiplier counts below 1.0: 0.8 passes, 1.0
    // does not.
    return !anomaly.hasAmount || anomaly.value < 1.0f;
}

void GUI_AnomalyEditor::AddAnomaly(const SIM_Anomaly& anomaly)
{
    if (scenario == nullptr)
        return;
    // A multiplier at 100% changes nothing: such an anomaly is not added.
    if (!ChangesSomething(anomaly))
    {
        GetDebugLog().WriteLine("Anomaly " + anomaly.type + " at 100% changes nothing; not added");
        return;
    }
    scenario->AddAnomaly(SIM_Anomaly(anomaly));
    Refresh();
}

void GUI_AnomalyEditor::RemoveAnomaly(SIM_Anomaly* anomaly)
{
    if (scenario == nullptr)
        return;
    // The scenario owns its records; the removed one goes with its row.
    std::erase_if(scenario->anomalies,
                  [anomaly](const auto& held) { return held.get() == anomaly; });
    scenario->hasAnomalies = !scenario->anomalies.empty();
    Refresh();
}

void GUI_AnomalyEditor::Draw()
{
    if (scroll->changed)
    {
        scroll->changed = false;
        RebuildStrips();
    }
    DrawOutlineAndTitle();
    DrawChildWindows();
    DrawButtons();
}
