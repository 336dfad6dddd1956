#pragma once
#include <string>

#include "engine/CTexturedSprite.h"
#include "gui/GUIButtonList.h"
#include "gui/GUI_GameModeBase.h"
#include "gui/GameModeId.h"

class GUI_ButtonText;

// What the menu screens share: the menu backdrop, the bar along the foot with the way back to
// the main menu at its left, and the floating windows drawn above them. A click goes to the
// screen's buttons first, then to the windows; Escape goes back.
class GUI_MenuScreen : public GUI_GameModeBase, public GUIButtonList
{
public:
    GUI_MenuScreen(const std::string& backTextKey, const std::string& backTooltipKey);
    ~GUI_MenuScreen() override;

    void Render() override;
    void OnKey(int keyCode) override;
    void Update() override;
    void LeftClick() override;

    bool OnClick(float, float) override { return false; }

    // Starts the screen transition and switches to the mode the way back leads to.
    void Back();
    GUI_ButtonText& MainMenuButton() { return *mainMenuButton_; }

protected:
    // Where the way back leads.
    virtual int BackMode() const { return MODE_MAINMENU; }
    // Sizes the screen, the backdrop, the bar and the main-menu button to the screen.
    void LayoutMenuFrame();

private:
    CTexturedSprite backdrop_;
    CTexturedSprite bottomBar_;
    GUI_ButtonText* mainMenuButton_ = nullptr;
};
