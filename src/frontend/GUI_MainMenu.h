#pragma once
#include <array>
#include <string>

#include "engine/CTexturedSprite.h"
#include "gui/GUIButtonList.h"
#include "gui/GUI_GameModeBase.h"

class GUI_ButtonText;
class GUI_DLCBar;

// The screen the game starts in and comes back to: the title picture, the version in the
// top right corner, a row of buttons along the bottom into every other screen, and the
// content-pack bar above them. While the maker's other game, Kelvarra, has never run for this
// player, a banner at the top centre advertises it; a click on it opens its page on the
// game's server.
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

    // Where Kelvarra keeps its window settings: in the player's documents as this game does,
    // "My Games/Kelvarra/prefs.ini". The banner shows while that file is absent.
    static std::string SisterGamePrefsPath();
    // The page the banner opens: its stored path on the server the game talks to.
    static std::string SisterGamePage();

private:
    bool IsMouseOverBanner();

    CTexturedSprite bottomStrip_;
    // "teaser.bmp": 728 x 90 in the top left of a 1024 x 128 picture, drawn texel for texel.
    CTexturedSprite banner_;
    bool bannerShown_ = false;
    std::array<GUI_ButtonText*, kButtonCount> buttons_{};
    GUI_DLCBar* dlcBar_ = nullptr;
};

GUI_MainMenu& GetMainMenu();
