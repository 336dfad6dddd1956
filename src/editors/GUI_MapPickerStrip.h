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
    // The name as drawn in the current font: whole, or cut to the row with an ellipsis.
    std::string ShownName() const;

    static constexpr int kTextInset = 10;
    std::string name;
};
