#pragma once
#include "engine/CTexturedSprite.h"
#include "gui/GUIButtonList.h"
#include "gui/GUI_GameModeBase.h"
#include "gui/GameModeId.h"

class GUI_ButtonText;

// The race screen: the menu backdrop with the race selector open on it and a back button.
// Whoever switches here sets the return mode afterwards, since every Activate resets it to
// the main menu.
class GUI_RaceScreen : public GUI_GameModeBase, public GUIButtonList
{
public:
    GUI_RaceScreen();
    ~GUI_RaceScreen() override;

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

    int returnMode = MODE_MAINMENU;

private:
    CTexturedSprite backdrop_;
    CTexturedSprite bottomStrip_;
    GUI_ButtonText* backButton_ = nullptr;
};

GUI_RaceScreen& GetRaceScreen();
