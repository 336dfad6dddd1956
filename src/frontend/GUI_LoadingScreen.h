#pragma once
#include <string>
#include <vector>

#include "engine/CTexturedSprite.h"
#include "gui/GUI_GameModeBase.h"

// The screen shown while a battle is set up. The set-up runs outside the frame loop, so it
// has this screen draw and present whole frames with the progress; once finished, the
// screen waits as the current mode for a key or a click and then enters the next mode.
class SIM_Scenario;

class GUI_LoadingScreen : public GUI_GameModeBase
{
public:
    GUI_LoadingScreen();

    // "Veil Nebula - Easy": what the screen names at its top; survival and tutorials have no
    // difficulty to name.
    static std::string TitleFor(const SIM_Scenario& scenario);

    void Render() override;
    void OnKey(int keyCode) override;
    void LeftClick() override;

    // The next tip, and a random loading picture (none when there is no picture).
    void PickBackdropAndTip();
    void DrawProgress();
    void DrawFinished();
    void DrawBackdrop();
    void DrawTip();
    void DrawPressAnyKey();
    void DrawTitle();
    void DrawProgressBar(float p);

    const std::vector<std::string>& PictureNames() const { return pictureNames_; }
    const CTexturedSprite& DoneSprite() const { return done_; }
    const CTexturedSprite& BackdropSprite() const { return backdrop_; }
    const CTexturedSprite& RemainderSprite() const { return remainder_; }

    int nextMode = 15;
    int finished = 0;
    int campaignLayout = 0;
    std::string tipText;
    std::string titleText;
    std::string pressAnyKeyText;
    float progress = 0.0f;

private:
    void EndFrame();

    CTexturedSprite backdrop_;
    CTexturedSprite remainder_;
    CTexturedSprite done_;
    std::vector<std::string> pictureNames_;
};

GUI_LoadingScreen& GetLoadingScreen();
