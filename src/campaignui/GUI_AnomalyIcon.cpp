/*
 * Draws an anomaly's icon on the star map and shows its description as a tooltip. The constructor
 * fixes the picture's cell once; each Draw then takes size, position and opacity afresh from the
 * window and the live map's zoom, while Update advances the tooltip only with the mouse inside.
 */
#include "campaignui/GUI_AnomalyIcon.h"

#include <algorithm>

#include "campaignui/GUI_CampaignMap.h"
#include "data/SIM_Anomaly.h"
#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "gui/CInput.h"
#include "gui/GUI_Tooltip.h"

GUI_AnomalyIcon::GUI_AnomalyIcon(SIM_Anomaly* forAnomaly, GUI_Encounter* forOwner)
    : anomaly(forAnomaly), owner(forOwner)
{
    VLT_ASSERT(anomaly != nullptr);
    VLT_ASSERT(owner != nullptr);
    swallowsClicks = false;
    tooltip = std::make_unique<GUI_Tooltip>(anomaly != nullptr ? anomaly->GetDescription() : "",
                                            kTooltipDelay);
    picture.SetTexture(kTexture);
    BaseSprite::SetFrame(CellFor(anomaly), picture, 16);
    // The anomaly cells live in the lower left quarter of the sheet, a 4 x 4 grid of their own.
    for (GVertex& v : picture.vertices)
    {
        // Squeezes the full-sheet coordinates into the left quarter of the width and the lower
        // half of the height: (0.75, 0.75) becomes (0.1875, 0.875).
        v.u *= 0.25f;
        v.v = 0.5f + v.v * 0.5f;
    }
}

GUI_AnomalyIcon::~GUI_AnomalyIcon() = default;

// Null and unlisted types share cell 15.
int GUI_AnomalyIcon::CellFor(const SIM_Anomaly* forAnomaly)
{
    if (forAnomaly == nullptr)
        return 15;
    if (forAnomaly->type == "FIGHTERS_INOPERABLE")
        return 14;
    if (forAnomaly->type == "CRUISERS_INOPERABLE")
        return 13;
    return 15;
}

// Opaque up to zoom 5, then fading linearly to nothing at 15. The 0.25 is a cap, not a factor:
// zoom 10 gives 127 emphasised and 63 otherwise.
int GUI_AnomalyIcon::AlphaFor(float zoom, bool emphasised)
{
    float a = zoom <= 5.0f ? 1.0f : std::clamp(1.0f - (zoom - 5.0f) / 10.0f, 0.0f, 1.0f);
    if (!emphasised)
        a = std::min(a, 0.25f);
    return static_cast<int>(255.0f * a);
}

void GUI_AnomalyIcon::Place(float zoom)
{
    picture.width = static_cast<float>(width);
    picture.height = static_cast<float>(height);
    picture.SetPosition(GetCentreX(), GetCentreY());
    picture.SetColor(AlphaFor(zoom, active), 255, 255, 255);
}

void GUI_AnomalyIcon::Draw()
{
    const GUI_CampaignMap* map = GUI_CampaignMap::Live();
    Place(map != nullptr ? map->zoom : 1.0f);
    if (picture.IsOnScreen())
    {
        GetD3DEngine().SetNormalBlending();
        picture.Draw();
    }
    tooltip->Draw();
}

void GUI_AnomalyIcon::Update()
{
    GUI_WindowBase::Update();
    CInput& input = GetInput();
    if (IsInside(input.MouseX(), input.MouseY()))
        tooltip->CheckDelay();
}
