#pragma once
#include "gui/GUI_IconButton.h"

// A picture button whose action repeats every drawn frame while it is held down.
class GUI_IconHoldButton : public GUI_IconButton
{
public:
    using GUI_IconButton::GUI_IconButton;

    void Draw() override;
    void Activate() override;

    bool held = false;
};
