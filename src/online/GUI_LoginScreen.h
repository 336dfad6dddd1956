#pragma once
#include "app/GUI_GameModeBase.h"
#include "engine/CTexturedSprite.h"
#include "gui/GUIButtonList.h"

class GUI_ButtonText;
class GUI_LoginNameWindow;
class SIM_OnlineMessageManager;
class SIM_Server;

// The online menu (mode 4): the menu backdrop, the window where the player chooses an online
// name, and a bar with the way back to the main menu and the way to the messages.
class GUI_LoginScreen : public GUI_GameModeBase, public GUIButtonList
{
public:
    static constexpr int kApostropheKey = 40;

    GUI_LoginScreen();
    ~GUI_LoginScreen() override;

    void Render() override;
    void OnKey(int keyCode) override;
    void Update() override;
    void LeftClick() override;
    void Activate() override;
    void Deactivate() override;

    bool OnClick(float, float) override { return false; }

    static void OnMainMenuButton(intptr_t);
    static void OnMessagesButton(intptr_t);

    GUI_ButtonText& MainMenuButton() { return *mainMenuButton_; }
    GUI_ButtonText& MessagesButton() { return *messagesButton_; }
    GUI_LoginNameWindow* NameWindow() const { return nameWindow_; }

private:
    CTexturedSprite backdrop_;
    CTexturedSprite bottomBar_;
    GUI_ButtonText* mainMenuButton_ = nullptr;
    GUI_ButtonText* messagesButton_ = nullptr;
    GUI_LoginNameWindow* nameWindow_ = nullptr;
};

GUI_LoginScreen& GetLoginScreen();

// For a player with an online name: fetches the new messages and announces them with the
// envelope popup. Run when the main menu is built.
void CheckForNewOnlineMessages();
void CheckForNewOnlineMessages(SIM_Server& server, SIM_OnlineMessageManager& messages);
