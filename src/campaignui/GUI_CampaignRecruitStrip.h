#pragma once
#include <string>

#include "campaignui/GUI_CampaignStripBase.h"
#include "engine/CTexturedSprite.h"

class SIM_CampaignFacility;

// An academy in the recruitment manager: its type, world and the crew it trains a turn.
class GUI_CampaignRecruitStrip : public GUI_CampaignStripBase
{
public:
    explicit GUI_CampaignRecruitStrip(SIM_CampaignFacility& facility);
    void Draw() override;
    bool OnClick(float x, float y) override;

    CTexturedSprite icon;
    CTexturedSprite frame;
    SIM_CampaignFacility* facility = nullptr;
    std::string caption;
    std::string amount;
    std::string typeLine;
    std::string worldLine;
    std::string iconTexture;
};
