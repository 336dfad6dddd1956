#pragma once
#include <memory>
#include <string>

#include "engine/CTexturedSprite.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_WindowBase.h"

class SIM_CampaignFacility;

// A yard's construction capacity left this turn, as a bar against its full limit and as
// "remaining / limit".
class GUI_ConstructionLimit : public GUI_WindowBase
{
public:
    explicit GUI_ConstructionLimit(SIM_CampaignFacility* facility);
    ~GUI_ConstructionLimit() override;

    void Draw() override;
    void Update() override;
    void Refresh();
    // The width of the fill strip in a bar that wide; nothing below zero.
    static float FillWidth(float barWidth, float fraction);

    SIM_CampaignFacility* facility = nullptr;
    std::string text;
    std::string caption;
    std::unique_ptr<GUI_Tooltip> tooltip;
    GUIRect bar;
    CTexturedSprite fill;
    float fillFraction = 0.0f;
};
