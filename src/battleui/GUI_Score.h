#pragma once
#include "battleui/GUI_ScoreWindow.h"

class SIM_Battle;

// The score bars: one box per fleet at the top corners with the fleet's remaining strength
// in percent, green for the side ahead (both in a tie). The battle's stalemate test reads the
// ratios last drawn here. One object for the whole run (GetScore), reset for each battle.
class GUI_Score
{
public:
    GUI_Score() = default;
    virtual ~GUI_Score() = default;

    void Reset(SIM_Battle& battle);
    // Refreshes the values from the fleets, then draws the boxes.
    virtual void Draw(SIM_Battle& battle);
    void UpdateValues();
    // The values of both sides (totals and current strengths); ratios and colours follow.
    void SetValues(float playerTotalValue, float playerCurrentValue, float enemyTotalValue,
                   float enemyCurrentValue);

    GUI_ScoreWindow playerWindow;
    GUI_ScoreWindow enemyWindow;
    bool twoBars = true;
    bool playerAhead = false;
    bool enemyAhead = false;
    float playerTotal = 0.0f;
    float playerCurrent = 0.0f;
    float playerRatio = 0.0f;
    float enemyTotal = 0.0f;
    float enemyCurrent = 0.0f;
    float enemyRatio = 0.0f;

private:
    void DrawBox(GUI_ScoreWindow& box, bool ahead, float ratio, float current, float total);
};

GUI_Score& GetScore();
