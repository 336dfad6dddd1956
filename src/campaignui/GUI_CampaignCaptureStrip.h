#pragma once
#include <string>

#include "campaign/SIM_CampaignRef.h"
#include "engine/CTexturedSprite.h"
#include "gui/GUI_WindowBase.h"

class SIM_CampaignShip;

// One captured ship in the captured-ships dialog: hull picture, name, design and integrity.
class GUI_CampaignCaptureStrip : public GUI_WindowBase
{
public:
    static constexpr int kHeight = 50;
    static constexpr float kPictureSize = 40.0f;

    explicit GUI_CampaignCaptureStrip(SIM_CampaignShip* ship);

    // "<label>: 46%" for an integrity of 0.456.
    static std::string IntegrityText(float integrity);

    void SetRect(float left, float top, float right, float bottom) override;
    void Draw() override;

    // Null once the ship is gone.
    SIM_CampaignShipRef ship;
    CTexturedSprite picture;
    std::string integrityText;
};
