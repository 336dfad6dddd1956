#pragma once
#include <string>

#include "engine/CTexturedSprite.h"
#include "gui/GUI_Interlace.h"
#include "gui/GUI_WindowBase.h"

// The running score of a survival battle, in a small box at the top right. The counter
// climbs 4 points a frame towards the score but never lags more than 200 behind it. One
// object for the whole run (GetSurvivalScoreWindow); the battle frame draws it itself, so
// the window manager never sees it.
class GUI_SurvivalScore : public GUI_WindowBase
{
public:
    static constexpr int kStep = 4;
    static constexpr int kMaxLag = 200;

    GUI_SurvivalScore();

    // Size and place for this battle's screen.
    void Layout();
    // The counter's step towards the battle's score (once per drawn frame).
    void UpdateScore(int score);
    void Draw() override;

    CTexturedSprite background;
    GUIRect inner;
    GUI_Interlace interlace;
    std::string title;
    std::string scoreText;
    int displayed = 0;
    int target = 0;
};

GUI_SurvivalScore& GetSurvivalScoreWindow();
