#pragma once
#include <array>

#include "engine/CTexturedSprite.h"
#include "gui/GUIButtonList.h"
#include "gui/GUI_GameModeBase.h"

class GUI_ButtonText;
class GUI_DLCBar;

// The screen the game starts in and comes back to: the title picture, the version in the
// top right corner, a row of buttons along the bottom into every other screen, and the
// content-pack bar above them.
class GUI_MainMenu : public GUI_GameModeBase, public GUIButtonList
{
public:
    // The buttons in the order they are created and offered clicks.
    enum Button
    {
        Battle,
        Campaign,
        ShipDesign,
        Online,
        Options,
        Challenges,
        Unlocks,
        HullEditor,
        Manual,
        Quit,
        kButtonCount
    };

    GUI_MainMenu();
    ~GUI_MainMenu() override;

    void Render() override;
    void OnKey(int keyCode) override;
    void Update() override;
    void LeftClick() override;
    void Activate() override;
    void Deactivate() override;
    void WheelUp() override;
    void WheelDown() override;

    bool OnClick(float x, float y) override { return false; }

    GUI_ButtonText& GetButton(Button button) { return *buttons_[button]; }
    // The buttons present in this run, left to right.
    bool IsPresent(Button button) const;
    GUI_DLCBar* DLCBar() const { return dlcBar_; }

private:
    CTexturedSprite bottomStrip_;
    std::array<GUI_ButtonText*, kButtonCount> buttons_{};
    GUI_DLCBar* dlcBar_ = nullptr;
};

GUI_MainMenu& GetMainMenu();
