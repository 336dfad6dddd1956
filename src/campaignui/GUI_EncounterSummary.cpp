/*
 * Shows a world's loyalty and threat as percentages in a darkened box. The constructor turns the
 * figures into text once, so later changes to the world don't appear in an existing box. Draw
 * paints the box itself but hands its texts to the text batch of the live details window.
 */
#include "campaignui/GUI_EncounterSummary.h"

#include <cstdio>

#include "campaign/SIM_CampaignEncounter.h"
#include "campaignui/GUI_EncounterDetails.h"
#include "engine/ErrorFunctions.h"
#include "engine/StringTable.h"
#include "gui/BoxDrawing.h"
#include "gui/CInput.h"
#include "gui/GUI_Tooltip.h"

std::string GUI_EncounterSummary::PercentText(float value)
{
    char text[64];
    // The value is a fraction, and %.0f rounds it to a whole percent: 0.756 becomes "76%".
    std::snprintf(text, sizeof text, "%.0f%%", value * 100.0f);
    return text;
}

std::string GUI_EncounterSummary::LoyaltyText(float loyalty, float garrisonBonus)
{
    if (garrisonBonus <= 0.0f)
        return PercentText(loyalty);
    char text[96];
    // Loyalty and bonus are rounded separately and not added together.
    std::snprintf(text, sizeof text, "%.0f%%(+%.0f%%)", loyalty * 100.0f, garrisonBonus * 100.0f);
    return text;
}

GUI_EncounterSummary::GUI_EncounterSummary(SIM_CampaignEncounter* world)
{
    VLT_ASSERT(world != nullptr);
    // Made before the world is checked, because Draw and Update use the tooltip without testing
    // it.
    tooltip = std::make_unique<GUI_Tooltip>(GetString("ENCOUNTER_SUMMARY_TOOLTIP"), 30);
    loyaltyLabel = GetString("ENCOUNTER_LOYALTY");
    threatLabel = GetString("ENCOUNTER_THREAT");
    if (world != nullptr)
    {
        loyaltyValue = LoyaltyText(world->loyalty.value, world->garrisonLoyalty);
        // A world without an AI manager shows a threat of 0%.
        threatValue =
            PercentText(world->aiManager != nullptr ? world->aiManager->threat.value : 0.0f);
    }
}

// Defined here, where GUI_Tooltip is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
GUI_EncounterSummary::~GUI_EncounterSummary() = default;

void GUI_EncounterSummary::Draw()
{
    DrawBoxTextured("textbox_darken.dds", 16, 0.5f, rect.left, rect.top, rect.right, rect.bottom);
    GUI_EncounterDetails* details = GUI_EncounterDetails::Live();
    // Without a live details window there is no batch to take the texts, so only the box and
    // tooltip are drawn.
    if (details != nullptr)
    {
        const float x = static_cast<float>(rect.left + 10);
        const float y = static_cast<float>(rect.top + 5);
        const float valueX = static_cast<float>(rect.right - 300);
        GUI_TextBatch& batch = details->textBatch;
        batch.AddText(loyaltyLabel, x, y, 0, 0.0f, false);
        batch.AddText(loyaltyValue, valueX, y, 1, 290.0f, false);
        batch.AddText(threatLabel, x, y + 20.0f, 0, 0.0f, false);
        batch.AddText(threatValue, valueX, y + 20.0f, 1, 290.0f, false);
    }
    tooltip->Draw();
}

void GUI_EncounterSummary::Update()
{
    const CInput& input = GetInput();
    if (IsInside(input.MouseX(), input.MouseY()))
        tooltip->CheckDelay();
    GUI_WindowBase::Update();
}
