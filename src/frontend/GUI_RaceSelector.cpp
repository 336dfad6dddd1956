/*
 * Shows one page of the race list at a time. The scroller's firstLine says which race comes first,
 * and RebuildRows makes row windows for that page only. Scrolling does not touch the rows
 * directly: the next Draw sees the scroller's changed flag and rebuilds them before drawing.
 */
#include "frontend/GUI_RaceSelector.h"

#include <algorithm>

#include "app/APP_UsageMetrics.h"
#include "data/SIM_Race.h"
#include "engine/LibTextRenderer.h"
#include "engine/ScreenSize.h"
#include "frontend/FrontendLayout.h"
#include "frontend/GUI_FrontendHooks.h"
#include "frontend/GUI_RaceDetails.h"
#include "gui/GUI_ScrollingWindow.h"
#include "tutorial/GUI_Tutorial.h"

GUI_RaceSelector::GUI_RaceSelector(Form form)
    : GUI_Dialog(form == CampaignForm), campaign(form == CampaignForm ? 1 : 0)
{
    if (form == RaceScreenForm)
        takesMouse = false;
    // The tall form is 200 higher, 865 against 665, which is exactly one more row of kRowHeight.
    const bool tall = ScreenSize().height > 968;
    rowsPerPage = tall ? 4 : 3;
    PlaceElement(*this, 0, 0, 900, tall ? 865 : 665);
    CentreOnScreen();
    UpdateClientRect();
    scroller = MakeChildWindow<GUI_ScrollingWindow>();
    PlaceElement(*scroller, rect.right - 30, clientRect.top, rect.right - 10, clientRect.bottom);
    // Needs the scroller and the client rectangle, so both are set up before it.
    RebuildRows();
    MakeModal();
    GetTutorial().LaunchTutorial("CHANGERACE");
    SetTitle("RACESELECTOR_TITLE");
    GetUsageMetrics().SetFlag("raceselect", true);
}

GUI_RaceSelector::~GUI_RaceSelector()
{
    Forget();
    // The new-campaign dialog opens again and shows the race now chosen.
    if (campaign)
        FrontendHooks()->CampaignRaceSelectorClosed();
}

void GUI_RaceSelector::RebuildRows()
{
    DeleteWindowRows(rows);
    int index = 0;
    for (SIM_Race* race : SIM_Race::AllRaces.Items())
    {
        // The index counts skipped races too. With firstLine 2 and three rows a page, races 0 and
        // 1 fail the first test, races 2, 3 and 4 get rows, and the rest fail the second.
        if (index++ < scroller->firstLine || static_cast<int>(rows.size()) >= rowsPerPage)
            continue;
        rows.push_back(MakeChildWindow<GUI_RaceDetails>(race));
    }
    scroller->SetLines(static_cast<float>(SIM_Race::AllRaces.Count()),
                       static_cast<float>(rows.size()));
    LayoutRows();
}

void GUI_RaceSelector::LayoutRows()
{
    int y = clientRect.top;
    for (GUI_RaceDetails* row : rows)
    {
        PlaceElement(*row, clientRect.left, y, clientRect.right - 30, y + kRowHeight);
        y += kRowHeight;
    }
}

void GUI_RaceSelector::Draw()
{
    if (!visible)
        return;
    if (scroller->changed)
    {
        RebuildRows();
        // Cleared after the rebuild, so a change flagged by the rebuild's own SetLines call does
        // not cause another one.
        scroller->changed = false;
    }
    GUI_Dialog::Draw();
    DrawChildWindows();
    GetTextRenderer().Flush();
}

void GUI_RaceSelector::OnWheelUp()
{
    // A row under the mouse takes the wheel for itself; the list scrolls only when the mouse is
    // over none of them.
    for (GUI_RaceDetails* row : rows)
        if (IsMouseOver(*row))
        {
            row->OnWheelUp();
            return;
        }
    scroller->ScrollUp();
}

void GUI_RaceSelector::OnWheelDown()
{
    for (GUI_RaceDetails* row : rows)
        if (IsMouseOver(*row))
        {
            row->OnWheelDown();
            return;
        }
    scroller->ScrollDown();
}

GUI_RaceSelector* OpenRaceSelector(GUI_RaceSelector::Form form)
{
    return GUI_RaceSelector::Reopen(form);
}
