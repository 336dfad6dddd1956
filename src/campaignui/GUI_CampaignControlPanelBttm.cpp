#include "campaignui/GUI_CampaignControlPanelBttm.h"

#include "gui/BoxDrawing.h"
#include "gui/GUI_BattleTextures.h"

void GUI_CampaignControlPanelBttm::Draw()
{
    DrawBox(GUI_BattleTextures::kBorderDepth, 32, 1.0f, true, rect.left, rect.top, rect.right,
            rect.bottom);
    DrawChildWindows();
    DrawButtons();
}
