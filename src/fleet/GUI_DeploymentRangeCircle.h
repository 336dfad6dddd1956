#pragma once
#include "engine/CTexturedSprite.h"

class SIM_DeployedShip;
struct SIM_DesignSlot;

// The reach of one weapon of a selected deployed ship, drawn as a faint circle around it and
// brightened while its module is hovered in the ship details.
class GUI_DeploymentRangeCircle
{
public:
    virtual ~GUI_DeploymentRangeCircle() = default;
    virtual void Draw();

    float screenX = 0.0f;
    float screenY = 0.0f;
    float radius = 0.0f;
    CTexturedSprite sprite;
    const SIM_DesignSlot* slot = nullptr;
    SIM_DeployedShip* ship = nullptr;
};
