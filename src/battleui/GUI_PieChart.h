#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/GTimer.h"
#include "gui/GUI_WindowBase.h"

class GUI_Tooltip;

// A pie of the graph's damage shares: it opens with an 800 ms wireframe sweep of its disc,
// then shows its segments, each with a tooltip of its share while the mouse is over it.
// Angles are bearings: 0 up, growing clockwise.
class GUI_PieChart : public GUI_WindowBase
{
public:
    struct Segment
    {
        int series = 0;
        int start = 0;
        int end = 0;
        uint32_t colour = 0;
        std::unique_ptr<GUI_Tooltip> tooltip;
    };

    GUI_PieChart();
    ~GUI_PieChart() override;

    void SetUp(float radius, const std::string& titleKey, float centreX, float centreY);
    // The tooltip reads the name (already looked up) with the share in percent.
    void AddSegment(int series, int start, int end, uint32_t colour, const std::string& name);
    void ClearSegments();
    void Draw() override;
    void Update() override;
    // Starts the opening sweep again (every switch into a pie view).
    void Restart();

    const std::vector<std::unique_ptr<Segment>>& Segments() const { return segments_; }

private:
    void DrawFan(int start, int end, uint32_t colour);

    std::vector<std::unique_ptr<Segment>> segments_;
    float centreX_ = 0.0f;
    float centreY_ = 0.0f;
    float radius_ = 170.0f;
    std::string title_;
    bool open_ = false;
    GTimer openingTimer_;
    float openingMs_ = 0.0f;
};
