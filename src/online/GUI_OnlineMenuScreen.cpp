/*
 * Builds and draws the frame the online menu screens share and routes their input. The constructor
 * loads the textures and makes the button but places nothing, so LayoutMenuFrame has to run before
 * the first Render. Each frame is then painted from back to front: backdrop, bar, buttons, and
 * last the windows with the transition.
 */
#include "online/GUI_OnlineMenuScreen.h"

#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "frontend/FrontendLayout.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_Transition.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"

GUI_OnlineMenuScreen::GUI_OnlineMenuScreen()
{
    backdrop_.SetTexture("menu_backdrop.jpg");
    bottomBar_.SetTexture("box_background.jpg");
    // A thin strip of the box texture.
    bottomBar_.SetTextureCoords(0.0f, 0.0f, 1.0f, 0.0439453125f);
    mainMenuButton_ = MakeButton<GUI_ButtonText>(BackToMainMenu, "INTERNET_MAIN_MENU", 0);
    mainMenuButton_->SetTooltip(GetString("INTERNET_MAIN_MENU_TOOLTIP"), GUI_Tooltip::kButtonDelay);
}

GUI_OnlineMenuScreen::~GUI_OnlineMenuScreen() = default;

void GUI_OnlineMenuScreen::BackToMainMenu(intptr_t)
{
    GetTransition().Begin();
    Navigation().SetMode(MODE_MAINMENU);
}

void GUI_OnlineMenuScreen::LayoutMenuFrame()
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
    // With a height of 768 the bar's centre is at y 746, so its 45 units run from 723.5 to 768.5
    // and leave no gap at the foot.
    bottomBar_.SetPosition(GetCentreX(), static_cast<float>(H - 22));
}

void GUI_OnlineMenuScreen::Render()
{
    backdrop_.Draw();
    bottomBar_.Draw();
    DrawButtons();
    DrawWindowsAndTransition();
}

void GUI_OnlineMenuScreen::Update()
{
    GUIButtonList::Update();
    GetWindowManager().UpdateWindows();
}

void GUI_OnlineMenuScreen::LeftClick()
{
    // A click taken by a button stops here; otherwise one press could act on a window as well.
    if (ClickButtons())
        return;
    GetWindowManager().OnLeftClick();
}
