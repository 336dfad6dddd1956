#pragma once
#include "engine/CTexturedSprite.h"

// The full-screen picture behind the campaign's own screens (loading, deployment, captured
// ships, end of turn): the whole screen, pixel for pixel where the picture is large enough.
class GUI_CampaignBackdrop
{
public:
    virtual ~GUI_CampaignBackdrop() = default;
    virtual void Draw();

    CTexturedSprite sprite;
    bool ready = false;
};

GUI_CampaignBackdrop& GetCampaignBackdrop();
