#pragma once
#include "app/GUI_GameModeBase.h"

// The battle screen. Its screen arrives with its own subsystem; until then the mode exists
// so that the frame can switch to it.
class GUI_BattleGUI : public GUI_GameModeBase
{
public:
    // The battle's shader effects live in video memory: released before a device reset and
    // loaded again afterwards.
    void ReleaseShaderEffects() {}
    void ReloadShaderEffects() {}
};

GUI_BattleGUI& GetBattleGUI();
