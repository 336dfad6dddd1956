#pragma once
#include "engine/CTexturedSprite.h"
#include "gui/GUI_WindowBase.h"

class SIM_Fleet;

// One fleet's box of the score bars: a 140 x 80 box with a green or red backing.
class GUI_ScoreWindow : public GUI_WindowBase
{
public:
    GUI_ScoreWindow();
    void Setup(SIM_Fleet* fleet, float x, float y);

    CTexturedSprite background;
    CTexturedSprite green;
    CTexturedSprite red;
    SIM_Fleet* fleet = nullptr;
    float x = 0.0f;
    float y = 0.0f;
};
