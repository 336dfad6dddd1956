#include "render/GUI_DriftMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/MathFunctions.h"

bool GUI_DriftMotion::ApplyBlast(float power, float blastX, float blastY, float ox, float oy)
{
    const float dx = ox - blastX;
    const float dy = oy - blastY;
    const float d2 = dx * dx + dy * dy;
    if (d2 > blastReach)
    {
        return false;
    }
    // Weaker with the squared distance; right at the edge of the reach a push of nothing,
    // which stops the thing.
    const float falloff = std::clamp(1.0f - d2 / blastReach, 0.0f, 1.0f);
    // Away from the blast (a thing right on it goes along the bearing of no offset, +x).
    const float a = GetAngleBetween(blastX, blastY, ox, oy) * kDegreesToRadians;
    const float speed = falloff * power * blastResponse;
    velocityX = std::sin(a) * speed;
    velocityY = -std::cos(a) * speed;
    return true;
}

bool GUI_DriftMotion::Damp(float frameStep)
{
    if (velocityX * velocityX + velocityY * velocityY < 0.004f)
    {
        return false;
    }
    const float k = 1.0f - 0.04f * frameStep;
    velocityX *= k;
    velocityY *= k;
    return true;
}
