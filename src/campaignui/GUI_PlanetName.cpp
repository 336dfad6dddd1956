#include "campaignui/GUI_PlanetName.h"

#include "campaign/SIM_CampaignEncounter.h"
#include "campaignui/GUI_Encounter.h"
#include "engine/LibTextRenderer.h"

void GUI_PlanetName::Draw()
{
    const GUI_Encounter* window = GUI_Encounter::WindowOf(world);
    if (window == nullptr)
        return;
    const float labelWidth = 200.0f;
    GetTextRenderer().DrawText(2, world->DisplayName(), window->GetCentreX() - labelWidth / 2.0f,
                               static_cast<float>(window->rect.bottom) + 2.0f, 0xFFE0E8F0u,
                               labelWidth);
}
