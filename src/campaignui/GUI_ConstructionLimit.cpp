/*
 * Shows a facility's remaining construction capacity against its limit, as text over a fill bar
 * with a tooltip. Refresh reads the shipyard figures and caches the text and the fraction; Draw
 * only uses those cached values, so a change in capacity appears after the next Refresh.
 */
#include "campaignui/GUI_ConstructionLimit.h"

#include <algorithm>

#include "campaign/SIM_CampaignFacility.h"
#include "campaign/SIM_CampaignShipyard.h"
#include "engine/ErrorFunctions.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "gui/BoxDrawing.h"
#include "gui/CInput.h"

GUI_ConstructionLimit::GUI_ConstructionLimit(SIM_CampaignFacility* shown) : facility(shown)
{
    VLT_ASSERT(facility != nullptr);
    // Refresh builds the text from the caption, so the caption is loaded first.
    caption = GetString("CAMPAIGN_CONSTRUCTION_CAPACITY");
    tooltip = std::make_unique<GUI_Tooltip>(GetString("CAMPAIGN_CONSTRUCTLIMIT_TOOLTIP"), 0);
    fill.SetTexture("strip_fill.jpg");
    Refresh();
}

GUI_ConstructionLimit::~GUI_ConstructionLimit() = default;

void GUI_ConstructionLimit::Refresh()
{
    VLT_ASSERT(facility != nullptr);
    if (facility == nullptr)
        return;
    const float limit = SIM_CampaignShipyard::ConstructionLimit(*facility);
    const float remaining = SIM_CampaignShipyard::RemainingCapacity(*facility);
    fillFraction = SIM_CampaignShipyard::FillFraction(*facility);
    // The casts drop fractions: a remaining capacity of 1234.9 is shown as 1234.
    text = FormatText("%s %s / %s", caption.c_str(),
                      FormatThousands(static_cast<int>(remaining)).c_str(),
                      FormatThousands(static_cast<int>(limit)).c_str());
}

float GUI_ConstructionLimit::FillWidth(float barWidth, float fraction)
{
    // The 6 is a 3-pixel margin at each end. A bar of 190 at half fill gives 95 - 6 = 89; at 0.03
    // it gives 5.7 - 6, which is held at 0.
    return std::max(0.0f, barWidth * fraction - 6.0f);
}

void GUI_ConstructionLimit::Update()
{
    CInput& input = GetInput();
    // The tooltip's delay is checked only while the mouse is over the bar and not already taken.
    if (!input.mouseTaken && IsInside(input.MouseX(), input.MouseY()))
        tooltip->CheckDelay();
    GUI_WindowBase::Update();
}

void GUI_ConstructionLimit::Draw()
{
    DrawClientPanel(rect, 8.0f);
    // Worked out from rect on each draw, so the bar follows the window when it moves or is
    // resized.
    bar = {rect.left + 5, rect.top + 2, rect.right - 5, rect.bottom - 5};
    DrawBoxTextured("fillbar.dds", 8, 1.0f, bar.left, bar.top, bar.right, bar.bottom);
    const float w = FillWidth(static_cast<float>(bar.right - bar.left), fillFraction);
    // An empty or negative strip is not drawn at all.
    if (w > 0.0f)
    {
        fill.width = w;
        fill.height = static_cast<float>(bar.bottom - bar.top - 6);
        // The position is the strip's centre, so half the width is added to keep its left edge 3
        // pixels inside the bar at any fill.
        fill.SetPosition(static_cast<float>(bar.left) + 3.0f + w / 2.0f,
                         static_cast<float>((bar.top + bar.bottom) / 2));
        fill.Draw();
    }
    LibTextRenderer& renderer = GetTextRenderer();
    renderer.SetFont("zekton16.dds", 16.0f);
    renderer.DrawText(LibTextRenderer::AlignCentre, text, static_cast<float>(rect.left),
                      static_cast<float>(rect.top + 2), 0xFFFFFFFFu,
                      static_cast<float>(rect.right - rect.left));
    renderer.Flush();
    tooltip->Draw();
}
