/*
 * Turns a facility into the short texts and the loyalty figure a manager row shows, with empty or
 * zero results where the type or world is unset.
 */
#include "campaignui/GUI_ManagerStripTexts.h"

#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFacility.h"
#include "campaign/SIM_CampaignFacilityType.h"
#include "engine/LibTextRenderer.h"

std::string GUI_ManagerStripTexts::FitLine(float width, const std::string& text)
{
    LibTextRenderer& renderer = GetTextRenderer();
    // Widths cannot be measured before the renderer is ready, so the text comes back uncut.
    if (!renderer.IsInitialised())
        return text;
    renderer.SetFont("zekton16.dds", 16.0f);
    return renderer.FitToWidth(width, text);
}

std::string GUI_ManagerStripTexts::TypeLine(const SIM_CampaignFacility& facility)
{
    return FitLine(120.0f, facility.type != nullptr ? facility.type->guiName : std::string());
}

std::string GUI_ManagerStripTexts::WorldLine(const SIM_CampaignFacility& facility)
{
    return FitLine(100.0f,
                   facility.world != nullptr ? facility.world->DisplayName() : std::string());
}

float GUI_ManagerStripTexts::Loyalty(const SIM_CampaignFacility& facility)
{
    // A facility without a world counts as loyalty 0.
    return facility.world != nullptr ? facility.world->loyalty.value : 0.0f;
}
