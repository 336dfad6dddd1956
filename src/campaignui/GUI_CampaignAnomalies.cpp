/*
 * Lists a world's anomalies in a centred modal dialog. The constructor copies the descriptions
 * first, because their number decides the height of the window. Draw then works from those copies
 * alone and does not go back to the world.
 */
#include "campaignui/GUI_CampaignAnomalies.h"

#include "campaign/SIM_CampaignEncounter.h"
#include "data/SIM_Anomaly.h"
#include "engine/ErrorFunctions.h"
#include "engine/LibTextRenderer.h"
#include "engine/ScreenSize.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_WindowManager.h"

GUIRect GUI_CampaignAnomalies::PlaceFor(int lines, int screenWidth, int screenHeight)
{
    // Height grows by 20 a line over a fixed 75, and halves round down. Three lines on a 1920 by
    // 1080 screen give a height of 135 and the rectangle 710, 473, 1210, 608.
    const int height = kLineHeight * lines + 75;
    const int left = screenWidth / 2 - kWidth / 2;
    const int top = screenHeight / 2 - height / 2;
    return {left, top, left + kWidth, top + height};
}

GUI_CampaignAnomalies::GUI_CampaignAnomalies(SIM_CampaignEncounter* world) : GUI_Dialog(true)
{
    VLT_ASSERT(world != nullptr);
    // A null world leaves the list empty, so the dialog is 75 high and gets no title here.
    if (world != nullptr)
    {
        for (const auto& anomaly : world->anomalies)
            descriptions.push_back(anomaly->GetDescription());
    }
    const ScreenSizeInfo screen = ScreenSize();
    const GUIRect place =
        PlaceFor(static_cast<int>(descriptions.size()), screen.width, screen.height);
    SetRect(static_cast<float>(place.left), static_cast<float>(place.top),
            static_cast<float>(place.right), static_cast<float>(place.bottom));
    UpdateClientRect();
    MakeModal();
    // The world's name is looked up like a key: a translated name wins, else the name itself.
    if (world != nullptr)
        SetTitle(world->DisplayName());
}

GUI_CampaignAnomalies::~GUI_CampaignAnomalies() = default;

GUI_CampaignAnomalies* GUI_CampaignAnomalies::Open(SIM_CampaignEncounter* world)
{
    ForgetAndCloseLive();
    return GetWindowManager().Open<GUI_CampaignAnomalies>(world);
}

void GUI_CampaignAnomalies::Draw()
{
    GUI_Dialog::Draw();
    DrawClientPanel(clientRect);
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    const float x = static_cast<float>(clientRect.left + 10);
    float y = static_cast<float>(clientRect.top);
    for (const std::string& line : descriptions)
    {
        text.DrawText(LibTextRenderer::AlignLeft, line, x, y, 0xFFFFFFFFu);
        // PlaceFor counts the same kLineHeight for each description, which keeps the window's
        // height in step with the list.
        y += static_cast<float>(kLineHeight);
    }
    text.Flush();
}
