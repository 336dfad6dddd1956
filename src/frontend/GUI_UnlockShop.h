#pragma once
#include "app/GUI_GameModeBase.h"

// The unlock shop. Its screen arrives with its own subsystem; until then the mode exists
// so that the frame can switch to it.
class GUI_UnlockShop : public GUI_GameModeBase
{
};

GUI_UnlockShop& GetUnlockShop();
