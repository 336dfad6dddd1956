#include "online/GUI_LoginScreen.h"

#include "app/GUI_Tutorial.h"
#include "app/Game.h"
#include "app/GameModeId.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "frontend/FrontendLayout.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_TextEditWindow.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_Transition.h"
#include "gui/GUI_WindowManager.h"
#include "online/GUI_LoginNameWindow.h"
#include "online/GUI_OnlineMessagePopup.h"
#include "online/SIM_OnlineMessageManager.h"
#include "online/SIM_Server.h"

namespace
{
constexpr int kEscape = 1;

void SwitchWithTransition(int mode)
{
    GetTransition().Begin();
    GetGame().SetMode(mode);
}
} // namespace

GUI_LoginScreen::GUI_LoginScreen()
{
    backdrop_.SetTexture("menu_backdrop.jpg");
    bottomBar_.SetTexture("box_background.jpg");
    bottomBar_.SetTextureCoords(0.0f, 0.0f, 1.0f, 0.0439453125f);
    mainMenuButton_ = MakeButton<GUI_ButtonText>(OnMainMenuButton, "INTERNET_MAIN_MENU", 0);
    mainMenuButton_->SetTooltip(GetString("INTERNET_MAIN_MENU_TOOLTIP"), GUI_Tooltip::kButtonDelay);
    messagesButton_ = MakeButton<GUI_ButtonText>(OnMessagesButton, "ONLINE_MESSAGES", 0);
    messagesButton_->SetTooltip(GetString("ONLINE_MESSAGES_TOOLTIP"), GUI_Tooltip::kButtonDelay);
    GetTutorial().LaunchTutorial("ONLINE");
}

GUI_LoginScreen::~GUI_LoginScreen() = default;

void GUI_LoginScreen::OnMainMenuButton(intptr_t)
{
    SwitchWithTransition(MODE_MAINMENU);
}

void GUI_LoginScreen::OnMessagesButton(intptr_t)
{
    SwitchWithTransition(MODE_ONLINEMESSAGES);
}

void GUI_LoginScreen::Activate()
{
    const int W = ScreenSize().width;
    const int H = ScreenSize().height;
    PlaceElement(*this, 0, 0, W, H);
    backdrop_.width = static_cast<float>(W);
    backdrop_.height = static_cast<float>(H);
    backdrop_.SetPosition(static_cast<float>(W / 2), static_cast<float>(H / 2));
    GUI_WindowManager& windows = GetWindowManager();
    if (nameWindow_ && windows.Owns(nameWindow_))
        windows.DeleteWindow(nameWindow_);
    nameWindow_ = windows.Open<GUI_LoginNameWindow>(GetServer());
    PlaceElement(*mainMenuButton_, 32, H - 32, 232, H - 12);
    PlaceElement(*messagesButton_, W - 232, H - 32, W - 32, H - 12);
    bottomBar_.width = static_cast<float>(W);
    bottomBar_.height = 45.0f;
    bottomBar_.SetPosition(GetCentreX(), static_cast<float>(H - 22));
}

void GUI_LoginScreen::Deactivate()
{
    GUI_WindowManager* windows = GUI_WindowManager::Instance();
    if (nameWindow_ && windows && windows->Owns(nameWindow_))
        windows->DeleteWindow(nameWindow_);
    nameWindow_ = nullptr;
}

void GUI_LoginScreen::Render()
{
    backdrop_.Draw();
    bottomBar_.Draw();
    DrawButtons();
    DrawWindowsAndTransition();
}

void GUI_LoginScreen::Update()
{
    GUIButtonList::Update();
    GetWindowManager().UpdateWindows();
}

void GUI_LoginScreen::LeftClick()
{
    if (ClickButtons())
        return;
    GetWindowManager().OnLeftClick();
}

void GUI_LoginScreen::OnKey(int keyCode)
{
    // A name never holds an apostrophe.
    if (keyCode == kApostropheKey)
        return;
    if (keyboardFocus)
        keyboardFocus->OnKey(keyCode);
    if (keyCode == kEscape)
        SwitchWithTransition(MODE_MAINMENU);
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
    const int count = messages.FetchNewMessages();
    if (count > 0)
        ShowOnlineMessagePopup(count);
}

void CheckForNewOnlineMessages()
{
    CheckForNewOnlineMessages(GetServer(), GetOnlineMessageManager());
}
