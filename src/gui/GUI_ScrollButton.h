#pragma once
#include "gui/GUI_IconButton.h"

// An arrow of a scrolling list: scrolls its parent window, which plays the click itself.
class GUI_ScrollButton : public GUI_IconButton
{
public:
    GUI_ScrollButton(const std::string& textureName, bool down);

    void Activate() override;

    bool down = false;
};
