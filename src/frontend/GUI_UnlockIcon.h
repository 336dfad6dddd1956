#pragma once
#include "engine/CTexturedSprite.h"
#include "gui/GUI_WindowBase.h"

class GUI_UnlockWindow;
class SIM_Race;
class SIM_ShipHull;
class SIM_ShipModuleType;
class SIM_Unlockable;

// One cell of the unlock shop's grid: the item's picture, with a frame and a lock while it
// is still for sale; the frame is brown while it cannot be bought now.
class GUI_UnlockIcon : public GUI_WindowBase
{
public:
    static constexpr int kSize = 64;

    GUI_UnlockIcon(GUI_UnlockWindow& window, SIM_Unlockable* unlockable);

    bool OnClick(float x, float y) override;
    void Draw() override;
    void Update() override;

    // The picture and frame follow the player's points and the races bought.
    void RefreshFrame();

    SIM_Unlockable* unlockable = nullptr;
    SIM_ShipModuleType* moduleType = nullptr;
    SIM_ShipHull* hull = nullptr;
    SIM_Race* race = nullptr;
    CTexturedSprite frame;
    CTexturedSprite picture;
    CTexturedSprite lock;
    // A hull whose race is still locked.
    bool unavailable = false;

private:
    GUI_UnlockWindow& window_;
};
