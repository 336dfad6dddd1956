#pragma once
#include "engine/CTexturedSprite.h"

// The full-screen picture behind the campaign's own screens (loading, deployment, captured
// ships, end of turn): 2048 x 1024 shown pixel for pixel, black above and below.
class GUI_CampaignBackdrop
{
public:
    virtual ~GUI_CampaignBackdrop() = default;
    virtual void Draw();

    CTexturedSprite sprite;
    bool ready = false;
};

GUI_CampaignBackdrop& GetCampaignBackdrop();
