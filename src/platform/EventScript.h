#pragma once
#include "platform/ScriptedStep.h"

#include <deque>
#include <string>
#include <string_view>
#include <vector>

// Synthetic input for headless runs of the real game. When the environment variable
// VELTRANE_EVENT_SCRIPT names a file or a named pipe, the window's event pump reads text
// commands from it and turns them into the window events a player's mouse and keyboard
// would cause; they then travel the same road as real ones (the pump's listeners, the
// keyboard device, the mouse messages). Without the variable nothing is read and nothing
// changes.
//
// One command a line; blank lines and lines beginning with "#" are skipped:
//   move X Y          the mouse moves to client pixel (X, Y)
//   click X Y         move there, then left button down, then up
//   rightclick X Y    the same with the right button
//   press X Y         move there, then left button down (a drag begins)
//   release X Y       move there, then left button up (the drag ends there)
//   key CODE          the key of the game's key code CODE (1 Escape, 28 Enter...) down, then up
//   wait FRAMES       nothing happens for that many pumps
//   quit              the window is asked to close
// Every step takes one pump, so the game runs a frame between a move and the press that
// follows it, as it does for a player. A pipe may be written while the game runs; the pump
// takes whatever whole lines have arrived and never waits for more.
namespace platform
{
class EventScript
{
public:
    static constexpr const char* kEnvironmentVariable = "VELTRANE_EVENT_SCRIPT";

    EventScript() = default;
    ~EventScript();
    EventScript(const EventScript&) = delete;
    EventScript& operator=(const EventScript&) = delete;

    // Opens a file or a named pipe for reading without ever blocking. False when it cannot.
    bool Open(const std::string& path);
    bool IsOpen() const { return fd_ >= 0; }

    // The steps of one command line, appended to steps. False (nothing appended) for a line
    // that is no command.
    static bool ParseLine(std::string_view line, std::vector<ScriptedStep>& steps);

    // Reads the lines that have arrived and gives the next due step, if any, into step.
    // False when nothing is to happen in this pump.
    bool NextStep(ScriptedStep& step);

    // Reads the next due step and puts its window event into SDL's queue.
    void Feed();

private:
    void ReadArrivedLines();

    int fd_ = -1;
    std::string partialLine_;
    std::deque<ScriptedStep> pending_;
    int waitFrames_ = 0;
    int mouseX_ = 0;
    int mouseY_ = 0;
};

// The event script of this process: opened from the environment on first use, inactive when
// the variable is unset. The window's pump feeds it before reading its events.
void FeedEventScript();
} // namespace platform
