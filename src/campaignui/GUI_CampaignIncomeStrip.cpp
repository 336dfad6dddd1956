/*
 * Prepares the caption and amount of a facility's income row once, at construction.
 */
#include "campaignui/GUI_CampaignIncomeStrip.h"

#include "campaign/SIM_CampaignFacility.h"
#include "campaignui/GUI_ManagerStripTexts.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"

GUI_CampaignIncomeStrip::GUI_CampaignIncomeStrip(SIM_CampaignFacility& shown)
    : GUI_FacilityOutputStrip(shown, true, "GUI_IncomeManager")
{
    caption = GetString("INCOME_STRIP_INCOME");
    // Brought up to date before current_cash is read for the text.
    shown.UpdateCashOutput();
    // A loyalty of 0.85 is shown as (85%).
    amount =
        FormatText("%s CR (%.0f%%)",
                   FormatThousands(static_cast<int>(shown.attributes.Get("current_cash"))).c_str(),
                   100.0f * GUI_ManagerStripTexts::Loyalty(shown));
}
