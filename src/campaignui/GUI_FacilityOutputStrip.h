#pragma once
#include <string>

#include "campaignui/GUI_CampaignStripBase.h"
#include "engine/CTexturedSprite.h"

class SIM_CampaignFacility;

// A facility's row in a manager: its icon, type and world, and what it yields a turn. The
// income and recruitment rows differ only in their texts and where the world's name goes.
class GUI_FacilityOutputStrip : public GUI_CampaignStripBase
{
public:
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

protected:
    // worldOnTheRight: the world's name right-aligned at the row's end, else left-aligned
    // 110 px before it. source names the manager in an assertion report.
    GUI_FacilityOutputStrip(SIM_CampaignFacility& facility, bool worldOnTheRight,
                            const char* source);

private:
    bool worldOnTheRight_;
    const char* source_;
};
