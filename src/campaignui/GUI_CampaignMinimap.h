#pragma once
#include <vector>

#include "engine/BaseSprite.h"
#include "engine/CTexturedSprite.h"
#include "gui/GUI_OneOpen.h"
#include "gui/GUI_WindowBase.h"

// The small overview in the bottom-left corner while a world is inspected: a dot per world
// (green the player's, red the others) and the view the camera had when it opened.
class GUI_CampaignMinimap : public GUI_WindowBase, public GUI_OneOpen<GUI_CampaignMinimap>
{
public:
    GUI_CampaignMinimap();
    ~GUI_CampaignMinimap() override;

    static GUI_CampaignMinimap* Open();
    // The box's width on a screen of that width.
    static int WidthForScreen(int screenWidth);

    void Draw() override;
    void BuildWorldDots();

    CTexturedSprite background;
    GUIRect inner;
    std::vector<BaseSprite> dots;
    GUIRect view;

private:
};
