#pragma once
#include "gui/GUI_IconButton.h"

// The cross in a dialog's corner: deletes its window at once.
class GUI_CloseButton : public GUI_IconButton
{
public:
    GUI_CloseButton();

    void Activate() override;
};
