#pragma once
#include <string>

#include "engine/GTimer.h"

// A sentence a screen shows for a few seconds to say why it did not do what the player
// asked: a dark red band with the words wrapped inside, drawn by the owning screen.
class GUI_TimedNotice
{
public:
    static constexpr double kShownMilliseconds = 4000.0;

    // Shows the text from now on for that long (an empty text hides the notice) and writes
    // it to the log.
    void Show(const std::string& what, double milliseconds = kShownMilliseconds);
    // Draws the band across left..right with its top at top, until the time is up.
    void Draw(int left, int top, int right);
    const std::string& Text() const { return text_; }

private:
    std::string text_;
    GTimer timer_;
    double shownMilliseconds_ = kShownMilliseconds;
};
