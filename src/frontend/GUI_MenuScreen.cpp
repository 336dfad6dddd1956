/*
 * Provides the frame that menu screens build on: a backdrop, a foot bar with a back button, and
 * the drawing and input order for buttons and windows. A derived screen lays itself out through
 * LayoutMenuFrame and may override BackMode to lead elsewhere.
 */
#include "frontend/GUI_MenuScreen.h"

#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "frontend/FrontendLayout.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_TextEditWindow.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_Transition.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameNavigation.h"
#include "platform/KeyCodes.h"

// Places nothing: until the derived screen calls LayoutMenuFrame, the frame has no size.
GUI_MenuScreen::GUI_MenuScreen(const std::string& backTextKey, const std::string& backTooltipKey)
{
    backdrop_.SetTexture("menu_backdrop.jpg");
    bottomBar_.SetTexture("box_background.jpg");
    // A thin strip of the box texture.
    bottomBar_.SetTextureCoords(0.0f, 0.0f, 1.0f, 0.0439453125f);
    // Back asks the virtual BackMode only at the click, so a derived screen's answer counts
    // although the button is made in the base constructor.
    mainMenuButton_ = MakeButton<GUI_ButtonText>([this](intptr_t) { Back(); }, backTextKey, 0);
    mainMenuButton_->SetTooltip(GetString(backTooltipKey), GUI_Tooltip::kButtonDelay);
}

GUI_MenuScreen::~GUI_MenuScreen() = default;

void GUI_MenuScreen::Back()
{
    GetTransition().Begin();
    Navigation().SetMode(BackMode());
}

void GUI_MenuScreen::LayoutMenuFrame()
{
    const int W = ScreenSize().width;
    const int H = ScreenSize().height;
    // The screen's own area is set first, as GetCentreX below depends on it.
    PlaceElement(*this, 0, 0, W, H);
    backdrop_.width = static_cast<float>(W);
    backdrop_.height = static_cast<float>(H);
    backdrop_.SetPosition(static_cast<float>(W / 2), static_cast<float>(H / 2));
    PlaceElement(*mainMenuButton_, 32, H - 32, 232, H - 12);
    bottomBar_.width = static_cast<float>(W);
    bottomBar_.height = 45.0f;
    bottomBar_.SetPosition(GetCentreX(), static_cast<float>(H - 22));
}

void GUI_MenuScreen::Render()
{
    backdrop_.Draw();
    bottomBar_.Draw();
    DrawButtons();
    DrawWindowsAndTransition();
}

void GUI_MenuScreen::Update()
{
    GUIButtonList::Update();
    GetWindowManager().UpdateWindows();
}

void GUI_MenuScreen::LeftClick()
{
    if (ClickButtons())
        return;
    GetWindowManager().OnLeftClick();
}

void GUI_MenuScreen::OnKey(int keyCode)
{
    if (keyboardFocus)
        keyboardFocus->OnKey(keyCode);
    // Goes back even when a focused text field has just been given the same key.
    if (keyCode == keycode::Escape)
        Back();
}
