#pragma once
#include <array>

#include "engine/CTexturedSprite.h"
#include "gui/GUI_ButtonBase.h"

// A switch of the campaign's control panel: shows its picture while on and flips the
// panel's display flag chosen by the user word.
class GUI_ToggleButton : public GUI_ButtonBase
{
public:
    explicit GUI_ToggleButton(intptr_t flagIndex);

    void Draw() override;
    void Activate() override;

    // The campaign screen installs the function that flips its display flags.
    static GUI_Callback& PanelToggleCallback();

    std::array<CTexturedSprite, 2> sprites;
    bool on = false;
};
