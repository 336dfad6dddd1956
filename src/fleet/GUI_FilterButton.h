#pragma once
#include "engine/CTexturedSprite.h"
#include "gui/GUI_ButtonBase.h"

// A toggle that shows or hides one hull class in a design list; its user word is the class.
class GUI_FilterButton : public GUI_ButtonBase
{
public:
    GUI_FilterButton(GUI_Callback callback, int hullClass);
    void Draw() override;

    CTexturedSprite onSprite;
    CTexturedSprite offSprite;
    bool on = true;
};
