/*
 * Builds and draws the dialog for one world, sized to fit its contents. The constructor measures
 * the anomaly text, asks PlaceFor for the final rectangle and then stacks the summary, anomalies
 * and facility panels downwards. Child windows can queue text in the shared textBatch while they
 * draw, and Draw paints that batch after them. The minimap is opened and closed along with the
 * dialog.
 */
#include "campaignui/GUI_EncounterDetails.h"

#include <algorithm>

#include "campaign/SIM_CampaignEncounter.h"
#include "campaignui/GUI_CampaignFacility.h"
#include "campaignui/GUI_CampaignMinimap.h"
#include "campaignui/GUI_EncounterAnomalies.h"
#include "campaignui/GUI_EncounterSummary.h"
#include "engine/ErrorFunctions.h"
#include "engine/LibTextRenderer.h"
#include "engine/ScreenSize.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_WindowManager.h"

// The result holds corners, not a width and height. Two facilities and no anomalies on a 1920 by
// 1080 screen give a height of 82 + 210 = 292 and the rectangle 1256, 394, 1606, 686. On a screen
// 1024 wide, x is held at 674 to keep the right edge visible. A world without facilities still
// gets one row's height.
GUIRect GUI_EncounterDetails::PlaceFor(int facilityCount, float anomalyHeight, int screenWidth,
                                       int screenHeight)
{
    // Borders of the dialog frame: 46 above, 16 below.
    float h = 46.0f + 16.0f + 20.0f;
    h += static_cast<float>(std::max(1, facilityCount) * kFacilityRow + 60);
    h += anomalyHeight;
    const int height = static_cast<int>(h);
    const int x = std::min(screenWidth / 2 + 296, screenWidth - kWidth);
    const int y = screenHeight / 2 - height / 2;
    return {x, y, x + kWidth, y + height};
}

GUI_EncounterDetails::GUI_EncounterDetails(SIM_CampaignEncounter* encounter)
    : GUI_ShinyDialog(false), world(encounter)
{
    VLT_ASSERT(world != nullptr);
    // A provisional rectangle gives the client area its width, because the anomaly text must be
    // wrapped and measured before the dialog's real height is known.
    SetRect(0.0f, 0.0f, static_cast<float>(kWidth), 800.0f);
    UpdateClientRect();
    float anomalyHeight = 0.0f;
    if (world != nullptr && !world->anomalies.empty())
    {
        anomalies = MakeChildWindow<GUI_EncounterAnomalies>(world);
        anomalies->SetRect(static_cast<float>(clientRect.left + 10), 0.0f,
                           static_cast<float>(clientRect.right - 10), 200.0f);
        anomalyHeight = anomalies->GetHeight();
    }
    const ScreenSizeInfo screen = ScreenSize();
    const int facilityCount = world != nullptr ? static_cast<int>(world->facilities.size()) : 0;
    const GUIRect place = PlaceFor(facilityCount, anomalyHeight, screen.width, screen.height);
    SetRect(static_cast<float>(place.left), static_cast<float>(place.top),
            static_cast<float>(place.right), static_cast<float>(place.bottom));
    UpdateClientRect();
    AddToWindowManager();
    if (world != nullptr)
        SetTitleText(world->DisplayName());

    auto* summary = MakeChildWindow<GUI_EncounterSummary>(world);
    summary->SetRect(
        static_cast<float>(clientRect.left + 10), static_cast<float>(clientRect.top + 10),
        static_cast<float>(clientRect.right - 10), static_cast<float>(clientRect.top + 60));
    // From here y is the running top edge: below the summary, then below any anomalies, then 75
    // further down for each facility panel.
    float y = static_cast<float>(clientRect.top + 60);
    if (anomalies != nullptr)
    {
        anomalies->SetRect(static_cast<float>(clientRect.left + 10), y,
                           static_cast<float>(clientRect.right - 10), y + anomalyHeight);
        y += anomalyHeight;
    }
    facilityArea = {clientRect.left + 10, static_cast<int>(y), clientRect.right - 10,
                    clientRect.bottom - 10};
    if (world != nullptr)
    {
        for (const auto& facility : world->facilities)
        {
            GUI_CampaignFacility* panel = MakeChildWindow<GUI_CampaignFacility>(facility.get());
            panel->SetRect(static_cast<float>(facilityArea.left), y,
                           static_cast<float>(facilityArea.right), y + kFacilityRow);
            facilityPanels.push_back(panel);
            y += kFacilityRow;
        }
    }
    SetName("CampaignEncounterDetails");
    GUI_CampaignMinimap::Open();
}

GUI_EncounterDetails::~GUI_EncounterDetails()
{
    Forget();
    GUI_CampaignMinimap::CloseLive();
}

GUI_EncounterDetails* GUI_EncounterDetails::Open(SIM_CampaignEncounter* world)
{
    VLT_ASSERT(world != nullptr);
    return Reopen(world);
}

void GUI_EncounterDetails::Draw()
{
    // While the opening step reports true, the contents are not drawn.
    if (DrawOpeningStep())
        return;
    GUI_Dialog::Draw();
    DrawClientPanel(clientRect, interlace);
    GetTextRenderer().SetFont("zekton16.dds", 16.0f);
    DrawChildWindows();
    DrawButtons();
    // The batch must follow the child windows, which fill it as they draw and would otherwise
    // cover its text with their boxes.
    textBatch.Draw();
    GetTextRenderer().Flush();
}
