#pragma once
#include "app/GUI_GameModeBase.h"
#include "engine/CTexturedSprite.h"
#include "gui/GUIButtonList.h"

class GUI_ButtonText;

// The online messages screen (mode 12): the menu backdrop with the inbox open on it and a
// bar with the way back to the main menu.
class GUI_OnlineMessagesScreen : public GUI_GameModeBase, public GUIButtonList
{
public:
    GUI_OnlineMessagesScreen();
    ~GUI_OnlineMessagesScreen() override;

    void Render() override;
    void OnKey(int keyCode) override;
    void Update() override;
    void LeftClick() override;
    void Activate() override;
    void Deactivate() override;
    void WheelUp() override;
    void WheelDown() override;

    bool OnClick(float, float) override { return false; }

    GUI_ButtonText& MainMenuButton() { return *mainMenuButton_; }

private:
    CTexturedSprite backdrop_;
    CTexturedSprite bottomBar_;
    GUI_ButtonText* mainMenuButton_ = nullptr;
};

GUI_OnlineMessagesScreen& GetOnlineMessagesScreen();
