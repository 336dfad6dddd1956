#pragma once
#include "engine/CTexturedSprite.h"
#include "gui/GUIButtonList.h"
#include "gui/GUI_GameModeBase.h"

class GUI_ButtonText;

// The unlock shop: the menu backdrop, the unlock window in which honour points buy races,
// hulls and module types, and a back button to the main menu.
class GUI_UnlockShop : public GUI_GameModeBase, public GUIButtonList
{
public:
    GUI_UnlockShop();
    ~GUI_UnlockShop() override;

    void Render() override;
    void OnKey(int keyCode) override;
    void Update() override;
    void LeftClick() override;
    void Activate() override;
    void Deactivate() override;
    void WheelUp() override;
    void WheelDown() override;

    bool OnClick(float, float) override { return false; }

    void Back();
    GUI_ButtonText& BackButton() { return *backButton_; }

private:
    CTexturedSprite backdrop_;
    CTexturedSprite bottomStrip_;
    GUI_ButtonText* backButton_ = nullptr;
};

GUI_UnlockShop& GetUnlockShop();
