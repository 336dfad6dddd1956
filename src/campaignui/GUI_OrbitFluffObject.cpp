/*
 * Moves one satellite around its world and draws it with its name tag. The constructor turns
 * random numbers into a speed, a direction and an orbit; Draw then advances the angle and places
 * body, line and tag from it. Motion is counted in draws, not in elapsed time.
 */
#include "campaignui/GUI_OrbitFluffObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "campaign/SIM_CampaignEncounter.h"
#include "campaignui/GUI_Encounter.h"
#include "engine/GRandomRings.h"

GUI_OrbitFluffObject::GUI_OrbitFluffObject(float angleDegrees, GUI_Encounter* owner,
                                           GRandomRings& random, int row)
    : angle(angleDegrees), owner(owner), labelRow(row)
{
    const float r1 = random.NextB();
    const float r2 = random.NextB();
    const float r3 = random.NextB();
    // Degrees per draw: r1 of 0.5 gives 0.035, about 10,300 draws a lap. A negative speed circles
    // the other way.
    speed = 0.01f + 0.05f * r1;
    if (r2 < 0.5f)
        speed = -speed;
    // Scaled by the zoom in Draw: r3 of 0.5 gives 0.65, at zoom 10 an orbit 6.5 pixels outside
    // half the window's width.
    orbitOffset = 1.5f * r3 - 0.1f;
    const float iconSize =
        owner != nullptr && owner->world != nullptr ? owner->world->mapIconSize : 25.0f;
    sizeFactor = iconSize / 25.0f * 0.9f;
    body.SetTextureCoords(0.0f, 0.0f, 0.5f, 1.0f);
    label.SetTextureCoords(0.5f, 0.25f * static_cast<float>(row), 1.0f,
                           0.25f * static_cast<float>(row + 1));
    // Four equal coordinates stretch a single point of the texture along the whole line.
    line.SetTextureCoords(0.75f, 0.75f, 0.75f, 0.75f);
}

int GUI_OrbitFluffObject::LabelAlpha(float zoom)
{
    return static_cast<int>(std::clamp(zoom - 8.0f, 0.0f, 1.0f) * 190.0f);
}

void GUI_OrbitFluffObject::Draw(float zoom)
{
    if (owner == nullptr)
        return;
    angle += speed;
    if (angle >= 360.0f)
        angle -= 360.0f;
    if (angle < 0.0f)
        angle += 360.0f;
    const float cx = owner->GetCentreX();
    const float cy = owner->GetCentreY();
    const float radians = angle * std::numbers::pi_v<float> / 180.0f;
    const float radius = static_cast<float>(owner->width) / 2.0f + orbitOffset * zoom;
    // Angle 0 is straight up and 90 to the right, since screen y grows downwards.
    const float bodyX = cx + std::sin(radians) * radius;
    const float bodyY = cy - std::cos(radians) * radius;
    body.width = body.height = sizeFactor * zoom;
    body.angle = angle;
    body.SetColor(255, 255, 255, 255);
    body.SetPosition(bodyX, bodyY);
    body.Draw();
    label.width = 2.0f * sizeFactor * zoom;
    label.height = 0.5f * sizeFactor * zoom;
    line.width = label.width - 10.0f;
    line.height = 1.0f;
    const int alpha = LabelAlpha(zoom);
    label.SetColor(alpha, 255, 255, 255);
    line.SetColor(alpha, 255, 255, 255);
    // The tag sits on the side away from the world. With a tag 40 wide the line spans 5 to 35
    // pixels from the body's centre and the tag 40 to 80.
    if (angle < 180.0f)
    {
        line.SetPosition(bodyX + 5.0f + line.width / 2.0f, bodyY);
        label.SetPosition(bodyX + 1.5f * label.width, bodyY);
    }
    else
    {
        line.SetPosition(bodyX - 5.0f - line.width / 2.0f, bodyY);
        label.SetPosition(bodyX - 1.5f * label.width, bodyY);
    }
    line.Draw();
    label.Draw();
}
