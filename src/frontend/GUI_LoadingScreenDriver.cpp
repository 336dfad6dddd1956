/*
 * Passes the battle set-up's calls on to the single loading screen. BeginLoading resets its state,
 * ShowProgress presents a frame for each report, and FinishLoading makes it the current mode.
 */
#include "frontend/GUI_LoadingScreenDriver.h"

#include "frontend/GUI_LoadingScreen.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"

void GUI_LoadingScreenDriver::BeginLoading(bool campaignLayout, const SIM_Scenario& scenario)
{
    GUI_LoadingScreen& screen = GetLoadingScreen();
    screen.nextMode = MODE_BATTLE;
    screen.finished = 0;
    screen.campaignLayout = campaignLayout ? 1 : 0;
    // The campaign layout shows no tip, so none is used up for it.
    if (!campaignLayout)
        screen.PickBackdropAndTip();
    screen.titleText = GUI_LoadingScreen::TitleFor(scenario);
}

void GUI_LoadingScreenDriver::ShowProgress(float progress)
{
    GUI_LoadingScreen& screen = GetLoadingScreen();
    screen.progress = progress;
    screen.DrawProgress();
}

void GUI_LoadingScreenDriver::FinishLoading()
{
    GUI_LoadingScreen& screen = GetLoadingScreen();
    screen.progress = 1.0f;
    // Set before the mode switch, as the screen ignores input until then.
    screen.finished = 1;
    screen.DrawFinished();
    Navigation().SetMode(MODE_LOADING);
}

void InstallLoadingScreenDriver()
{
    static GUI_LoadingScreenDriver driver;
    BattleSetupHook().Install(&driver);
}
