#pragma once
#include <string>

#include "gui/GUI_WindowBase.h"

class GUI_SimpleProgressBar;

// One ratio row of the ship details: caption, percentage and a bar.
class GUI_ShipStatStrip : public GUI_WindowBase
{
public:
    GUI_ShipStatStrip();
    void Draw() override;

    GUI_SimpleProgressBar* bar = nullptr;
    std::string caption;
    std::string value;
};
