/*
 * Computes the view offset of a decaying shake: Start sets strength and length, and each Update
 * derives a sine offset per axis.
 */
#include "render/GUI_CameraShake.h"

#include <algorithm>
#include <cmath>

#include "engine/MathFunctions.h"
#include "render/GUI_EffectRandom.h"

namespace
{
}

GUI_CameraShake& GetCameraShake()
{
    static GUI_CameraShake shake;
    return shake;
}

void GUI_CameraShake::Start(float strength)
{
    if (!enabled)
    {
        return;
    }
    startAmplitude = amplitude = strength * 7.0f;
    duration = strength * 500.0f;
    elapsed = 0.0f;
    period = 25.0f;
    // Separate random phases keep the two axes from swinging in step.
    phaseX = GetEffectRandom().Next() * 25.0f;
    phaseY = GetEffectRandom().Next() * 25.0f;
    active = true;
}

void GUI_CameraShake::Update(float frameTime)
{
    if (!active)
    {
        return;
    }
    elapsed += frameTime;
    float d = duration > 0.0f ? elapsed / duration : 1.0f;
    if (d >= 1.0f)
    {
        // No return here: the last pass has amplitude 0 and so sets both offsets to 0, leaving the
        // view at rest.
        active = false;
    }
    d = std::clamp(d, 0.0f, 1.0f);
    amplitude = (1.0f - d) * startAmplitude;
    // Grows from 25 to 125 ms over the shake.
    period = d * 100.0f + 25.0f;
    phaseX += frameTime;
    if (phaseX > period)
    {
        phaseX -= period;
    }
    phaseY += frameTime;
    if (phaseY > period)
    {
        phaseY -= period;
    }
    offsetX = std::sin(kTwoPi * phaseX / period) * amplitude;
    offsetY = std::sin(kTwoPi * phaseY / period) * amplitude;
}
