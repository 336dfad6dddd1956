#include "render/GUI_DriftMotion.h"

#include <cmath>

bool GUI_DriftMotion::ApplyBlast(float power, float blastX, float blastY, float ox, float oy)
{
    const float dx = ox - blastX;
    const float dy = oy - blastY;
    const float d2 = dx * dx + dy * dy;
    if (d2 >= blastReach || power <= 0.0f)
    {
        return false;
    }
    const float d = std::sqrt(d2);
    const float falloff = 1.0f - d / std::sqrt(blastReach);
    float nx = 0.0f;
    float ny = -1.0f;
    if (d > 0.0001f)
    {
        nx = dx / d;
        ny = dy / d;
    }
    const float speed = power * blastResponse * falloff;
    velocityX = nx * speed;
    velocityY = ny * speed;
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
