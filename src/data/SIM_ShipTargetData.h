#pragma once
#include <string>
#include <vector>

#include "data/SIM_TargetEmitter.h"

// One damage point of a hull: where hits land, with an optional damage-mark rectangle of the
// damage texture and its emitters.
class SIM_ShipTargetData
{
public:
    virtual ~SIM_ShipTargetData() = default;

    float x = 0.0f;
    float y = 0.0f;
    bool hasRect = false;
    bool hasName = false;
    // Rectangle in the damage texture as fractions 0 to 1.
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    // The rectangle in world units around the hull centre.
    float rectCentreX = 0.0f;
    float rectCentreY = 0.0f;
    float rectWidth = 0.0f;
    float rectHeight = 0.0f;
    std::vector<SIM_TargetEmitter> emitters;
    std::string name;
    // The row's place in the hull file (the loaded list is shuffled); -1 for a point that no
    // row gave, such as the stand-in of a hull without damage points.
    int fileIndex = -1;
};
