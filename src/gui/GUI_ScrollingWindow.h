#pragma once
#include "engine/BaseSprite.h"
#include "gui/GUI_ScrollTarget.h"
#include "gui/GUI_WindowBase.h"

class GUI_ScrollButton;

// A vertical scroll bar: two arrows, a track and a draggable thumb. It only keeps the first
// visible line; its owner sets the line counts, reads changed and rebuilds what it shows.
class GUI_ScrollingWindow : public GUI_WindowBase, public GUI_ScrollTarget
{
public:
    GUI_ScrollingWindow();

    bool OnClick(float x, float y) override;
    void Draw() override;
    void SetRect(float left, float top, float right, float bottom) override;
    void OnWheelUp() override;
    void OnWheelDown() override;
    void ScrollUp() override;
    void ScrollDown() override;
    // Follows the mouse while the thumb is held; Draw calls it every frame.
    void DragThumb();

    // Sets the line counts and the last first line they allow; a first line beyond it is
    // pulled back (a list that shrank must not show rows past its end).
    void SetLines(float total, float visible);

    bool changed = false;
    int firstLine = 0;
    int maxFirstLine = 0;
    float totalLines = 0.0f;
    float visibleLines = 0.0f;
    GUI_ScrollButton* upButton = nullptr;
    GUI_ScrollButton* downButton = nullptr;
    BaseSprite thumb;
    GUIRect trackAbove;
    GUIRect trackBelow;
    bool thumbHeld = false;
    float grabOffset = 0.0f;

private:
    void LayoutArrows();
    float ThumbTop() const;
    float ThumbHeight() const { return thumb.height; }
};
