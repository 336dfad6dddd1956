#include "campaignui/GUI_Territory.h"

#include <algorithm>

#include "campaign/SIM_CampaignEncounter.h"
#include "campaignui/GUI_CampaignMap.h"
#include "campaignui/GUI_Encounter.h"

GUI_Territory::GUI_Territory(GUI_Encounter* encounter) : owner(encounter)
{
    glow.SetTexture("territory.dds");
    radius = owner != nullptr && owner->world != nullptr ? owner->world->mapIconSize * 1.25f : 0.0f;
}

GUI_Territory::~GUI_Territory() = default;

void GUI_Territory::RefreshColour()
{
    const bool player =
        owner != nullptr && owner->world != nullptr && owner->world->territory == TERRITORY_PLAYER;
    if (player)
    {
        activeColour = {95, 255, 95, 33};
        inactiveColour = {95, 255, 95, 7};
    }
    else
    {
        activeColour = {255, 95, 95, 33};
        inactiveColour = {255, 95, 95, 7};
    }
}

void GUI_Territory::RefreshAll()
{
    for (GUI_Territory* territory : LiveObjects<GUI_Territory>())
        territory->RefreshColour();
}

int GUI_Territory::AlphaAtZoom(float zoom)
{
    const float f = std::clamp((zoom - 4.0f) * 0.125f, 0.0f, 1.0f);
    return 33 - static_cast<int>(33.0f * f);
}

void GUI_Territory::Draw()
{
    const GUI_CampaignMap* map = GUI_CampaignMap::Live();
    const float z = map != nullptr ? map->zoom : 1.0f;
    const float side = 2.0f * radius * z;
    SetSize(side, side);
    glow.width = side;
    glow.height = side;
    const int a = AlphaAtZoom(z);
    if (a <= 0 || owner == nullptr)
        return;
    glow.SetPosition(owner->GetCentreX(), owner->GetCentreY());
    if (!glow.IsOnScreen())
        return;
    if (owner->active)
        glow.SetColor(a, activeColour.red, activeColour.green, activeColour.blue);
    else
        glow.SetColor(a / 2, inactiveColour.red, inactiveColour.green, inactiveColour.blue);
    // The glow is a disc: the corners of its quad are left out.
    const platform::GfxTexture* picture = glow.texture != nullptr ? glow.texture->texture : nullptr;
    if (picture != nullptr && picture->Width() > 0)
        glow.DrawInRing(owner->GetCentreX(), owner->GetCentreY(), 0.0f, side / 2.0f * kGlowRadius,
                        side / static_cast<float>(picture->Width()));
    else
        glow.Draw();
}

void GUI_Territory::DrawAll()
{
    for (GUI_Territory* territory : LiveObjects<GUI_Territory>())
        territory->Draw();
}
