#pragma once
#include <string>
#include <vector>

#include "engine/GOrderedRegistry.h"
#include "engine/GRect.h"
#include "engine/GTimer.h"

// A sentence a screen shows for a few seconds to say why it did not do what the player
// asked: a dark red band with the words wrapped inside, drawn by the owning screen. Tutorial
// steps that open while a band shows stand clear of it; a screen that is left hides its
// notice, so no other screen's steps keep clear of a band no longer drawn.
class GUI_TimedNotice
{
public:
    static constexpr double kShownMilliseconds = 4000.0;

    GUI_TimedNotice();
    GUI_TimedNotice(const GUI_TimedNotice&) = delete;
    GUI_TimedNotice& operator=(const GUI_TimedNotice&) = delete;

    // Shows the text from now on for that long (an empty text hides the notice) and writes
    // it to the log.
    void Show(const std::string& what, double milliseconds = kShownMilliseconds);
    // Lays the band out across left..right with its top at top, as high as its wrapped text;
    // the owner places it when it shows the text, so the band's room is known at once.
    void Place(int left, int top, int right);
    // Places the band there and draws it, until the time is up.
    void Draw(int left, int top, int right);
    const std::string& Text() const { return text_; }
    bool IsShown() const;

    // The bands of every notice showing now.
    static std::vector<GRect> ShownBands();

private:
    std::string text_;
    GTimer timer_;
    double shownMilliseconds_ = kShownMilliseconds;
    GRect band_;
    GOrderedRegistry<GUI_TimedNotice>::Link link_;
};
