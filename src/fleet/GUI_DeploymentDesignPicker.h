#pragma once
#include <array>
#include <memory>
#include <vector>

#include "gui/GUI_OneOpen.h"
#include "gui/GUI_WindowBase.h"

class GUI_FilterButton;
class GUI_ScrollingWindow;
class GUI_ShipIcon;

// The column of designs the player may deploy, with the change-race and new-design buttons
// and the three hull-class filters on top.
class GUI_DeploymentDesignPicker : public GUI_WindowBase,
                                   public GUI_OneOpen<GUI_DeploymentDesignPicker>
{
public:
    GUI_DeploymentDesignPicker();
    ~GUI_DeploymentDesignPicker() override;

    void Draw() override;
    void Update() override;
    bool OnClick(float x, float y) override;
    bool OnRightClick(float x, float y) override;
    void RebuildIcons();
    void Layout();
    void ScrollUp();
    void ScrollDown();
    void ToggleFilter(int hullClass);

    std::vector<std::unique_ptr<GUI_ShipIcon>> icons;
    std::vector<GUI_ShipIcon*> visibleIcons;
    static constexpr std::array<const char*, 3> kOptionNames = {
        "PICKER_FILTER_CRUISER", "PICKER_FILTER_FRIGATE", "PICKER_FILTER_FIGHTER"};
    std::array<bool, 3> filterOn{true, true, true};
    std::array<GUI_FilterButton*, 3> filterButtons{};
    GUI_ScrollingWindow* scroll = nullptr;
    // The picker owns its icons and buttons and walks the placed ones itself, so scrolling
    // never moves ownership around.
    std::unique_ptr<GUI_ShipIcon> newDesignButton;
    std::unique_ptr<GUI_ShipIcon> changeRaceButton;
};
