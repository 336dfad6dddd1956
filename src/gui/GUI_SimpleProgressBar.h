#pragma once
#include "gui/GUI_WindowBase.h"

// A plain progress bar: a dark box, a blue fill for the fraction and a light outline.
class GUI_SimpleProgressBar : public GUI_WindowBase
{
public:
    void Draw() override;

    float fraction = 0.0f;
    GUIRect fillRect;
    GUIRect frameRect;
};
