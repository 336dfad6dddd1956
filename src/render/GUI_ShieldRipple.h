#pragma once

#include "engine/CTexturedSprite.h"

class SIM_Ship;

// The heat-haze ring of a shot that got through a shield: owned by the shield, lent to the
// distortion manager while it plays. It fades in over its first quarter and out over the
// rest, around the ship's current position.
struct GUI_ShieldRipple
{
    bool active = false;
    const SIM_Ship* ship = nullptr;
    CTexturedSprite sprite;
    float elapsed = 0.0f;    // ms of battle time
    float duration = 400.0f; // ms
    float size = 0.0f;       // world units: the shield's radius
};
