#include "frontend/GUI_RaceScreen.h"

#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "frontend/FrontendLayout.h"
#include "frontend/GUI_RaceSelector.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_TextEditWindow.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_Transition.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameNavigation.h"
#include "platform/KeyCodes.h"

namespace
{
void OnRaceScreenBack(intptr_t)
{
    GetRaceScreen().Back();
}
} // namespace

GUI_RaceScreen::GUI_RaceScreen()
{
    backdrop_.SetTexture("menu_backdrop.jpg");
    bottomStrip_.SetTexture("box_background.jpg");
    bottomStrip_.SetTextureCoords(0.0f, 0.0f, 1.0f, 0.0439453f);
    backButton_ = MakeButton<GUI_ButtonText>(OnRaceScreenBack, "UNLOCKSHOP_MAIN_MENU", 0);
    backButton_->SetTooltip(GetString("UNLOCKSHOP_MAIN_MENU_TOOLTIP"), GUI_Tooltip::kButtonDelay);
}

GUI_RaceScreen::~GUI_RaceScreen() = default;

void GUI_RaceScreen::Activate()
{
    returnMode = MODE_MAINMENU;
    const int W = ScreenSize().width;
    const int H = ScreenSize().height;
    PlaceElement(*this, 0, 0, W, H);
    backdrop_.width = static_cast<float>(W);
    backdrop_.height = static_cast<float>(H);
    backdrop_.SetPosition(static_cast<float>(W / 2), static_cast<float>(H / 2));
    PlaceElement(*backButton_, 32, H - 32, 232, H - 12);
    bottomStrip_.width = static_cast<float>(W);
    bottomStrip_.height = 45.0f;
    bottomStrip_.SetPosition(GetCentreX(), static_cast<float>(H - 22));
    OpenRaceSelector(GUI_RaceSelector::RaceScreenForm);
}

void GUI_RaceScreen::Deactivate()
{
    if (GUI_RaceSelector::instance)
        GetWindowManager().DeleteWindow(GUI_RaceSelector::instance);
}

void GUI_RaceScreen::Render()
{
    backdrop_.Draw();
    bottomStrip_.Draw();
    DrawButtons();
    DrawWindowsAndTransition();
}

void GUI_RaceScreen::Update()
{
    GUIButtonList::Update();
    GetWindowManager().UpdateWindows();
}

void GUI_RaceScreen::LeftClick()
{
    if (ClickButtons())
        return;
    GetWindowManager().OnLeftClick();
}

void GUI_RaceScreen::OnKey(int keyCode)
{
    if (keyboardFocus)
        keyboardFocus->OnKey(keyCode);
    if (keyCode == keycode::Escape)
        Back();
}

void GUI_RaceScreen::Back()
{
    GetTransition().Begin();
    Navigation().SetMode(returnMode);
}

void GUI_RaceScreen::WheelUp()
{
    if (GUI_RaceSelector::instance)
        GUI_RaceSelector::instance->OnWheelUp();
}

void GUI_RaceScreen::WheelDown()
{
    if (GUI_RaceSelector::instance)
        GUI_RaceSelector::instance->OnWheelDown();
}

GUI_RaceScreen& GetRaceScreen()
{
    static GUI_RaceScreen mode;
    return mode;
}
