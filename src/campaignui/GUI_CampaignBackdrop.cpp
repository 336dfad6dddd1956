#include "campaignui/GUI_CampaignBackdrop.h"

#include "engine/ScreenSize.h"
#include "engine/SpriteFunctions.h"

GUI_CampaignBackdrop& GetCampaignBackdrop()
{
    static GUI_CampaignBackdrop backdrop;
    return backdrop;
}

void GUI_CampaignBackdrop::Draw()
{
    const ScreenSizeInfo screen = ScreenSize();
    if (!ready)
    {
        sprite.SetTexture("campaign_backdrop.bmp");
        ready = true;
    }
    // The whole screen, whatever its shape: a screen taller than half its width had black
    // bands above and below.
    CoverScreen(sprite, screen.width, screen.height);
    sprite.SetColor(255, 255, 255, 255);
    if (sprite.texture != nullptr)
        sprite.Draw();
}
