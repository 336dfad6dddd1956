/*
 * Shows one piece of damage and lets the player repair it on its own. The row ties together the
 * damage piece, its module record and the blueprint icon for that record: pointing at either the
 * row or the icon lights the row and draws a line between them. The button is enabled from the
 * cash of the ship's campaign and the yard's remaining capacity, both read when UpdateRepairButton
 * runs, so it has to run again after either changes. A click repairs the piece, books the cost
 * with the dialog and then has the whole list rebuilt, which destroys the row.
 */
#include "campaignui/GUI_CampaignRepairListItem.h"

#include <algorithm>

#include "campaign/SIM_CampaignDamageRule.h"
#include "campaign/SIM_CampaignModuleDamage.h"
#include "campaign/SIM_CampaignProgress.h"
#include "campaign/SIM_CampaignShip.h"
#include "campaign/SIM_CampaignState.h"
#include "campaignui/GUI_CampaignRepairIcon.h"
#include "campaignui/GUI_CampaignRepairList.h"
#include "campaignui/GUI_CampaignRepairs.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "frontend/FrontendLayout.h"
#include "gui/BoxDrawing.h"
#include "gui/CInput.h"
#include "gui/GUI_ButtonText.h"

namespace
{
constexpr const char* kRepairListSource = "GUI_CampaignRepairList";
}

void DrawConnectorSegment(float x1, float y1, float x2, float y2)
{
    // The two ends may come in either order. A level segment from (100, 50) to (80, 50) fills the
    // box from (78, 48) to (102, 52), so the segments of a connector overlap at their corners.
    const int left = static_cast<int>(std::min(x1, x2));
    const int top = static_cast<int>(std::min(y1, y2));
    const int right = static_cast<int>(std::max(x1, x2));
    const int bottom = static_cast<int>(std::max(y1, y2));
    GetD3DEngine().DrawFilledRect(0xFFDCDCDCu, GRect{left - 2, top - 2, right + 2, bottom + 2});
}

std::string GUI_CampaignRepairListItem::RepairLabel(int cost)
{
    return FormatText("%s ( %s CR)", GetString("CAMPAIGN_REPAIR_BUT").c_str(),
                      FormatThousands(cost).c_str());
}

GUI_CampaignRepairListItem::GUI_CampaignRepairListItem(SIM_CampaignModuleDamage* moduleRecord,
                                                       SIM_CampaignDamageItem* damageItem)
    : record(moduleRecord), item(damageItem)
{
    takesMouse = true;
    swallowsClicks = false;
    frontOnClick = false;
    ReportAssertFailure(record != nullptr && item != nullptr, kRepairListSource, 40);
    // The icon for this record has to exist by now, which is why SelectShip hands the ship to the
    // blueprint before it rebuilds the list. If none is found, the row works without a connector.
    blueprintIcon = GUI_CampaignRepairIcon::FindByModuleRecord(record);
    ReportAssertFailure(blueprintIcon != nullptr, kRepairListSource, 42);
    if (record != nullptr)
        moduleType = SIM_ShipModuleType::GetModuleType(record->moduleName, false);
    ReportAssertFailure(moduleType != nullptr, kRepairListSource, 44);
    if (moduleType != nullptr)
        name = moduleType->guiname;
    if (item != nullptr)
        description = GetCampaignDamageRule().GetDescriptionText(item->description);
    repairButton = MakeButton<GUI_ButtonText>([this](intptr_t) { OnRepair(); }, "", 0);
    // The label is set once, from the cost at construction; later updates change only the button's
    // state and tooltip.
    repairButton->label = RepairLabel(item != nullptr ? item->repairCost : 0);
    repairButton->SetTooltip(GetString("CAMPAIGN_REPAIR_BUT_TOOLTIP"), 60);
    frame.SetTexture("square_box.dds");
    frame.width = frame.height = 52.0f;
    icon.width = icon.height = 46.0f;
    const SIM_CampaignShip* ship = record != nullptr ? record->ship : nullptr;
    if (moduleType != nullptr)
        icon.SetTexture(moduleType->GetIconForDesign(ship != nullptr ? ship->design : nullptr));
    icon.SetColor(255, 255, 255, 255);
    frame.SetColor(255, 255, 255, 255);
    UpdateRepairButton();
}

void GUI_CampaignRepairListItem::UpdateRepairButton()
{
    const int cost = item != nullptr ? item->repairCost : 0;
    // The ship's campaign pays.
    const SIM_CampaignShip* ship = record != nullptr ? record->ship : nullptr;
    const int funds = ship != nullptr ? ship->Owner().progress.cash : 0;
    // A cost equal to the cash is still affordable: 1250 against 1250 passes. If both cash and
    // capacity fall short, the tooltip below names the cash.
    const bool cash = cost <= funds;
    const bool capacity = GUI_CampaignRepairs::HasYardCapacity(static_cast<float>(cost));
    repairButton->enabled = cash && capacity;
    // A repair that cannot be had says why, as the ship's and the fleet's buttons do.
    repairButton->SetTooltip(GetString(!cash       ? "CAMPAIGN_REPAIR_BUT_TIP_NOCASH"
                                       : !capacity ? "CAMPAIGN_REPAIR_BUT_TIP_NOCAP"
                                                   : "CAMPAIGN_REPAIR_BUT_TOOLTIP"),
                             60);
}

void GUI_CampaignRepairListItem::OnRepair()
{
    if (record == nullptr || item == nullptr)
        return;
    // The record, the cost and the number of pieces are taken before the repair, because item
    // points into the very container that the repair may shrink.
    SIM_CampaignModuleDamage* moduleRecord = record;
    const int cost = item->repairCost;
    const auto before = moduleRecord->items.size();
    std::size_t index = 0;
    // RepairItem wants an index, so the piece is looked up by its address; two pieces with equal
    // contents are still told apart.
    while (index < moduleRecord->items.size() && &moduleRecord->items[index] != item)
        ++index;
    moduleRecord->RepairItem(index);
    // Paid only when the cash covered it; the list is rebuilt below either way.
    if (moduleRecord->items.size() < before)
    {
        // Fewer pieces than before is the sign that the repair went through. Only then does the
        // cost go into the ship's log total and count against the yard's capacity.
        GUI_CampaignRepairs::RecordRepair(moduleRecord->ship, static_cast<float>(cost));
        GUI_CampaignRepairs::AddConstructionSpent(static_cast<float>(cost));
    }
    GUI_CampaignRepairs::PlayWeldSound();
    // Rebuilds the list: this row is gone after it, so nothing of it is read afterwards.
    GUI_CampaignRepairs::RefreshCurrentShip();
}

void GUI_CampaignRepairListItem::DrawConnector()
{
    if (blueprintIcon == nullptr)
        return;
    // The 26 px offsets repeat the frame centre used in Draw, which must have set inner before
    // calling this. If one changes, the other has to follow.
    const float cy = static_cast<float>(inner.top) + 26.0f;
    const float x0 = static_cast<float>(rect.left) - 20.0f;
    const float frameLeft = static_cast<float>(inner.left) + 26.0f - frame.width / 2.0f;
    const float icy = static_cast<float>(blueprintIcon->rect.top + blueprintIcon->rect.bottom) / 2;
    DrawConnectorSegment(frameLeft + 2.0f, cy, x0, cy);
    DrawConnectorSegment(x0, cy, x0, icy);
    DrawConnectorSegment(static_cast<float>(blueprintIcon->rect.right) + 2.0f, icy, x0, icy);
}

void GUI_CampaignRepairListItem::Draw()
{
    inner = GRect{rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2};
    const float frameX = static_cast<float>(inner.left) + 26.0f;
    const float frameY = static_cast<float>(inner.top) + 26.0f;
    const CInput& input = GetInput();
    // Lit by the mouse on the row itself, or on the blueprint icon of the same module. Several
    // pieces of damage on one module share that icon, so all their rows light together.
    const bool lit = IsInside(input.MouseX(), input.MouseY()) ||
                     (blueprintIcon != nullptr && GUI_CampaignRepairIcon::hovered == blueprintIcon);
    DrawBox(6, 8.0f, lit ? 0.2f : 0.1f, true, inner.left, inner.top, inner.right, inner.bottom);
    if (lit)
        DrawConnector();
    // Wider than its usual 165 px when a four- or five-figure price needs it.
    if (buttonWidth == 0)
    {
        // Zero means not measured yet. A label 180 px wide gives 190, one of 120 px keeps 165. If
        // the text renderer is not ready at the first draw, 165 stays for the life of the row.
        buttonWidth = 165;
        LibTextRenderer& text = GetTextRenderer();
        if (text.IsInitialised())
        {
            text.SetFont("zekton16.dds", 16.0f);
            buttonWidth = std::max(buttonWidth, text.GetTextWidth(repairButton->label) + 10);
        }
    }
    PlaceElement(*repairButton, inner.right - 5 - buttonWidth, inner.top + 5, inner.right - 5,
                 inner.top + 25);
    frame.SetPosition(frameX, frameY);
    frame.Draw();
    icon.SetPosition(frameX, frameY);
    icon.Draw();
    GUI_CampaignRepairList* list = GUI_CampaignRepairList::Live();
    if (list != nullptr)
    {
        const float textX = frameX + frame.width / 2.0f + 3.0f;
        // A long module name ends short of the repair button rather than running under it.
        const float nameRoom = static_cast<float>(repairButton->rect.left - 5) - textX;
        // Cutting the text is done again only when the room changes. The cut starts from the full
        // name each time, so a wider row gets back the letters it lost.
        if (nameRoom != shownNameRoom)
        {
            shownNameRoom = nameRoom;
            shownName = name;
            LibTextRenderer& text = GetTextRenderer();
            if (text.IsInitialised())
            {
                text.SetFont("zekton16.dds", 16.0f);
                text.TruncateText(nameRoom, shownName);
            }
        }
        // The text goes into the list's batch rather than being drawn here, and the list draws
        // that batch after its rows. Without a live list the row shows no text.
        list->textBatch.AddText(shownName, textX, static_cast<float>(inner.top),
                                LibTextRenderer::AlignLeft, 0.0f, false);
        list->textBatch.AddText(description, textX, static_cast<float>(inner.top) + 23.0f,
                                LibTextRenderer::AlignLeft,
                                static_cast<float>(inner.right - 5) - textX, true);
    }
    // The button was placed above in this same call, so it follows the row when the list scrolls.
    DrawButtons();
}
