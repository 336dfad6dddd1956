#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "gui/GUI_WindowBase.h"

class GUI_ScrollingWindow;

// A long text word-wrapped in a rectangle, in the font the owner has selected. A text
// that does not fit is cut into lines and gets a 10-pixel scroll bar on the right.
class GUI_TextContainer : public GUI_WindowBase
{
public:
    GUI_TextContainer();

    void Draw() override;
    void OnWheelUp() override;
    void OnWheelDown() override;

    void SetText(const std::string& newText, int left, int top, int right, int bottom);
    void WrapText();

    std::vector<std::string> lines;
    GUI_ScrollingWindow* scrollBar = nullptr;
    GUIRect textRect;
    bool fits = false;
    std::string text;
    uint32_t colour = 0xFFFFFFFF;

private:
    bool MouseInside() const;
};
