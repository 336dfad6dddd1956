#pragma once
#include "engine/GHook.h"

class SIM_Scenario;

// What the battle set-up tells the screens around it: the loading screen's progress and
// the statistics to forget. The frame installs the answering side; nothing installed means
// the null answer, which does nothing, so a battle sets up and runs headless.
class SIM_BattleSetupHooks
{
public:
    virtual ~SIM_BattleSetupHooks() = default;

    // The loading screen before any ship exists: the campaign's layout, or outside the
    // campaign a backdrop and tip of its own, under the scenario's name.
    virtual void BeginLoading(bool campaignLayout, const SIM_Scenario& scenario) = 0;
    // Progress from 0 to 1 between the set-up's steps; the screen draws a frame for each.
    virtual void ShowProgress(float progress) = 0;
    // Progress 1 and the loading screen's finished state. The set-up ends here, and the
    // screens show the loading screen until the player starts the battle.
    virtual void FinishLoading() = 0;
};

GHook<SIM_BattleSetupHooks>& BattleSetupHook();
