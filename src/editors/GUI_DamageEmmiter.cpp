/*
 * Marks one emitter point on the edit area with a 4-pixel box and, when its config exists, a
 * particle effect. Both places are worked out once in the constructor, so a marker for another
 * place has to be built anew.
 */
#include "editors/GUI_DamageEmmiter.h"

#include "editors/GUI_EditorBase.h"
#include "engine/D3DEngine.h"
#include "render/GUI_ParticleEmmiter.h"

GUI_DamageEmmiter::GUI_DamageEmmiter(SIM_ShipTargetData* owner, float px, float py,
                                     std::string configName, float screenX, float screenY,
                                     float editScale)
    : x(screenX), y(screenY), target(owner), pointX(px), pointY(py), name(std::move(configName))
{
    const int ix = static_cast<int>(x);
    const int iy = static_cast<int>(y);
    box = GRect{ix - 2, iy - 2, ix + 2, iy + 2};
    // The battle camera's zoom is the edit scale, which brings the effect back to the
    // marker's screen position.
    if (editScale > 0.0f && hulledit::HasParticleConfig(name))
        effect = CreateParticleEmmiter(name, x / editScale, y / editScale, 0.0f, 0.0f);
}

// Defined here, where GUI_ParticleEmmiter is complete: the header only declares it, and unique_ptr
// needs the full type to delete it.
GUI_DamageEmmiter::~GUI_DamageEmmiter() = default;

void GUI_DamageEmmiter::Draw() const
{
    GetD3DEngine().DrawRect(0xFFFFFFFFu, box);
}

void GUI_DamageEmmiter::RenderEffect()
{
    // The effect stays null when the config is unknown or the edit scale is not above zero.
    if (effect)
        effect->Render();
}
