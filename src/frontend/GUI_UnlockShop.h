#pragma once
#include "frontend/GUI_MenuScreen.h"

// The unlock shop: the menu backdrop, the unlock window in which honour points buy races,
// hulls and module types, and a back button to the main menu.
class GUI_UnlockShop : public GUI_MenuScreen
{
public:
    GUI_UnlockShop();
    ~GUI_UnlockShop() override;

    void Activate() override;
    void Deactivate() override;
    void WheelUp() override;
    void WheelDown() override;
};

GUI_UnlockShop& GetUnlockShop();
