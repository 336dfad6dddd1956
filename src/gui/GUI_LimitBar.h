#pragma once
#include <memory>
#include <string>

#include "engine/CTexturedSprite.h"
#include "engine/GTimer.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_WindowBase.h"

// A bar showing how much of a limit is used; over the limit its fill turns red and blinks.
// Subclasses create the tooltip and draw the bar with DrawFill.
class GUI_LimitBar : public GUI_WindowBase
{
public:
    static constexpr double kBlinkTime = 250.0;

    GUI_LimitBar();

    void Update() override;
    // The bar for a fraction of the limit (above 1 when over it).
    void DrawFill(float fraction);

    std::unique_ptr<GUI_Tooltip> tooltip;
    std::string text;
    CTexturedSprite fillSprite;
    CTexturedSprite overLimitSprite;
    GTimer blinkTimer;
    bool blinkOn = true;
};
