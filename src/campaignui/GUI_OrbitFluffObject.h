#pragma once
#include "engine/BaseSprite.h"

class GUI_Encounter;
class GRandomRings;

// One satellite circling a world, with a name tag on a short line beside it.
class GUI_OrbitFluffObject
{
public:
    // random gives the speed, direction and orbit; labelRow (0 to 2) the tag's row.
    GUI_OrbitFluffObject(float angleDegrees, GUI_Encounter* owner, GRandomRings& random,
                         int labelRow);
    virtual ~GUI_OrbitFluffObject() = default;
    virtual void Draw(float zoom);

    // The tag's alpha at that zoom: fades in between zoom 8 and 9.
    static int LabelAlpha(float zoom);

    float angle = 0.0f;
    float orbitOffset = 0.0f;
    float speed = 0.0f;
    BaseSprite body;
    BaseSprite label;
    BaseSprite line;
    GUI_Encounter* owner = nullptr;
    float sizeFactor = 1.0f;
    int labelRow = 0;
};
