#pragma once
#include <string>

#include "gui/GUI_Callback.h"
#include "gui/GUI_WindowBase.h"

class GUI_ButtonText;
class GUI_ScrollingWindow;

// A panel of the scenario editor window: an outlined rectangle with its title and, for the
// list panels, a scroll bar at the right and one button at the bottom left.
class GUI_EditorPanel : public GUI_WindowBase
{
public:
    explicit GUI_EditorPanel(const std::string& titleKey);

    // Adds the scroll bar and the bottom button (with the tooltip of its key).
    void AddListControls(GUI_Callback onButton, const std::string& buttonKey,
                         const std::string& tooltipKey);
    // Places the scroll bar and the button in the panel's rectangle.
    void PlaceListControls();
    // The outline and the title, leaving the row font selected.
    void DrawOutlineAndTitle();

    std::string title;
    GUI_ScrollingWindow* scroll = nullptr;
    GUI_ButtonText* button = nullptr;
};
