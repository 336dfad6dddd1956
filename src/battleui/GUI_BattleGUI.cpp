#include "battleui/GUI_BattleGUI.h"

GUI_BattleGUI& GetBattleGUI()
{
    static GUI_BattleGUI mode;
    return mode;
}
