#pragma once
#include <array>
#include <string>
#include <vector>

#include "gui/GUI_OneOpen.h"
#include "gui/GUI_WindowBase.h"

class BaseSprite;
class GUI_CampaignDesignIcon;
class GUI_FilterButton;
class GUI_ScrollingWindow;
class SIM_CampaignEncounter;
class SIM_CampaignState;
class SIM_ShipDesign;

// The shipyard's list of the player's designs for the chosen race, two icons a row behind
// the new-design icon, with a filter per hull class and a scroll bar.
class GUI_CampaignDesignPicker : public GUI_WindowBase, public GUI_OneOpen<GUI_CampaignDesignPicker>
{
public:
    // The designs the campaign may build at its world.
    GUI_CampaignDesignPicker(SIM_CampaignState& campaign, SIM_CampaignEncounter* world);
    ~GUI_CampaignDesignPicker() override;

    void Draw() override;
    // Places the filter buttons and the scroll bar after the picker got its rectangle.
    void Layout();
    void RebuildDesignList();
    void RebuildIcons();
    static void RefreshAllBuildability();
    static void OnFilter(intptr_t userData);
    // Whether the picker lists a design: the chosen race's player designs of a shown class.
    static bool Lists(const SIM_ShipDesign& design, const std::string& race,
                      const std::array<bool, 3>& filters);

    std::vector<BaseSprite*> frames;
    std::vector<BaseSprite*> brownFrames;
    std::vector<BaseSprite*> silhouettes;
    std::vector<SIM_ShipDesign*> designs;
    std::vector<GUI_CampaignDesignIcon*> icons;
    SIM_CampaignEncounter* world = nullptr;
    GUI_ScrollingWindow* scroller = nullptr;
    std::array<bool, 3> filters{true, true, true};
    std::array<GUI_FilterButton*, 3> filterButtons{};

private:
    SIM_CampaignState& campaign_;
};
