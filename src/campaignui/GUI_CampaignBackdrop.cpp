#include "campaignui/GUI_CampaignBackdrop.h"

#include <algorithm>

#include "engine/D3DEngine.h"
#include "engine/ScreenSize.h"
#include "platform/GfxDevice.h"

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
    sprite.width = static_cast<float>(screen.width);
    sprite.height = static_cast<float>(screen.width / 2);
    const float c = std::min(1.0f, std::max(0.0f, static_cast<float>(screen.width) / 2048.0f));
    sprite.SetTextureCoords(0.5f - c / 2.0f, 0.5f - c / 2.0f, 0.5f + c / 2.0f, 0.5f + c / 2.0f);
    sprite.SetColor(255, 255, 255, 255);
    sprite.SetPosition(static_cast<float>(screen.width) / 2.0f,
                       static_cast<float>(screen.height) / 2.0f);
    D3DEngine& engine = GetD3DEngine();
    if (sprite.width < static_cast<float>(screen.width) ||
        sprite.height < static_cast<float>(screen.height))
    {
        if (platform::GfxDevice* device = engine.Device())
        {
            const platform::GfxResult result = device->Clear(0xFF000000);
            if (result != platform::GfxResult::Ok)
                engine.LogError("ClearScreen()", result);
        }
    }
    if (sprite.texture != nullptr)
        sprite.Draw();
}
