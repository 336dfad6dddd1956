#pragma once
#include <string>

#include "campaignui/GUI_CampaignStripBase.h"
#include "engine/CTexturedSprite.h"

class SIM_CampaignFacility;

// A shipyard in the shipyard manager: its type, world and construction capacity a turn.
class GUI_ShipyardStrip : public GUI_CampaignStripBase
{
public:
    explicit GUI_ShipyardStrip(SIM_CampaignFacility& facility);
    void Draw() override;
    bool OnClick(float x, float y) override;

    CTexturedSprite icon;
    SIM_CampaignFacility* facility = nullptr;
    std::string typeLine;
    std::string worldLine;
    std::string capacity;
};
