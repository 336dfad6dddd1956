/*
 * Fills the strip with one facility's crew output and, in brackets, its loyalty.
 */
#include "campaignui/GUI_CampaignRecruitStrip.h"

#include "campaign/SIM_CampaignFacility.h"
#include "campaignui/GUI_ManagerStripTexts.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"

GUI_CampaignRecruitStrip::GUI_CampaignRecruitStrip(SIM_CampaignFacility& shown)
    : GUI_FacilityOutputStrip(shown, false, "GUI_RecruitmentManager")
{
    caption = GetString("RECRUIT_STRIP_RECRUITS");
    // Brings current_crew up to date before it is read below; otherwise the strip could show an
    // old figure.
    shown.UpdateCrewOutput();
    amount =
        FormatText("%s (%.0f%%)",
                   FormatThousands(static_cast<int>(shown.attributes.Get("current_crew"))).c_str(),
                   100.0f * GUI_ManagerStripTexts::Loyalty(shown));
}
