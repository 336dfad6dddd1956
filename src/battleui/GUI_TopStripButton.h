#pragma once
#include "engine/CTexturedSprite.h"
#include "gui/GUI_ButtonBase.h"

// A toolbar button: one cell of battle_buttons.dds, and the cell eight further on while the
// mouse is over it.
class GUI_TopStripButton : public GUI_ButtonBase
{
public:
    GUI_TopStripButton(GUI_Callback callback, int cell, float size, float left, float top);
    void Draw() override;

    int cell = 0;
    CTexturedSprite normal;
    CTexturedSprite hovered;
};
