#pragma once
#include <memory>
#include <string>

#include "engine/GRect.h"

class GUI_ParticleEmmiter;
class SIM_ShipTargetData;

// The marker of one emitter point of a damage target in the damage editor: a small box at
// its screen position and the particle effect that plays there.
class GUI_DamageEmmiter
{
public:
    GUI_DamageEmmiter(SIM_ShipTargetData* target, float pointX, float pointY, std::string name,
                      float screenX, float screenY, float editScale);
    ~GUI_DamageEmmiter();
    GUI_DamageEmmiter(const GUI_DamageEmmiter&) = delete;
    GUI_DamageEmmiter& operator=(const GUI_DamageEmmiter&) = delete;

    void Draw() const;
    void RenderEffect();

    GRect box;
    float x = 0.0f; // screen position
    float y = 0.0f;
    SIM_ShipTargetData* target = nullptr;
    // The emitter point it marks, to find it again in its target.
    float pointX = 0.0f;
    float pointY = 0.0f;
    std::string name;
    std::unique_ptr<GUI_ParticleEmmiter> effect;
};
