#pragma once
#include <string>

#include "engine/CTexturedSprite.h"
#include "gui/GUI_WindowBase.h"

class GUI_ButtonText;
class GUI_TextContainer;
class SIM_Race;

// One race in the race selector: its name, logo and description and a select button, which
// is greyed out for a race still to be bought and hidden for the race already chosen.
class GUI_RaceDetails : public GUI_WindowBase
{
public:
    explicit GUI_RaceDetails(SIM_Race* race);
    ~GUI_RaceDetails() override;

    void Draw() override;
    void SetRect(float left, float top, float right, float bottom) override;

    // A race with a price is locked until its name is bought.
    static bool IsLocked(const SIM_Race& race);
    // Makes the row's race the player's race and saves it at once.
    void Select();

    SIM_Race* race = nullptr;
    GUI_ButtonText* selectButton = nullptr;
    CTexturedSprite picture;
    CTexturedSprite background;
    GUIRect inner;
    bool selectable = true;
    std::string currentCaption;
    GUI_TextContainer* description = nullptr;
};
