#pragma once
#include <string>

#include "engine/GRect.h"

// One destruction explosion as the explosion editor holds it: its type name, position in
// file units (0 to 256, 128 at the centre), time, marker box and list row.
struct GUI_ExplosionPoint
{
    std::string name;
    float x = 0.0f;
    float y = 0.0f;
    float time = 0.0f;
    GRect marker;
    GRect row;
};
