/*
 * Opens the statistics screen on the battle being shown, with its clock, and installs one lasting
 * instance as the battle screen's hooks.
 */
#include "battleui/GUI_StatisticsOpener.h"

#include "battleui/GUI_BattleGUI.h"
#include "battleui/GUI_BattleStatsScreen.h"
#include "engine/GHook.h"

void GUI_StatisticsOpener::OpenStatistics()
{
    GetBattleStatsScreen().Show(GetBattleGUI().GetShownBattle(), GetBattleGUI().battleClock);
}

void InstallStatisticsOpener()
{
    static GImmortal<GUI_StatisticsOpener> opener(NullBattleScreenHooks());
    BattleScreenHooks().Install(&opener.Get());
}
