#pragma once
#include <cstdint>

#include "gui/GUI_ButtonText.h"

class GUI_GraphKey;
class GUI_Stat_GraphLine;

// One entry of the graph's key: a colour swatch and the series' name; a click switches the
// series on or off, hovering highlights its line.
class GUI_GraphKeyButton : public GUI_ButtonText
{
public:
    GUI_GraphKeyButton(const std::string& labelKey, uint32_t colour);

    void Draw() override;
    void Activate() override;

    uint32_t colour = 0xFFFFFFFFu;
    GUI_Stat_GraphLine* line = nullptr;
    GUI_GraphKey* key = nullptr;
    bool on = true;
};
