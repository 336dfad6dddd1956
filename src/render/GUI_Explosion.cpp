#include "render/GUI_Explosion.h"

#include <cmath>
#include <numbers>
#include <string>

#include "render/GUI_EffectRandom.h"
#include "render/GUI_ExplosionConfig.h"
#include "render/GUI_ParticleEmmiterGroup.h"
#include "render/GUI_RenderObject.h"

bool CreateExplosion(GUI_ExplosionType type, GUI_RenderObject& ship, float x, float y, float dx,
                     float dy)
{
    GUI_EffectRandom& random = GetEffectRandom();
    if (type == GUI_ExplosionType::SMALL && random.Chance(0.5f))
    {
        type = GUI_ExplosionType::SMALL2;
    }
    if (type == GUI_ExplosionType::DESTRUCTION_PLACED)
    {
        const float a = random.Range(0.0f, 360.0f) * std::numbers::pi_v<float> / 180.0f;
        dx = std::sin(a);
        dy = -std::cos(a);
    }
    const std::string configName(ExplosionTypeRow(type).configName);
    if (configName.empty())
    {
        return false;
    }
    if (GUI_ParticleEmmiterGroup* group = CreateExplosionGroup(configName, x, y, dx, dy))
    {
        GUI_RenderObject::AttachToParent(*group, ship);
    }
    return true;
}
