#pragma once
#include "engine/CTexturedSprite.h"
#include "gui/GUI_WindowBase.h"

class GUI_Encounter;
class GUI_EncounterIcon;

// The leader line from one facility icon down to the facility's spot on its planet: a
// vertical, then a horizontal stroke, and a dot. The spot is drawn at random once.
class GUI_FacilityPlacement : public GUI_WindowBase
{
public:
    static constexpr float kMaxDistance = 226.0f;

    GUI_FacilityPlacement(GUI_EncounterIcon* icon, GUI_Encounter* world);

    void Draw() override;
    // The spot's offset from the world's centre for an angle (degrees clockwise from up)
    // and a distance in pixels.
    static void OffsetFor(float angleDegrees, float distance, float& x, float& y);

    GUI_Encounter* encounter = nullptr;
    GUI_EncounterIcon* icon = nullptr;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    CTexturedSprite dot;
    CTexturedSprite vertical;
    CTexturedSprite horizontal;
};
