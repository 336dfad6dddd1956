/*
 * Lists the worlds that changed this turn as a scrolling column of strips. Layout sets the areas
 * and calls BuildStrips, which makes one child strip per log entry and passes on to Relayout.
 * Relayout shows the strips that fit from the scroller's first line onward, and Draw runs it again
 * whenever the scroller reports a change.
 */
#include "campaignui/GUI_EndTurnLog.h"

#include <algorithm>

#include "campaign/SIM_CampaignAIManager.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFigures.h"
#include "campaignui/GUI_EndTurnStrip.h"
#include "engine/ErrorFunctions.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_ScrollingWindow.h"

GUI_EndTurnLog::GUI_EndTurnLog(const SIM_CampaignState& campaign) : campaign_(campaign)
{
    scroller = MakeChildWindow<GUI_ScrollingWindow>();
}

GUI_EndTurnLog::~GUI_EndTurnLog() = default;

void GUI_EndTurnLog::Layout()
{
    // The 42 px title bar and a 4 px gap sit above the inner area. It must be set before
    // BuildStrips, whose Relayout stacks the strips inside it.
    inner = {rect.left, rect.top + 46, rect.right, rect.bottom};
    scroller->SetRect(static_cast<float>(inner.right - 20), static_cast<float>(inner.top + 5),
                      static_cast<float>(inner.right - 5), static_cast<float>(inner.bottom - 5));
    titleBar.SetRect(static_cast<float>(rect.left), static_cast<float>(rect.top),
                     static_cast<float>(rect.right), static_cast<float>(rect.top + 42));
    titleBar.SetTitle(GetString("CAMPAIGN_ENDTURN_LOG"));
    BuildStrips();
}

void GUI_EndTurnLog::BuildStrips()
{
    // Strips are made once per log; a second call would otherwise add each world again.
    VLT_ASSERT(strips.empty());
    if (!strips.empty())
        return;
    // A world whose loyalty or threat moved this turn, or which changed hands.
    for (const SIM_CampaignFigures::LogEntry& entry :
         SIM_CampaignFigures::ReadEndOfTurnLog(campaign_))
        strips.push_back(MakeChildWindow<GUI_EndTurnStrip>(entry.world));
    Relayout();
}

void GUI_EndTurnLog::Relayout()
{
    int y = inner.top;
    // The previous pass shrank inner to its strips, so the full height is restored before
    // measuring what fits.
    inner.bottom = rect.bottom;
    const int first = std::max(scroller->firstLine, 0);
    shownStrips = 0;
    for (int i = 0; i < static_cast<int>(strips.size()); ++i)
    {
        GUI_EndTurnStrip* strip = strips[static_cast<std::size_t>(i)];
        strip->visible = false;
        // With 300 px of room and strips of 62 px, those at 0, 62, 124 and 186 are shown, as each
        // starts above 238. A strip that would exactly touch the bottom is left out.
        if (i < first || y >= inner.bottom - strip->stripHeight)
            continue;
        strip->SetRect(static_cast<float>(inner.left), static_cast<float>(y),
                       static_cast<float>(inner.right - 20),
                       static_cast<float>(y + strip->stripHeight));
        strip->Layout();
        strip->visible = true;
        ++shownStrips;
        y += strip->stripHeight;
    }
    // The panel shrinks to the strips shown, here 248 px, and to no height at all for an empty
    // log.
    inner.bottom = y;
    scroller->SetRect(static_cast<float>(inner.right - 20), static_cast<float>(inner.top + 5),
                      static_cast<float>(inner.right - 5), static_cast<float>(inner.bottom - 5));
    scroller->SetLines(static_cast<float>(strips.size()), static_cast<float>(shownStrips));
}

void GUI_EndTurnLog::Draw()
{
    if (scroller->changed)
    {
        Relayout();
        scroller->changed = false;
    }
    titleBar.Draw();
    DrawClientPanel(inner, interlace);
    LibTextRenderer& text = GetTextRenderer();
    if (text.IsInitialised())
        text.SetFont("zekton16.dds", 16.0f);
    DrawChildWindows();
    if (text.IsInitialised())
        text.Flush();
    // Drawn after the child windows, because the strips add their world names to this batch while
    // they draw.
    textBatch.Draw();
}
