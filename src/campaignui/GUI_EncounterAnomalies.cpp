/*
 * Measures and draws a world's anomaly descriptions as stacked, wrapped text. The owning dialog
 * calls GetHeight to size the box, and Draw then queues the text in that dialog's batch, so
 * nothing but the background appears without a live dialog.
 */
#include "campaignui/GUI_EncounterAnomalies.h"

#include "campaign/SIM_CampaignEncounter.h"
#include "campaignui/GUI_EncounterDetails.h"
#include "data/SIM_Anomaly.h"
#include "engine/ErrorFunctions.h"
#include "engine/LibTextRenderer.h"
#include "gui/BoxDrawing.h"

GUI_EncounterAnomalies::GUI_EncounterAnomalies(SIM_CampaignEncounter* encounter) : world(encounter)
{
    VLT_ASSERT(world != nullptr);
}

// The width must be set before this call, since wrapping depends on it. Two descriptions 32 and 16
// high give 5 + 48 + 10 = 63.
float GUI_EncounterAnomalies::GetHeight() const
{
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    float h = 5.0f;
    if (world != nullptr)
    {
        for (const auto& anomaly : world->anomalies)
            h += text.GetWrappedTextHeight(anomaly->GetDescription(),
                                           static_cast<float>(width - 20));
    }
    return h + 10.0f;
}

void GUI_EncounterAnomalies::Draw()
{
    DrawBoxTextured("textbox_darken.dds", 16, 0.5f, rect.left, rect.top, rect.right, rect.bottom);
    GUI_EncounterDetails* details = GUI_EncounterDetails::Live();
    if (world == nullptr || details == nullptr)
        return;
    const float x = static_cast<float>(rect.left + 10);
    float y = static_cast<float>(rect.top + 5);
    LibTextRenderer& text = GetTextRenderer();
    for (const auto& anomaly : world->anomalies)
    {
        const std::string description = anomaly->GetDescription();
        details->textBatch.AddText(description, x, y, 0, static_cast<float>(rect.right) - x - 10.0f,
                                   true);
        // The step uses the same wrap width and font as GetHeight; the dialog sets that font
        // before drawing its children.
        y += text.GetWrappedTextHeight(description, static_cast<float>(width - 20));
    }
}
