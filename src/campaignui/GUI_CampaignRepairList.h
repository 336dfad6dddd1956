#pragma once
#include <string>
#include <vector>

#include "gui/GUI_Interlace.h"
#include "gui/GUI_OneOpen.h"
#include "gui/GUI_TextBatch.h"
#include "gui/GUI_WindowBase.h"

class SIM_CampaignShip;
class GUI_ScrollingWindow;
class GUI_CampaignRepairListItem;

// The drydock's list of the current ship's damage, one row per piece, seven rows at a time.
class GUI_CampaignRepairList : public GUI_WindowBase, public GUI_OneOpen<GUI_CampaignRepairList>
{
public:
    static constexpr int kVisibleRows = 7;

    GUI_CampaignRepairList();
    ~GUI_CampaignRepairList() override;
    void Draw() override;
    bool IsDialog() override { return false; }

    void Rebuild(SIM_CampaignShip* ship);
    void UpdateRepairButtons();
    void LayoutItems();
    void ClearItems();

    GUI_TextBatch textBatch;
    GUI_Interlace interlace;
    GUI_ScrollingWindow* scroller = nullptr;
    // Every row is a child window; the layout shows the ones that fit from the first line on.
    std::vector<GUI_CampaignRepairListItem*> items;
    bool hasItems = false;
    std::string noRepairsText;
};
