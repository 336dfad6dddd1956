/*
 * Turns an explosion request into ship extras and a particle group hung on the parent. The type
 * may be swapped and the direction replaced first, because both later steps work from the results.
 */
#include "render/GUI_Explosion.h"

#include <cmath>
#include <numbers>
#include <string>

#include "render/GUI_EffectRandom.h"
#include "render/GUI_ExplosionConfig.h"
#include "render/GUI_ParticleEmmiterGroup.h"
#include "render/GUI_RenderObject.h"
#include "render/GUI_ShipWreckage.h"

bool CreateExplosion(GUI_ExplosionType type, GUI_RenderObject& parent, const SIM_Ship* ship,
                     float x, float y, float dx, float dy)
{
    GUI_EffectRandom& random = GetEffectRandom();
    if (type == GUI_ExplosionType::SMALL && random.Chance(0.5f))
    {
        type = GUI_ExplosionType::SMALL2;
    }
    if (type == GUI_ExplosionType::DESTRUCTION_PLACED)
    {
        // The debris and the emitter group fly off the same way.
        const float a = random.Range(0.0f, 360.0f) * std::numbers::pi_v<float> / 180.0f;
        // Angle 0 gives (0, -1) and 90 degrees gives (1, 0); the caller's direction is
        // overwritten.
        dx = std::sin(a);
        dy = -std::cos(a);
    }
    const bool extras =
        ship != nullptr && GUI_ShipWreckage::AddExplosionExtras(type, *ship, x, y, dx, dy);
    const std::string configName(ExplosionTypeRow(type).configName);
    // A type without a config name has no emitter group, so the extras alone decide the answer.
    if (configName.empty())
    {
        return extras;
    }
    if (GUI_ParticleEmmiterGroup* group = CreateExplosionGroup(configName, x, y, dx, dy))
    {
        GUI_RenderObject::AttachToParent(*group, parent);
    }
    return true;
}
