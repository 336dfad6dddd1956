/*
 * Ages one ring by the effect clock and, while it lives, draws it at its interpolated size and
 * fading alpha. The distortion manager calls Update from its Render and drops the ring on false; a
 * ring off screen still ages but does not cause a target switch.
 */
#include "render/GUI_DistortionRipple.h"

#include <cstdint>

#include "render/GUI_DistortionManager.h"
#include "render/GUI_EffectClock.h"
#include "render/GUI_Map.h"

GUI_DistortionRipple::GUI_DistortionRipple(float startSize, float endSize, float lifetime,
                                           float strength, float x, float y)
    : x(x), y(y), startSize(startSize), endSize(endSize), lifetime(lifetime), strength(strength)
{
    sprite.SetTexture("shockwave_distort.dds");
}

bool GUI_DistortionRipple::Update()
{
    age += GetEffectClock().FrameStep();
    // A lifetime of zero or less gives t = 2, which ends the ring at once without dividing by
    // zero.
    const float t = lifetime > 0.0f ? age / lifetime : 2.0f;
    if (t > 1.0f)
    {
        return false;
    }
    const GUI_Map& map = GetBattleMap();
    sprite.width = sprite.height = (startSize + t * (endSize - startSize)) * map.zoom;
    sprite.SetPosition(map.ToScreenX(x), map.ToScreenY(y));
    if (sprite.IsOnScreen())
    {
        GetDistortionManager().SwitchToDistortionTarget();
        // Halfway through with strength 0.5 this is 0.5 * 0.5 * 255, cut to 63.
        const auto alpha = static_cast<int>((1.0f - t) * strength * 255.0f);
        sprite.SetColor(alpha, 255, 255, 255);
        sprite.Draw();
    }
    return true;
}
