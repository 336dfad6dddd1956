#pragma once
#include <vector>

#include "engine/D3DEngine.h"
#include "gui/GUI_WindowBase.h"

class GUI_Options;
class GUI_ResolutionStrip;
class GUI_ScrollingWindow;

// The options screen's list of screen sizes: one strip per size the display offers that is
// tall enough for the game, sixteen at a time beside a scroll bar.
class GUI_ResolutionPicker : public GUI_WindowBase
{
public:
    static constexpr int kVisibleStrips = 16;

    explicit GUI_ResolutionPicker(GUI_Options& screen);

    void Draw() override;

    // Lists the display's modes again and rebuilds the strips, keeping the scroll position.
    void Refresh();
    // The same from a given list of modes, in the display's order.
    void Refresh(const std::vector<DisplayMode>& displayModes, int minHeight);
    void BuildStrips();

    // One entry per width and height at least minHeight tall; the first of a size stays.
    static std::vector<DisplayMode> UsableModes(const std::vector<DisplayMode>& displayModes,
                                                int minHeight);

    const std::vector<GUI_ResolutionStrip*>& Strips() const { return strips_; }
    GUI_ScrollingWindow& Scroller() { return *scroller_; }

private:
    void DeleteStrips();

    GUI_Options& screen_;
    std::vector<DisplayMode> modes_;
    std::vector<GUI_ResolutionStrip*> strips_;
    GUI_ScrollingWindow* scroller_ = nullptr;
};
