#pragma once
#include <memory>
#include <string>

#include "engine/CTexturedSprite.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_WindowBase.h"

class SIM_CampaignState;
class SIM_ShipDesign;

// One design in the shipyard's picker, or (without a design) the icon that opens the ship
// designer. Refused designs wear a brown frame and say why in their tooltip.
class GUI_CampaignDesignIcon : public GUI_WindowBase
{
public:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 77;
    static constexpr int kCaptionLines = 3;

    // Null design: the new-design icon. The campaign's treasury and crew decide what it may
    // build.
    GUI_CampaignDesignIcon(SIM_CampaignState& campaign, SIM_ShipDesign* design, bool classAllowed);
    ~GUI_CampaignDesignIcon() override;

    bool OnClick(float x, float y) override;
    void Draw() override;
    void Update() override;

    void RefreshBuildability();
    // The caption's black strip and text, drawn by the picker over all frames.
    void DrawCaption();
    // The tooltip key of a refusal reason.
    static const char* ReasonKey(int reason);

    SIM_ShipDesign* design = nullptr;
    bool classAllowed = true;
    CTexturedSprite picture;
    CTexturedSprite frame;
    CTexturedSprite hoverFrame;
    CTexturedSprite refusalFrame;
    std::string caption;
    bool refused = false;
    int reason = 0;
    std::unique_ptr<GUI_Tooltip> tooltip;
    bool newDesign = false;

private:
    SIM_CampaignState& campaign_;
};
