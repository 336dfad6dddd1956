#pragma once
#include <string>

#include "gui/GUI_WindowBase.h"

struct ModuleStatRow;

// One bar of the module comparison: the module's name, its figure and a bar as long as its
// share of the largest figure, red for the module being compared.
class GUI_ModuleStatStrip : public GUI_WindowBase
{
public:
    static constexpr uint32_t kFrameColour = 0x20FFFFFFu;
    static constexpr uint32_t kBarColour = 0x80000000u;
    static constexpr uint32_t kComparedBarColour = 0x80FF0000u;

    GUI_ModuleStatStrip(const ModuleStatRow& row, bool compared);

    void Draw() override;
    bool OnClick(float x, float y) override { return false; }

    // The figure as the row's data type shows it; a text statistic shows nothing.
    static std::string ValueText(const ModuleStatRow& row);

    float fraction = 0.0f;
    std::string name;
    std::string valueText;
    bool highlight = false;
};
