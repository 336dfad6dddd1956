#pragma once
#include "gui/GUI_ButtonText.h"

// A frameless text button for lists: a faint panel that brightens on hover. The owner
// draws the label with DrawLabel after its own text, in the font it has selected.
class GUI_SubtleTextButton : public GUI_ButtonText
{
public:
    GUI_SubtleTextButton(GUI_Callback callback, const std::string& textKey, intptr_t userData);

    void Draw() override;
    void DrawLabel();
};
