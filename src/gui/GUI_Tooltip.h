#pragma once
#include <string>
#include <vector>

#include "engine/GUI_BaseElement.h"

// A small box of text shown near the mouse once it has rested over the owner's element for
// more frames than the delay. Draw only queues it; DrawQueuedTooltips draws the first shown
// one of the frame on top of everything.
class GUI_Tooltip : public GUI_BaseElement
{
public:
    static constexpr float kWrapWidth = 240.0f;
    static constexpr int kButtonDelay = 60;
    // The box is drawn this far around the text on every side.
    static constexpr int kFrame = 8;

    GUI_Tooltip(const std::string& text, int delay);
    ~GUI_Tooltip() override;

    bool OnClick(float x, float y) override { return false; }
    // Queues the tooltip for this frame.
    void Draw() override;

    void AddLine(const std::string& text);
    // Shows the tooltip when the mouse has rested long enough (for owners that are not
    // buttons; buttons do it in their Update).
    void CheckDelay();
    void Layout();
    // Beside the mouse; clear of the keep-clear rectangle, when one is set.
    void PlaceNearMouse();
    // Draws the tooltip when its level is up and lets the level decay; true when drawn.
    bool DrawNow();

    std::vector<std::string> lines;
    float currentAlpha = 0.0f;
    int delay = 0;
    float level = 0.0f;
    bool laidOut = false;
    // Controls the box must not lie over (the owner's own button, or buttons just below it),
    // in screen pixels; empty when the mouse alone places it. A box that would cover them goes
    // above them, or below when the screen has no room above; with belowFirst, below them, or
    // above when the screen has no room below.
    GUIRect keepClear;
    bool belowFirst = false;
};

// The last drawing of every screen's Render: at most one tooltip per frame.
void DrawQueuedTooltips();
// The tooltips queued this frame, in order.
const std::vector<GUI_Tooltip*>& QueuedTooltips();
