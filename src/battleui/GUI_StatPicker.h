#pragma once
#include <memory>
#include <vector>

#include "gui/GUI_WindowBase.h"

class GUI_ScrollingWindow;
class GUI_StatPickerIcon;

// A graph filter: a scrolling column of 60 px icons, all selected at first. Clicking one
// sets changed, which the graph notices at its next draw. The ship and module filters fill
// it with their own icons.
class GUI_StatPicker : public GUI_WindowBase
{
public:
    GUI_StatPicker();
    ~GUI_StatPicker() override;

    bool OnClick(float x, float y) override;
    void Draw() override;
    void Update() override;
    void OnWheelUp() override;
    void OnWheelDown() override;

    virtual void OnIconToggled(GUI_StatPickerIcon& icon) = 0;
    // Scroll bar, layout, changed cleared: the end of every Fill.
    void FinishFill();
    // Places the icons from the scroll bar's first line down as far as they fit.
    void LayoutIcons();

    std::vector<std::unique_ptr<GUI_StatPickerIcon>> icons;
    std::vector<GUI_StatPickerIcon*> placed;
    GUI_ScrollingWindow* scrollBar = nullptr;
    bool changed = false;
};
