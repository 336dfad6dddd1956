/*
 * Draws a leader line from a facility icon to a spot near its world's centre. The constructor
 * picks an angle and a distance once and keeps them as an offset; Draw adds that offset to the
 * world's current centre, so the line follows both windows when they move.
 */
#include "campaignui/GUI_FacilityPlacement.h"

#include <cmath>

#include "campaignui/GUI_Encounter.h"
#include "campaignui/GUI_EncounterIcon.h"
#include "engine/ErrorFunctions.h"
#include "engine/GRandom.h"
#include "engine/MathFunctions.h"

namespace
{
}

GUI_FacilityPlacement::GUI_FacilityPlacement(GUI_EncounterIcon* facilityIcon, GUI_Encounter* world)
    : encounter(world), icon(facilityIcon)
{
    VLT_ASSERT(icon != nullptr);
    VLT_ASSERT(encounter != nullptr);
    takesMouse = false;
    swallowsClicks = false;
    const float angle = GRandom::RangeB(0.0f, 360.0f);
    const float distance = GRandom::RangeB(0.0f, kMaxDistance);
    OffsetFor(angle, distance, offsetX, offsetY);
    dot.SetTexture("territory.dds");
    dot.width = 6.0f;
    dot.height = 6.0f;
    vertical.SetTexture("campaign_icons.dds");
    vertical.SetTextureCoords(0.375f, 0.75f, 0.5f, 1.0f);
    vertical.width = 2.0f;
    horizontal.SetTexture("campaign_icons.dds");
    horizontal.SetTextureCoords(0.5f, 0.75f, 0.625f, 1.0f);
    horizontal.height = 2.0f;
    for (CTexturedSprite* sprite : {&dot, &vertical, &horizontal})
        sprite->SetColor(128, 255, 255, 255);
}

void GUI_FacilityPlacement::OffsetFor(float angleDegrees, float distance, float& x, float& y)
{
    // Screen y grows downward, hence the minus: a distance of 100 gives (0, -100) at 0 degrees and
    // (100, 0) at 90.
    const float a = angleDegrees * kPi / 180.0f;
    x = distance * std::sin(a);
    y = -distance * std::cos(a);
}

void GUI_FacilityPlacement::Draw()
{
    if (icon == nullptr || encounter == nullptr)
        return;
    const float dx = encounter->GetCentreX() + offsetX;
    const float dy = encounter->GetCentreY() + offsetY;
    const float ix = icon->GetCentreX();
    const float iy = icon->GetCentreY();
    vertical.height = dy - iy;
    vertical.SetPosition(ix, (iy + dy) / 2.0f);
    vertical.Draw();
    // The spot may lie on either side of the icon: ix 300 and dx 240 give a width of 60, centred
    // on 270.
    horizontal.width = std::fabs(dx - ix);
    horizontal.SetPosition((ix + dx) / 2.0f, dy);
    horizontal.Draw();
    dot.SetPosition(dx, dy);
    dot.Draw();
}
