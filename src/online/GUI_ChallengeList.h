#pragma once
#include "frontend/GUI_MenuScreen.h"

class GUI_ChallengeListWindow;

// The challenge list screen (mode 6): the menu backdrop, the way back to the main menu and
// the list window with the table of online challenges. Clicks and keys wait while the wait
// box of a download is up.
class GUI_ChallengeList : public GUI_MenuScreen
{
public:
    GUI_ChallengeList();
    ~GUI_ChallengeList() override;

    void OnKey(int keyCode) override;
    void Update() override;
    void LeftClick() override;
    void Activate() override;
    void Deactivate() override;
    void WheelUp() override;
    void WheelDown() override;

    GUI_ChallengeListWindow* ListWindow() const { return listWindow_; }
    // A switch asked for from inside the window update (a details dialog accepting): it
    // happens once the update is over, so no window is deleted while it runs.
    void DeferModeSwitch(int mode) { pendingMode_ = mode; }
    int PendingMode() const { return pendingMode_; }

private:
    GUI_ChallengeListWindow* listWindow_ = nullptr;
    int pendingMode_ = -1;
};

GUI_ChallengeList& GetChallengeList();
