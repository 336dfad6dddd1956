/*
 * Deletes the open end-of-battle window first, then lets the battle screen show its statistics.
 */
#include "battleui/GUI_BattleEndDialog.h"

#include "battleui/GUI_BattleGUI.h"
#include "gui/GUI_WindowManager.h"

void LeaveBattleEndDialogForStatistics(GUI_WindowBase* openDialog)
{
    if (openDialog != nullptr)
    {
        GetWindowManager().DeleteWindow(openDialog);
    }
    GetBattleGUI().ShowStatistics();
}
