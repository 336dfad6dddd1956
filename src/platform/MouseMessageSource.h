#pragma once
#include <cstdint>
#include <functional>
#include <memory>

union SDL_Event;

namespace platform
{
// The mouse button and wheel messages the game's window handles.
enum class MouseMessage
{
    LeftDown,
    LeftUp,
    LeftDoubleClick,
    RightDown,
    RightUp,
    MiddleDown,
    MiddleUp,
    Wheel // value: signed wheel delta, 120 per notch, positive away from the user
};

// Turns the window's SDL mouse events into mouse messages for one handler. A left press
// that follows the previous left press within the double-click time and distance arrives
// as LeftDoubleClick instead of LeftDown; the press after a double click starts afresh, and
// any other button pressed in between breaks the pair.
class MouseMessageSource
{
public:
    using Handler = std::function<void(MouseMessage message, int32_t value)>;

    static constexpr uint32_t kDefaultDoubleClickTime = 500; // milliseconds
    static constexpr int kDefaultDoubleClickDistance = 2;    // pixels either way
    static constexpr int32_t kWheelDelta = 120;

    // Listens to the window's events from now on (platform::AddEventListener).
    MouseMessageSource();
    ~MouseMessageSource();
    MouseMessageSource(const MouseMessageSource&) = delete;
    MouseMessageSource& operator=(const MouseMessageSource&) = delete;

    void SetHandler(Handler handler);

    // Takes one window event; the listener calls it, tests may too.
    void HandleEvent(const SDL_Event& event);

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};
} // namespace platform
