#pragma once
#include <memory>
#include <string>

#include "engine/CTexturedSprite.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_WindowBase.h"

// What is left of the budget: the honour a victory can still earn.
class GUI_UnlockBar : public GUI_WindowBase
{
public:
    GUI_UnlockBar();
    void Draw() override;
    void Update() override;
    // max(0, cost limit - fleet cost) with thousands separators.
    static std::string MakeValueText(int costLimit, float fleetCost);

    std::string valueText;
    CTexturedSprite iconSprite;
    std::string title;
    std::unique_ptr<GUI_Tooltip> tooltip;
};
