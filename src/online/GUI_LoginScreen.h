#pragma once
#include "frontend/GUI_MenuScreen.h"

class GUI_ButtonText;
class GUI_LoginNameWindow;
class SIM_OnlineMessageManager;
class SIM_Server;

// The online menu (mode 4): the menu backdrop, the window where the player chooses an online
// name, and a bar with the way back to the main menu, the way to the challenges (open once a
// name is registered) and the way to the messages.
class GUI_LoginScreen : public GUI_MenuScreen
{
public:
    static constexpr int kApostropheKey = 40;

    GUI_LoginScreen();
    ~GUI_LoginScreen() override;

    void OnKey(int keyCode) override;
    void Update() override;
    void Activate() override;
    void Deactivate() override;

    static void OnMessagesButton(intptr_t);
    static void OnChallengesButton(intptr_t);

    GUI_ButtonText& MessagesButton() { return *messagesButton_; }
    GUI_ButtonText& ChallengesButton() { return *challengesButton_; }
    GUI_LoginNameWindow* NameWindow() const { return nameWindow_; }

private:
    GUI_ButtonText* messagesButton_ = nullptr;
    GUI_ButtonText* challengesButton_ = nullptr;
    GUI_LoginNameWindow* nameWindow_ = nullptr;
};

GUI_LoginScreen& GetLoginScreen();

// For a player with an online name: fetches the new messages and announces them with the
// envelope popup. Run when the main menu is built.
void CheckForNewOnlineMessages();
void CheckForNewOnlineMessages(SIM_Server& server, SIM_OnlineMessageManager& messages);
