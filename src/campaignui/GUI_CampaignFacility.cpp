#include "campaignui/GUI_CampaignFacility.h"

#include "campaign/SIM_CampaignFacility.h"
#include "campaign/SIM_CampaignFacilityType.h"
#include "engine/LibTextRenderer.h"
#include "gui/BoxDrawing.h"

void GUI_CampaignFacility::Draw()
{
    DrawBoxTextured("textbox_darken.dds", 16, 0.5f, rect.left, rect.top + 4, rect.right,
                    rect.bottom - 4);
    if (facility != nullptr && facility->type != nullptr)
        GetTextRenderer().DrawText(0, facility->type->guiName, static_cast<float>(rect.left + 10),
                                   static_cast<float>(rect.top + 10), 0xFFFFFFFFu);
}
