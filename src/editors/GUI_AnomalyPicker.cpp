/*
 * Offers the anomaly kinds that a scenario lacks, as a modal dialog with a scrolling list. Build
 * makes one prototype record for each missing kind, and PositionStrips makes rows for those in
 * view. The prototypes belong to the dialog and the rows just point at them, so scrolling rebuilds
 * rows without touching the records.
 */
#include "editors/GUI_AnomalyPicker.h"

#include "data/AnomalyTypes.h"
#include "data/SIM_Scenario.h"
#include "editors/GUI_AnomalyPickerStrip.h"
#include "engine/LibTextRenderer.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_ScrollingWindow.h"

GUI_AnomalyPicker::GUI_AnomalyPicker(SIM_Scenario* edited) : GUI_Dialog(true), scenario(edited)
{
    SetRect(0, 0, 680, 310);
    CentreOnScreen();
    SetTitle("EDITOR_ANOMALY_PICKER");
    // The client rectangle depends on the size and position set above, and both the scroll bar and
    // the rows are placed from it.
    UpdateClientRect();
    // Must exist before Build(), because PositionStrips reads its firstLine.
    scroll = MakeChildWindow<GUI_ScrollingWindow>();
    scroll->SetRect(
        static_cast<float>(clientRect.right - 20), static_cast<float>(clientRect.top + 4),
        static_cast<float>(clientRect.right - 4), static_cast<float>(clientRect.bottom - 4));
    Build();
    MakeModal();
}

GUI_AnomalyPicker::~GUI_AnomalyPicker() = default;

bool GUI_AnomalyPicker::HasAnomaly(const std::string& kind) const
{
    // Without a scenario no kind counts as present, so the full list is offered.
    if (scenario == nullptr)
        return false;
    for (const auto& anomaly : scenario->anomalies)
    {
        if (anomaly->type == kind)
            return true;
    }
    return false;
}

void GUI_AnomalyPicker::Build()
{
    // Old rows still point at the records freed here until PositionStrips deletes them, so nothing
    // may draw in between.
    prototypes.clear();
    for (int i = 0; i < kAnomalyMultiplierCount; ++i)
    {
        const std::string kind = GetAnomalyMultiplierName(i);
        // Starts at 1.0, an amount the anomaly editor refuses to add, so it has to be lowered
        // first.
        if (!HasAnomaly(kind))
            prototypes.push_back(std::make_unique<SIM_Anomaly>(kind, 1.0f, true));
    }
    for (int i = 0; i < kAnomalyFlagCount; ++i)
    {
        const std::string kind = GetAnomalyFlagName(i);
        if (!HasAnomaly(kind))
            prototypes.push_back(std::make_unique<SIM_Anomaly>(kind, 0.0f, false));
    }
    PositionStrips();
}

void GUI_AnomalyPicker::PositionStrips()
{
    DeleteWindowRows(rows);
    int y = clientRect.top;
    for (std::size_t i = 0; i < prototypes.size(); ++i)
    {
        // Rows are 40 high and must start above bottom - 40. In a client area 250 high they start
        // at 0, 40 and so on to 200, which makes six.
        if (static_cast<int>(i) < scroll->firstLine || y >= clientRect.bottom - 40)
            continue;
        GUI_AnomalyPickerStrip* row = MakeChildWindow<GUI_AnomalyPickerStrip>(prototypes[i].get());
        row->SetRect(static_cast<float>(clientRect.left), static_cast<float>(y),
                     static_cast<float>(clientRect.right - 30), static_cast<float>(y + 40));
        rows.push_back(row);
        y += 40;
    }
    scroll->SetLines(static_cast<float>(prototypes.size()), static_cast<float>(rows.size()));
}

void GUI_AnomalyPicker::Draw()
{
    // Rows are rebuilt before anything is drawn, so the frame already shows the new scroll
    // position.
    if (scroll->changed)
    {
        scroll->changed = false;
        PositionStrips();
    }
    GUI_Dialog::Draw();
    DrawClientPanel(clientRect);
    DrawChildWindows();
    GetTextRenderer().Flush();
}

GUI_AnomalyPicker* OpenAnomalyPicker(SIM_Scenario* scenario)
{
    return GUI_AnomalyPicker::Reopen(scenario);
}
