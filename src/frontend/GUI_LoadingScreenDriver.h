#pragma once
#include "battle/SIM_BattleSetupHooks.h"

// The answering side of the battle set-up's screen calls: the set-up draws its progress on
// the loading screen and ends on it, and a key or a click there starts the battle.
class GUI_LoadingScreenDriver final : public SIM_BattleSetupHooks
{
public:
    void BeginLoading(bool campaignLayout, const SIM_Scenario& scenario) override;
    void ShowProgress(float progress) override;
    void FinishLoading() override;
};

// Installs the driver for the rest of the run (the game does this at start-up).
void InstallLoadingScreenDriver();
