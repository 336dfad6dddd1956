/*
 * Lists the turn's battle reports as a scrolling column of row windows under a title bar. The
 * owner sets the panel's rectangle and then calls Layout, which derives the inner area, creates
 * the rows and places them through Relayout. After that the scroll bar drives it: Draw sees its
 * changed flag and runs Relayout again before painting. With no reports there are neither rows nor
 * scroll bar, just a line of text.
 */
#include "campaignui/GUI_CampaignBattleManager.h"

#include <algorithm>

#include "campaign/SIM_CampaignState.h"
#include "campaignui/GUI_BattleReport.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_PleaseWait.h"
#include "gui/GUI_ScrollingWindow.h"

GUI_CampaignBattleManager::GUI_CampaignBattleManager(const SIM_CampaignState& campaign)
    : campaign_(campaign)
{
}

void GUI_CampaignBattleManager::Layout()
{
    inner = {rect.left, rect.top + 40, rect.right, rect.bottom};
    // Rows are appended and never cleared here, so Layout is meant to run once per panel.
    if (!campaign_.battles.reports.empty())
        BuildReports();
    if (rows.empty())
        emptyText = GetString("CAMPAIGN_BATTLES_NONE");
    titleBar.SetRect(static_cast<float>(rect.left), static_cast<float>(rect.top),
                     static_cast<float>(rect.right), static_cast<float>(rect.top + 42));
    titleBar.SetTitle(GetString("CAMPAIGN_BATTLES_REPORT"));
}

void GUI_CampaignBattleManager::BuildReports()
{
    // The rows point at the model's reports, which stay until the end-of-turn dialog closes.
    for (const SIM_CampaignBattleReport& report : campaign_.battles.reports)
    {
        auto* row = MakeChildWindow<GUI_BattleReport>(&report);
        rows.push_back(row);
    }
    if (!rows.empty())
    {
        // Made only when there are rows, so every other use of the scroller tests it for null. The
        // rows end 25 short of the right edge to leave it room.
        scroller = MakeChildWindow<GUI_ScrollingWindow>();
        scroller->SetRect(static_cast<float>(inner.right - 20), static_cast<float>(inner.top + 5),
                          static_cast<float>(inner.right - 5),
                          static_cast<float>(inner.bottom - 5));
    }
    Relayout();
}

void GUI_CampaignBattleManager::Relayout()
{
    // Hidden rows stay owned by the list: they are only made invisible.
    int y = inner.top;
    // Without a scroll bar, or with a negative first line, the list starts at row 0.
    const int first = scroller ? std::max(scroller->firstLine, 0) : 0;
    shownRows = 0;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
    {
        GUI_BattleReport* row = rows[static_cast<std::size_t>(i)];
        row->visible = false;
        if (i < first)
            continue;
        // The comparison is strict: a row whose bottom would just touch the inner bottom stays
        // hidden. In an area exactly three rows high, the third row starts at the limit and two
        // are shown. As y grows past rows that do not fit, none after them can be shown either.
        if (y < inner.bottom - GUI_BattleReport::kHeight)
        {
            row->SetRect(static_cast<float>(inner.left), static_cast<float>(y),
                         static_cast<float>(inner.right - 25),
                         static_cast<float>(y + GUI_BattleReport::kHeight));
            row->Layout();
            row->visible = true;
            ++shownRows;
        }
        y += GUI_BattleReport::kHeight;
    }
    // The bar gets the total and the visible count, so this must follow the loop that counts them.
    if (scroller)
        scroller->SetLines(static_cast<float>(rows.size()), static_cast<float>(shownRows));
}

bool GUI_CampaignBattleManager::OnClick(float x, float y)
{
    // While the wait window is up the click counts as handled, and no row or scroll bar gets it.
    if (GUI_PleaseWait::Current())
        return true;
    return GUI_WindowBase::OnClick(x, y);
}

void GUI_CampaignBattleManager::Draw()
{
    if (scroller && scroller->changed)
    {
        // Done before the child windows are drawn, so the new scroll position shows in this same
        // frame.
        Relayout();
        scroller->changed = false;
    }
    titleBar.Draw();
    DrawClientPanel(inner);
    LibTextRenderer& text = GetTextRenderer();
    if (text.IsInitialised())
    {
        text.SetFont("zekton16.dds", 16.0f);
        if (rows.empty())
        {
            text.DrawWrappedTextStr(emptyText, static_cast<float>(inner.left + 10),
                                    static_cast<float>(inner.top + 10),
                                    static_cast<float>(inner.right - inner.left - 20), 0xFFFFFFFF);
        }
    }
    DrawChildWindows();
    if (text.IsInitialised())
        text.Flush();
}
