#pragma once
#include "gui/GUI_WindowBase.h"

// The bottom control panel of the star map. A stand-in until its buttons arrive: it draws its
// frame and holds the place the layer toggles and NEXT TURN will take.
class GUI_CampaignControlPanelBttm : public GUI_WindowBase
{
public:
    void BuildButtons() {}
    void Draw() override;
};
