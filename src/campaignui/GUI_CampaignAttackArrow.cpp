#include "campaignui/GUI_CampaignAttackArrow.h"

#include "engine/ErrorFunctions.h"

GUI_CampaignAttackArrow& GetAttackArrows()
{
    static GUI_CampaignAttackArrow arrows;
    return arrows;
}

void GUI_CampaignAttackArrow::Add(SIM_CampaignEncounter* from, SIM_CampaignEncounter* to, int kind)
{
    arrows.push_back({to, from, kind});
}

void GUI_CampaignAttackArrow::Clear()
{
    arrows.clear();
}

void GUI_CampaignAttackArrow::SetPreview(SIM_CampaignEncounter* from, SIM_CampaignEncounter* to,
                                         int kind)
{
    VLT_ASSERT(from != nullptr);
    VLT_ASSERT(to != nullptr);
    preview = {to, from, kind};
}

void GUI_CampaignAttackArrow::Draw()
{
    preview = {};
}
