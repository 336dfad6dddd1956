#pragma once
#include <array>

#include "engine/GRect.h"
#include "engine/GTimer.h"
#include "gui/GUI_Dialog.h"

// The modal box with a running light that a screen shows while its worker runs. There is at
// most one; ShowPleaseWait replaces it and HidePleaseWait removes it. The window manager owns
// it. While it is open only it is updated and clicked, so a screen that shows it must hide it
// when its worker ends, and also when the worker could not start.
class GUI_PleaseWait : public GUI_Dialog
{
public:
    static constexpr int kSegmentCount = 30;
    // The light moves on once more than this many milliseconds have passed.
    static constexpr float kStepMilliseconds = 40.0f;

    GUI_PleaseWait();
    ~GUI_PleaseWait() override;

    void Draw() override;
    // Moves the light on when the time since its last move passes the step; at most one
    // segment per call, so it moves at most once a frame.
    void Advance(float elapsedMilliseconds);

    int CurrentSegment() const { return currentSegment_; }
    const std::array<GRect, kSegmentCount>& Segments() const { return segments_; }

    // The live box, null when none.
    static GUI_PleaseWait* Current();

private:
    GTimer stepTimer_;
    float sinceStep_ = 0.0f;
    std::array<GRect, kSegmentCount> segments_{};
    int currentSegment_ = 0;
};

// Deletes the live box, if any, and opens a new one.
GUI_PleaseWait* ShowPleaseWait();
// Deletes the live box, if any.
void HidePleaseWait();
