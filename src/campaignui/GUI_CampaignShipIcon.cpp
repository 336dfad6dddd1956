#include "campaignui/GUI_CampaignShipIcon.h"

#include "campaign/SIM_CampaignShip.h"
#include "campaignui/GUI_CampaignDeployment.h"
#include "engine/LibTextRenderer.h"
#include "gui/BoxDrawing.h"

#include <algorithm>

namespace
{
constexpr float kFrameCapMs = 30.0f;
constexpr float kFrameMs = 1000.0f / 60.0f;
} // namespace

GUI_CampaignShipIcon::GUI_CampaignShipIcon(SIM_CampaignShip* shown) : ship(shown) {}

void GUI_CampaignShipIcon::Draw()
{
    if (clock < appearDelay)
    {
        clock += std::min(kFrameMs, kFrameCapMs);
        return;
    }
    DrawBoxTextured("textbox_darken.dds", 16.0f, 1.0f, rect.left + 2, rect.top + 2, rect.right - 2,
                    rect.bottom - 2);
    if (ship)
    {
        LibTextRenderer& text = GetTextRenderer();
        text.SetFont("zekton16.dds", 12.0f);
        text.DrawWrappedTextStr(ship->name, static_cast<float>(rect.left + 6),
                                static_cast<float>(rect.top + 8),
                                static_cast<float>(rect.right - rect.left - 12), 0xFFFFFFFFu, 4);
    }
}

bool GUI_CampaignShipIcon::OnClick(float x, float y)
{
    if (!IsInside(x, y) || clock < appearDelay)
    {
        return false;
    }
    if (GUI_CampaignDeployment* deployment = GUI_CampaignDeployment::Live())
    {
        deployment->DeployFromPicker(this);
        return true;
    }
    return false;
}
