#include "campaignui/GUI_CampaignControlPanelTop.h"

#include "gui/BoxDrawing.h"
#include "gui/GUI_BattleTextures.h"

int GUI_CampaignControlPanelTop::CounterCount(int screenWidth)
{
    if (screenWidth >= 1600)
        return 9;
    return screenWidth >= 1280 ? 7 : 6;
}

void GUI_CampaignControlPanelTop::Draw()
{
    DrawBox(GUI_BattleTextures::kBorderDepth, 32, 1.0f, true, rect.left, rect.top, rect.right,
            rect.bottom);
    DrawChildWindows();
    DrawButtons();
}
