#include "online/GUI_ChallengeList.h"

#include "app/APP_UsageMetrics.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "frontend/FrontendLayout.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_PleaseWait.h"
#include "gui/GUI_TextEditWindow.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_Transition.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"
#include "online/GUI_ChallengeDetails.h"
#include "online/GUI_ChallengeListWindow.h"
#include "online/GUI_ChallengeUpsell.h"
#include "platform/KeyCodes.h"

namespace
{
void BackToMainMenu(intptr_t)
{
    GetTransition().Begin();
    Navigation().SetMode(MODE_MAINMENU);
}
} // namespace

GUI_ChallengeList::GUI_ChallengeList()
{
    bottomBar_.SetTexture("box_background.jpg");
    bottomBar_.SetTextureCoords(0.0f, 0.0f, 1.0f, 0.0439453125f);
    backdrop_.SetTexture("menu_backdrop.jpg");
    mainMenuButton_ = MakeButton<GUI_ButtonText>(BackToMainMenu, "CHALLENGES_MAIN_MENU", 0);
    mainMenuButton_->SetTooltip(GetString("TOOLTIP_GOTOMAINMENU"), GUI_Tooltip::kButtonDelay);
    GetUsageMetrics().SetFlag("challengelist", true);
}

GUI_ChallengeList::~GUI_ChallengeList() = default;

void GUI_ChallengeList::Activate()
{
    const int W = ScreenSize().width;
    const int H = ScreenSize().height;
    PlaceElement(*this, 0, 0, W, H);
    backdrop_.width = static_cast<float>(W);
    backdrop_.height = static_cast<float>(H);
    backdrop_.SetPosition(static_cast<float>(W / 2), static_cast<float>(H / 2));
    PlaceElement(*mainMenuButton_, 32, H - 32, 232, H - 12);
    listWindow_ = GetWindowManager().Open<GUI_ChallengeListWindow>();
    bottomBar_.width = static_cast<float>(W);
    bottomBar_.height = 45.0f;
    bottomBar_.SetPosition(GetCentreX(), static_cast<float>(H - 22));
}

void GUI_ChallengeList::Deactivate()
{
    pendingMode_ = -1;
    GUI_WindowManager& windows = GetWindowManager();
    // The details (and their offer) go with the screen; one queued for deletion goes too.
    if (GUI_ChallengeUpsell::open != nullptr)
        windows.DeleteWindow(GUI_ChallengeUpsell::open);
    if (GUI_ChallengeDetails::open != nullptr)
        windows.DeleteWindow(GUI_ChallengeDetails::open);
    windows.DeletePendingWindows();
    // Leaving waits for a running download inside the table's destructor.
    if (listWindow_ != nullptr && GetWindowManager().Owns(listWindow_))
        GetWindowManager().DeleteWindow(listWindow_);
    listWindow_ = nullptr;
    HidePleaseWait();
}

void GUI_ChallengeList::Render()
{
    backdrop_.Draw();
    bottomBar_.Draw();
    DrawButtons();
    DrawWindowsAndTransition();
}

void GUI_ChallengeList::Update()
{
    GUIButtonList::Update();
    GetWindowManager().UpdateWindows();
    if (pendingMode_ >= 0)
    {
        const int mode = pendingMode_;
        pendingMode_ = -1;
        GetTransition().Begin();
        Navigation().SetMode(mode);
    }
}

void GUI_ChallengeList::LeftClick()
{
    if (GUI_PleaseWait::Current() != nullptr)
        return;
    if (GetWindowManager().OnLeftClick())
        return;
    ClickButtons();
}

void GUI_ChallengeList::OnKey(int keyCode)
{
    if (GUI_PleaseWait::Current() != nullptr)
        return;
    if (keyboardFocus != nullptr)
        keyboardFocus->OnKey(keyCode);
    if (keyCode == keycode::Escape && !GetWindowManager().CloseTopDialog())
        BackToMainMenu(0);
}

void GUI_ChallengeList::WheelUp()
{
    ForwardWheelUpToWindows();
}

void GUI_ChallengeList::WheelDown()
{
    ForwardWheelDownToWindows();
}

GUI_ChallengeList& GetChallengeList()
{
    static GUI_ChallengeList mode;
    return mode;
}
