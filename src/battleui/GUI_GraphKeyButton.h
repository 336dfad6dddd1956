#pragma once
#include <cstdint>
#include <string>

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

    // The label as the cell shows it: its font size (16, smaller down to 12 where the label
    // is wider than its room) and its text (whole when it fits there, else cut with an
    // ellipsis).
    struct ShownLabel
    {
        std::string text;
        float size = 16.0f;
    };
    ShownLabel FitLabel() const;

    uint32_t colour = 0xFFFFFFFFu;
    GUI_Stat_GraphLine* line = nullptr;
    GUI_GraphKey* key = nullptr;
    bool on = true;
};
