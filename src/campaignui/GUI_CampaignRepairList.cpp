/*
 * Turns the damage records of one ship into rows and shows the stretch of them that the scroller
 * selects. Rebuild makes the rows anew and LayoutItems places those that fit, while Draw repeats
 * the layout only after the scroller has changed. Rows do not draw their own text at once: they
 * add it to the shared batch, which is drawn after all of them.
 */
#include "campaignui/GUI_CampaignRepairList.h"

#include <algorithm>
#include <memory>

#include "campaign/SIM_CampaignModuleDamage.h"
#include "campaign/SIM_CampaignShip.h"
#include "campaignui/GUI_CampaignRepairListItem.h"
#include "engine/ErrorFunctions.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "frontend/FrontendLayout.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_ScrollingWindow.h"

GUI_CampaignRepairList::GUI_CampaignRepairList()
{
    swallowsClicks = false;
    frontOnClick = false;
    noRepairsText = GetString("CAMPAIGN_NOREPAIRSNEEDED");
    scroller = MakeChildWindow<GUI_ScrollingWindow>();
}

GUI_CampaignRepairList::~GUI_CampaignRepairList()
{
    Forget();
    textBatch.Release();
}

void GUI_CampaignRepairList::ClearItems()
{
    DeleteWindowRows(items);
}

void GUI_CampaignRepairList::Rebuild(SIM_CampaignShip* ship)
{
    // Each row keeps the address of its damage piece inside the record, so once a repair has
    // changed a record's pieces the old rows must go before anything uses them again.
    ClearItems();
    hasItems = false;
    ReportAssertFailure(ship != nullptr, "GUI_CampaignRepairList", 60);
    if (ship != nullptr)
    {
        for (const auto& record : ship->records)
        {
            for (SIM_CampaignDamageItem& damage : record->items)
            {
                items.push_back(MakeChildWindow<GUI_CampaignRepairListItem>(record.get(), &damage));
                hasItems = true;
            }
        }
    }
    const int count = static_cast<int>(items.size());
    if (scroller->firstLine > count - kVisibleRows)
        scroller->firstLine =
            std::min(std::max(count - kVisibleRows, 0), std::max(scroller->maxFirstLine, 0));
    LayoutItems();
}

void GUI_CampaignRepairList::UpdateRepairButtons()
{
    for (GUI_CampaignRepairListItem* item : items)
        item->UpdateRepairButton();
}

void GUI_CampaignRepairList::LayoutItems()
{
    PlaceElement(*scroller, rect.right - 20, rect.top + 4, rect.right - 2, rect.bottom - 4);
    // Hide every row first, so those scrolled out or not fitting stay hidden.
    for (GUI_CampaignRepairListItem* item : items)
        item->visible = false;
    int y = rect.top;
    int shown = 0;
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
    {
        // A row is shown only if it fits whole. In a list 511 px high the seventh row starts at
        // 438, which is exactly 511 - 73 and still passes; the next would start at 511 and is
        // skipped.
        if (i < scroller->firstLine || y > rect.bottom - GUI_CampaignRepairListItem::kHeight)
            continue;
        GUI_CampaignRepairListItem& item = *items[static_cast<std::size_t>(i)];
        PlaceElement(item, rect.left, y, scroller->rect.left - 5,
                     y + GUI_CampaignRepairListItem::kHeight);
        item.visible = true;
        y += GUI_CampaignRepairListItem::kHeight;
        ++shown;
    }
    scroller->SetLines(static_cast<float>(items.size()), static_cast<float>(shown));
    scroller->visible = shown > 0;
}

void GUI_CampaignRepairList::Draw()
{
    if (scroller->changed)
    {
        LayoutItems();
        scroller->changed = false;
    }
    DrawClientPanel(rect, interlace);
    LibTextRenderer& text = GetTextRenderer();
    if (text.IsInitialised())
        text.SetFont("zekton16.dds", 16.0f);
    // The rows fill the text batch during this call, so the batch is drawn after it.
    DrawChildWindows();
    if (!text.IsInitialised())
        return;
    if (!hasItems)
        text.DrawText(LibTextRenderer::AlignCentre, noRepairsText, static_cast<float>(rect.left),
                      static_cast<float>(rect.top + 10), 0xFFFFFFFFu,
                      static_cast<float>(rect.right - rect.left));
    text.Flush();
    textBatch.Draw();
}
