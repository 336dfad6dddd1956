#pragma once
#include <cstdint>

#include "gui/GUI_Dialog.h"

class GUI_WindowBase;

// Closes the open end-of-battle dialog, when there is one, and has the battle screen show the
// statistics.
void LeaveBattleEndDialogForStatistics(GUI_WindowBase* openDialog);

// What the end-of-battle dialogs (the post-mortem and the survival one) share: the way on to
// the statistics. Dialog is the derived dialog, the one open at a time (Dialog::Live()).
template <class Dialog> class GUI_BattleEndDialog : public GUI_Dialog
{
public:
    using GUI_Dialog::GUI_Dialog;

    static void OnViewStats(intptr_t) { LeaveBattleEndDialogForStatistics(Dialog::Live()); }
};
