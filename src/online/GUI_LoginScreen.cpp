#include "online/GUI_LoginScreen.h"

#include "engine/GDebugLog.h"
#include "engine/SIM_Internet.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "frontend/FrontendLayout.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_TextEditWindow.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_Transition.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"
#include "online/GUI_LoginNameWindow.h"
#include "online/GUI_OnlineMessagePopup.h"
#include "online/SIM_OnlineMessageManager.h"
#include "online/SIM_Server.h"
#include "platform/Desktop.h"
#include "platform/KeyCodes.h"
#include "platform/Window.h"
#include "tutorial/GUI_Tutorial.h"

GUI_LoginScreen::GUI_LoginScreen()
    : GUI_MenuScreen("INTERNET_MAIN_MENU", "INTERNET_MAIN_MENU_TOOLTIP")
{
    messagesButton_ = MakeButton<GUI_ButtonText>(OnMessagesButton, "ONLINE_MESSAGES", 0);
    messagesButton_->SetTooltip(GetString("ONLINE_MESSAGES_TOOLTIP"), GUI_Tooltip::kButtonDelay);
    challengesButton_ = MakeButton<GUI_ButtonText>(OnChallengesButton, "ONLINE_CHALLENGES", 0);
    challengesButton_->SetTooltip(GetString("ONLINE_CHALLENGES_TOOLTIP"),
                                  GUI_Tooltip::kButtonDelay);
    challengesButton_->enabled = false;
}

GUI_LoginScreen::~GUI_LoginScreen() = default;

void GUI_LoginScreen::OnMessagesButton(intptr_t)
{
    GetTransition().Begin();
    Navigation().SetMode(MODE_ONLINEMESSAGES);
}

void GUI_LoginScreen::OnChallengesButton(intptr_t)
{
    GetTransition().Begin();
    Navigation().SetMode(MODE_CHALLENGELIST);
}

void GUI_LoginScreen::Update()
{
    // The status line says challenges are open once the name is registered: so is the way.
    GUI_WindowManager* windows = GUI_WindowManager::Instance();
    challengesButton_->enabled = nameWindow_ != nullptr && windows != nullptr &&
                                 windows->Owns(nameWindow_) && nameWindow_->accepted == 1;
    GUI_MenuScreen::Update();
}

void GUI_LoginScreen::Activate()
{
    LayoutMenuFrame();
    const int W = ScreenSize().width;
    const int H = ScreenSize().height;
    GUI_WindowManager& windows = GetWindowManager();
    if (nameWindow_ && windows.Owns(nameWindow_))
        windows.DeleteWindow(nameWindow_);
    nameWindow_ = windows.Open<GUI_LoginNameWindow>(GetServer());
    PlaceElement(*messagesButton_, W - 232, H - 32, W - 32, H - 12);
    PlaceElement(*challengesButton_, W / 2 - 100, H - 32, W / 2 + 100, H - 12);
    challengesButton_->enabled = nameWindow_->accepted == 1;
    // Raised here rather than when the screen is first made, which happens before the game
    // has switched to it: a step belongs to the screen it is shown on.
    GetTutorial().LaunchTutorial("ONLINE");
}

void GUI_LoginScreen::Deactivate()
{
    GUI_WindowManager* windows = GUI_WindowManager::Instance();
    if (nameWindow_ && windows && windows->Owns(nameWindow_))
        windows->DeleteWindow(nameWindow_);
    nameWindow_ = nullptr;
}

void GUI_LoginScreen::OnKey(int keyCode)
{
    // A name never holds an apostrophe.
    if (keyCode == kApostropheKey)
        return;
    GUI_MenuScreen::OnKey(keyCode);
}

GUI_LoginScreen& GetLoginScreen()
{
    static GUI_LoginScreen mode;
    return mode;
}

void CheckForNewOnlineMessages(SIM_Server& server, SIM_OnlineMessageManager& messages)
{
    if (server.ReadUserName().empty())
        return;
    // A player who closed the game while the update check waited is not kept for this one
    // too; the inbox asks again next time.
    if (platform::QuitPending() || platform::TerminationRequested())
    {
        GetDebugLog().WriteLine("New messages not asked for: the game is closing");
        return;
    }
    // The main menu waits on this answer as it is built: a server that stalls or trickles
    // costs a moment, and the inbox asks again.
    SIM_Internet::TimeLimit startup(SIM_Internet::kStartupRequestMilliseconds);
    const int count = messages.FetchNewMessages();
    if (count > 0)
        ShowOnlineMessagePopup(count);
}

void CheckForNewOnlineMessages()
{
    CheckForNewOnlineMessages(GetServer(), GetOnlineMessageManager());
}
