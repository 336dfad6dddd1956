#pragma once
#include <memory>
#include <string>

#include "gui/GUI_GameModeBase.h"

class SIM_Battle;
class SIM_DeployedFleet;

// The statistics screens after a battle, as a game mode of their own: the statistics browser
// with the summary in front, the ship browser and the ship details. The post-mortem hands
// over the battle just fought with Show; the screens only read its statistics.
class GUI_BattleStatsScreen : public GUI_GameModeBase
{
public:
    GUI_BattleStatsScreen();
    ~GUI_BattleStatsScreen() override;

    void Render() override;
    void OnKey(int keyCode) override;
    void Update() override;
    void LeftClick() override;
    void Activate() override;
    void Deactivate() override;
    void WheelUp() override;
    void WheelDown() override;

    // Points the screens at the battle and its final clock and switches to this mode.
    void Show(SIM_Battle& battle, float battleClock);
    // Fights the scenario's starter battle (the sample deployment against its easy fleet)
    // headless to its end, at most the frame limit, then shows its statistics. False when
    // the scenario or the deployment is missing.
    bool ShowQuickBattle(const std::string& scenarioName, int frameLimit = 20000);

    // The statistics' battle: set by Show, null before.
    SIM_Battle* Battle() const { return battle_; }
    float BattleClock() const { return clock_; }
    // Closes every statistics window.
    static void CloseWindows();

private:
    SIM_Battle* battle_ = nullptr;
    float clock_ = 0.0f;
};

GUI_BattleStatsScreen& GetBattleStatsScreen();

// The main-menu button of both views and Escape: leaves the statistics for the challenge
// list after an online challenge, the campaign map in a campaign, else the main menu.
void LeaveStatistics();
