#pragma once
#include <string>

#include "gui/GUI_WindowBase.h"

// One backdrop of the scenario editor's map picker: its file name; a click selects it.
class GUI_MapPickerStrip : public GUI_WindowBase
{
public:
    explicit GUI_MapPickerStrip(std::string fileName);

    bool OnClick(float x, float y) override;
    void Draw() override;

    std::string name;
};
