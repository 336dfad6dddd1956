#include "online/GUI_OnlineMessagesScreen.h"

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
#include "online/GUI_Inbox.h"

namespace
{
constexpr int kEscape = 1;

void BackToMainMenu(intptr_t)
{
    GetTransition().Begin();
    GetGame().SetMode(MODE_MAINMENU);
}
} // namespace

GUI_OnlineMessagesScreen::GUI_OnlineMessagesScreen()
{
    backdrop_.SetTexture("menu_backdrop.jpg");
    bottomBar_.SetTexture("box_background.jpg");
    bottomBar_.SetTextureCoords(0.0f, 0.0f, 1.0f, 0.0439453125f);
    mainMenuButton_ = MakeButton<GUI_ButtonText>(BackToMainMenu, "INTERNET_MAIN_MENU", 0);
    mainMenuButton_->SetTooltip(GetString("INTERNET_MAIN_MENU_TOOLTIP"), GUI_Tooltip::kButtonDelay);
}

GUI_OnlineMessagesScreen::~GUI_OnlineMessagesScreen() = default;

void GUI_OnlineMessagesScreen::Activate()
{
    const int W = ScreenSize().width;
    const int H = ScreenSize().height;
    PlaceElement(*this, 0, 0, W, H);
    backdrop_.width = static_cast<float>(W);
    backdrop_.height = static_cast<float>(H);
    backdrop_.SetPosition(static_cast<float>(W / 2), static_cast<float>(H / 2));
    PlaceElement(*mainMenuButton_, 32, H - 32, 232, H - 12);
    bottomBar_.width = static_cast<float>(W);
    bottomBar_.height = 45.0f;
    bottomBar_.SetPosition(GetCentreX(), static_cast<float>(H - 22));
    OpenInbox();
}

void GUI_OnlineMessagesScreen::Deactivate()
{
    CloseInbox();
}

void GUI_OnlineMessagesScreen::Render()
{
    backdrop_.Draw();
    bottomBar_.Draw();
    DrawButtons();
    DrawWindowsAndTransition();
}

void GUI_OnlineMessagesScreen::Update()
{
    GUIButtonList::Update();
    GetWindowManager().UpdateWindows();
}

void GUI_OnlineMessagesScreen::LeftClick()
{
    if (ClickButtons())
        return;
    GetWindowManager().OnLeftClick();
}

void GUI_OnlineMessagesScreen::OnKey(int keyCode)
{
    if (keyboardFocus)
        keyboardFocus->OnKey(keyCode);
    if (keyCode == kEscape)
        BackToMainMenu(0);
}

void GUI_OnlineMessagesScreen::WheelUp()
{
    ForwardWheelUpToWindows();
}

void GUI_OnlineMessagesScreen::WheelDown()
{
    ForwardWheelDownToWindows();
}

GUI_OnlineMessagesScreen& GetOnlineMessagesScreen()
{
    static GUI_OnlineMessagesScreen mode;
    return mode;
}
