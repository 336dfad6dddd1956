#include "editors/GUI_AnomalyEditor.h"

#include <algorithm>

#include "data/SIM_Anomaly.h"
#include "data/SIM_Scenario.h"
#include "editors/GUI_AnomalyPicker.h"
#include "editors/GUI_AnomalyStrip.h"
#include "engine/D3DEngine.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_ScrollingWindow.h"
#include "gui/GUI_Tooltip.h"

GUI_AnomalyEditor* GUI_AnomalyEditor::instance = nullptr;

namespace
{
void OnAnomalyAddClicked(intptr_t)
{
    if (GUI_AnomalyEditor::instance)
        OpenAnomalyPicker(GUI_AnomalyEditor::instance->scenario);
}
} // namespace

GUI_AnomalyEditor::GUI_AnomalyEditor(SIM_Scenario* edited)
    : GUI_EditorPanel("SCENARIO_EDITOR_ANOMALY_TITLE"), scenario(edited)
{
    instance = this;
    AddListControls(OnAnomalyAddClicked, "SCENARIO_ANOMALY_ADD", "SCENARIO_ANOMALY_ADD_TOOLTTP");
}

GUI_AnomalyEditor::~GUI_AnomalyEditor()
{
    if (instance == this)
        instance = nullptr;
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
    for (GUI_AnomalyStrip* row : rows)
        (void)RemoveChildWindow(row);
    rows.clear();
    if (scenario == nullptr)
        return;
    int y = rect.top + 24;
    for (std::size_t i = 0; i < scenario->anomalies.size(); ++i)
    {
        if (static_cast<int>(i) < scroll->firstLine || y >= rect.bottom - 75)
            continue;
        GUI_AnomalyStrip* row = MakeChildWindow<GUI_AnomalyStrip>(scenario->anomalies[i].get());
        row->SetRect(static_cast<float>(rect.left + 4), static_cast<float>(y),
                     static_cast<float>(rect.right - 24), static_cast<float>(y + 40));
        rows.push_back(row);
        y += 40;
    }
    scroll->SetLines(static_cast<float>(scenario->anomalies.size()),
                     static_cast<float>(rows.size()));
}

void GUI_AnomalyEditor::AddAnomaly(const SIM_Anomaly& anomaly)
{
    if (scenario == nullptr)
        return;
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
