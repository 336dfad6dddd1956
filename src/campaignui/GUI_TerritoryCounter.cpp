#include "campaignui/GUI_TerritoryCounter.h"

#include "campaign/SIM_CampaignState.h"
#include "engine/TextFunctions.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_Tooltip.h"

GUI_TerritoryCounter::GUI_TerritoryCounter(const SIM_CampaignState& campaign)
    : GUI_CampaignCounter("CAMPAIGN_COUNTER_TERRITORY", "CAMPAIGN_COUNTER_TERRITORY_TOOLTIP"),
      campaign_(campaign)
{
    RefreshValue();
}

void GUI_TerritoryCounter::RefreshValue()
{
    valueText = FormatText("%.0f%%", 100.0f * campaign_.progress.GetConqueredShare());
}

void GUI_TerritoryCounter::Draw()
{
    DrawBoxTextured("counter2.dds", 16, 1.0f, rect.left, rect.top, rect.right, rect.bottom);
    DrawTexts(0xA0FFFFFFu);
    tooltip->Draw();
}
