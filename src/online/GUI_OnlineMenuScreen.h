#pragma once
#include "engine/CTexturedSprite.h"
#include "gui/GUIButtonList.h"
#include "gui/GUI_GameModeBase.h"

class GUI_ButtonText;

// What the online menu screens share: the menu backdrop, the bar along the foot with the
// way back to the main menu, and the floating windows drawn above them. A click goes to the
// screen's buttons first, then to the windows.
class GUI_OnlineMenuScreen : public GUI_GameModeBase, public GUIButtonList
{
public:
    GUI_OnlineMenuScreen();
    ~GUI_OnlineMenuScreen() override;

    void Render() override;
    void Update() override;
    void LeftClick() override;

    bool OnClick(float, float) override { return false; }

    // Starts the screen transition and switches to the main menu.
    static void BackToMainMenu(intptr_t);
    GUI_ButtonText& MainMenuButton() { return *mainMenuButton_; }

protected:
    // Sizes the screen, the backdrop, the bar and the main-menu button to the screen.
    void LayoutMenuFrame();

private:
    CTexturedSprite backdrop_;
    CTexturedSprite bottomBar_;
    GUI_ButtonText* mainMenuButton_ = nullptr;
};
