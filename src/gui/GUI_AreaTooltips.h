#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/GUI_BaseElement.h"

class GUI_Tooltip;

// Tooltips over parts of a window: each shows its text once the mouse has rested on its
// area. Windows that cut a text to fit give the whole text this way.
class GUI_AreaTooltips
{
public:
    GUI_AreaTooltips();
    ~GUI_AreaTooltips();
    GUI_AreaTooltips(GUI_AreaTooltips&&) noexcept;
    GUI_AreaTooltips& operator=(GUI_AreaTooltips&&) noexcept;

    // An area of the screen (left and top inside, right and bottom outside) and its text.
    void Add(const GUIRect& area, const std::string& text, int delay);
    void Clear();
    // Wakes the tooltip under the mouse (unless told the mouse is on another window) and
    // queues every one for this frame's tooltips.
    void Draw(bool wake = true);

    // The text of the tooltip whose area holds the point; empty when none.
    std::string TextAt(float x, float y) const;

private:
    struct Tip
    {
        GUIRect area;
        std::string text;
        std::unique_ptr<GUI_Tooltip> tooltip;
    };
    std::vector<Tip> tips_;
};
