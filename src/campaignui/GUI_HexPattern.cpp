#include "campaignui/GUI_HexPattern.h"

#include <algorithm>

#include "campaign/SIM_Campaign.h"
#include "campaignui/GUI_CampaignMap.h"
#include "engine/D3DEngine.h"
#include "platform/GfxDevice.h"

GUI_HexPattern::GUI_HexPattern()
{
    takesMouse = false;
    swallowsClicks = false;
    frontOnClick = false;
    sprite.SetTexture("hexpattern.dds");
    sprite.SetColor(kAlpha, 190, 190, 255);
}

bool GUI_HexPattern::Shown(float zoom)
{
    const float f = std::clamp((zoom - 4.0f) * 0.125f, 0.0f, 1.0f);
    return kAlpha - static_cast<int>(kAlpha * f) > 0;
}

void GUI_HexPattern::Draw()
{
    const GUI_CampaignMap* map = GUI_CampaignMap::Live();
    if (map == nullptr || map->campaign == nullptr || !Shown(map->zoom))
        return;
    const float mapWidth = map->campaign->mapSizeX;
    const float mapHeight = map->campaign->mapSizeY;
    sprite.width = map->zoom * mapWidth;
    sprite.height = map->zoom * mapHeight;
    sprite.SetTextureCoords(0.0f, 0.0f, mapWidth / kRepeat, mapHeight / kRepeat);
    sprite.SetColor(kAlpha, 190, 190, 255);
    sprite.SetPosition(GUI_CampaignMap::MapToScreenX(mapWidth / 2.0f),
                       GUI_CampaignMap::MapToScreenY(mapHeight / 2.0f));
    platform::GfxDevice* device = GetD3DEngine().Device();
    if (device != nullptr)
        device->SetSamplerAddress(0, platform::TextureAddress::Wrap,
                                  platform::TextureAddress::Wrap);
    sprite.Draw();
    if (device != nullptr)
        device->SetSamplerAddress(0, platform::TextureAddress::Clamp,
                                  platform::TextureAddress::Clamp);
}
