#pragma once
#include <cstdint>
#include <vector>

#include "gui/GUI_WindowBase.h"

class GUI_GraphKeyButton;

// One line of the statistics graph: points on screen joined by thick untextured segments,
// white while its key button is hovered. Series lines follow their key button; the strength
// lines have none.
class GUI_Stat_GraphLine : public GUI_WindowBase
{
public:
    void Draw() override;
    // Draws the line whatever its state (the graph draws highlighted lines last).
    void DrawLine();
    void SetColour(int red, int green, int blue, int alpha);

    struct Point
    {
        float x = 0.0f;
        float y = 0.0f;
    };
    std::vector<Point> points;
    GUI_GraphKeyButton* keyButton = nullptr;
    bool highlighted = false;
    float thickness = 2.0f;

private:
    uint32_t colour_ = 0xFFFFFFFFu;
};
