#include "online/GUI_ChallengeList.h"

#include "app/APP_UsageMetrics.h"
#include "gui/GUI_PleaseWait.h"
#include "gui/GUI_TextEditWindow.h"
#include "gui/GUI_Transition.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"
#include "online/GUI_ChallengeDetails.h"
#include "online/GUI_ChallengeHistory.h"
#include "online/GUI_ChallengeListClientWindow.h"
#include "online/GUI_ChallengeListWindow.h"
#include "online/GUI_ChallengeUpsell.h"
#include "online/SIM_ChallengeDatabase.h"
#include "platform/KeyCodes.h"

GUI_ChallengeList::GUI_ChallengeList()
    : GUI_MenuScreen("CHALLENGES_MAIN_MENU", "TOOLTIP_GOTOMAINMENU")
{
    GetUsageMetrics().SetFlag("challengelist", true);
}

GUI_ChallengeList::~GUI_ChallengeList() = default;

void GUI_ChallengeList::Activate()
{
    LayoutMenuFrame();
    listWindow_ = GetWindowManager().Open<GUI_ChallengeListWindow>();
    // After a challenge battle the kept counts are behind the server's: the list is
    // downloaded at once, as REFRESH would.
    if (GetChallengeDatabase().CountsChanged() && listWindow_->table != nullptr)
        listWindow_->table->Rebuild(true);
}

void GUI_ChallengeList::Deactivate()
{
    pendingMode_ = -1;
    GUI_WindowManager& windows = GetWindowManager();
    // The details (and their offer) and a row's history go with the screen; one queued for
    // deletion goes too. A history still downloading waits for its worker as it goes.
    GUI_ChallengeUpsell::CloseLive();
    GUI_ChallengeDetails::CloseLive();
    GUI_ChallengeHistory::CloseLive();
    windows.DeletePendingWindows();
    // Leaving waits for a running download inside the table's destructor.
    if (listWindow_ != nullptr && GetWindowManager().Owns(listWindow_))
        GetWindowManager().DeleteWindow(listWindow_);
    listWindow_ = nullptr;
    HidePleaseWait();
}

void GUI_ChallengeList::Update()
{
    GUI_MenuScreen::Update();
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
        Back();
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
