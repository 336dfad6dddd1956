#pragma once
#include <string>

#include "campaignui/GUI_CampaignStripBase.h"
#include "engine/CTexturedSprite.h"

class SIM_CampaignFacility;

// A factory in the income manager: its type, world and the cash it yields a turn.
class GUI_CampaignIncomeStrip : public GUI_CampaignStripBase
{
public:
    explicit GUI_CampaignIncomeStrip(SIM_CampaignFacility& facility);
    void Draw() override;
    bool OnClick(float x, float y) override;

    CTexturedSprite icon;
    CTexturedSprite frame;
    SIM_CampaignFacility* facility = nullptr;
    std::string typeLine;
    std::string worldLine;
    std::string caption;
    std::string amount;
    std::string iconTexture;
};
