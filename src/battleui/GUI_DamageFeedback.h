#pragma once
#include <string>

#include "battle/SIM_Ship.h"

// One floating damage text: it rises 48 px from the point where the ship was hit over half a
// second of battle time and fades in its last fifth.
struct GUI_DamageFeedback
{
    bool active = false;
    std::string text;
    SIM_Ship::Handle ship{};
    float localX = 0.0f;
    float localY = 0.0f;
    float age = 0.0f;
    bool lucky = false;
    bool shockwave = false;
    int red = 255;
    int green = 255;
    int blue = 255;
    int alpha = 255;
    // Set when a projectile met the ship's bubble: the text rises from that world point
    // instead of the ship-local one.
    bool impact = false;
    float impactX = 0.0f;
    float impactY = 0.0f;
};
