#pragma once
#include <array>

#include "gui/GUI_WindowBase.h"

class GUI_GraphKeyButton;
class GUI_Stat_TimeGraph;

// The key of the statistics graph: twelve toggle buttons, the delivered series in the first
// row and the received ones below. Toggling one sets changed, which the graph notices at its
// next draw.
class GUI_GraphKey : public GUI_WindowBase
{
public:
    void Build(GUI_Stat_TimeGraph& graph);

    std::array<GUI_GraphKeyButton*, 12> buttons{};
    GUI_Stat_TimeGraph* graph = nullptr;
    bool changed = false;
};
