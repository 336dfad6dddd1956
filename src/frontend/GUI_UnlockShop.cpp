#include "frontend/GUI_UnlockShop.h"

#include "app/APP_UsageMetrics.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "frontend/FrontendLayout.h"
#include "frontend/GUI_UnlockWindow.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_TextEditWindow.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_Transition.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"
#include "platform/KeyCodes.h"
#include "tutorial/GUI_Tutorial.h"

namespace
{
void OnUnlockShopBack(intptr_t)
{
    GetUnlockShop().Back();
}
} // namespace

GUI_UnlockShop::GUI_UnlockShop()
{
    GetUsageMetrics().SetFlag("shop", true);
    backdrop_.SetTexture("menu_backdrop.jpg");
    bottomStrip_.SetTexture("box_background.jpg");
    bottomStrip_.SetTextureCoords(0.0f, 0.0f, 1.0f, 0.0439453f);
    backButton_ = MakeButton<GUI_ButtonText>(OnUnlockShopBack, "UNLOCKSHOP_MAIN_MENU", 0);
    backButton_->SetTooltip(GetString("UNLOCKSHOP_MAIN_MENU_TOOLTIP"), GUI_Tooltip::kButtonDelay);
}

GUI_UnlockShop::~GUI_UnlockShop() = default;

void GUI_UnlockShop::Activate()
{
    const int W = ScreenSize().width;
    const int H = ScreenSize().height;
    PlaceElement(*this, 0, 0, W, H);
    backdrop_.width = static_cast<float>(W);
    backdrop_.height = static_cast<float>(H);
    backdrop_.SetPosition(static_cast<float>(W / 2), static_cast<float>(H / 2));
    PlaceElement(*backButton_, 32, H - 32, 232, H - 12);
    bottomStrip_.width = static_cast<float>(W);
    bottomStrip_.height = 45.0f;
    bottomStrip_.SetPosition(static_cast<float>(W / 2), static_cast<float>(H - 22));
    OpenUnlockWindow();
    GetTutorial().LaunchTutorial("UNLOCK_SHOP");
}

void GUI_UnlockShop::Deactivate()
{
    if (GUI_UnlockWindow::instance)
        GetWindowManager().DeleteWindow(GUI_UnlockWindow::instance);
}

void GUI_UnlockShop::Render()
{
    backdrop_.Draw();
    bottomStrip_.Draw();
    DrawButtons();
    DrawWindowsAndTransition();
}

void GUI_UnlockShop::Update()
{
    GUIButtonList::Update();
    GetWindowManager().UpdateWindows();
}

void GUI_UnlockShop::LeftClick()
{
    if (ClickButtons())
        return;
    GetWindowManager().OnLeftClick();
}

void GUI_UnlockShop::OnKey(int keyCode)
{
    if (keyboardFocus)
        keyboardFocus->OnKey(keyCode);
    if (keyCode == keycode::Escape)
        Back();
}

void GUI_UnlockShop::Back()
{
    GetTransition().Begin();
    Navigation().SetMode(MODE_MAINMENU);
}

void GUI_UnlockShop::WheelUp()
{
    GetWindowManager().OnWheelUp();
}

void GUI_UnlockShop::WheelDown()
{
    GetWindowManager().OnWheelDown();
}

GUI_UnlockShop& GetUnlockShop()
{
    static GUI_UnlockShop mode;
    return mode;
}
