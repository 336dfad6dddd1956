#pragma once
#include "app/GUI_GameModeBase.h"

// The campaign star map. Its screen arrives with its own subsystem; until then the mode exists
// so that the frame can switch to it.
class GUI_Campaign : public GUI_GameModeBase
{
public:
    // Creates the campaign's shader effects again after a device reset.
    void ReloadShaders() {}
};

GUI_Campaign& GetCampaignScreen();
