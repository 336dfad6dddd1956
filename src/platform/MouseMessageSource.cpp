/*
 * Turns SDL button and wheel events into MouseMessage calls on one handler, remembering the last
 * left press to tell a double click from two single ones. The listener registered in the
 * constructor and HandleEvent both end in Shared::Handle, so they work on the same pair state.
 */
#include "platform/MouseMessageSource.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>

#include "platform/Window.h"

namespace platform
{
struct MouseMessageSource::Shared
{
    Handler handler;
    // The last left press that can still open a double click.
    bool pairOpen = false;
    // The time and position of that press mean something only while pairOpen is true.
    uint32_t lastTime = 0;
    int lastX = 0;
    int lastY = 0;

    void Send(MouseMessage message, int32_t value)
    {
        if (handler)
            handler(message, value);
    }

    void Handle(const SDL_Event& event)
    {
        switch (event.type)
        {
        case SDL_MOUSEBUTTONDOWN:
            HandlePress(event.button);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT)
                Send(MouseMessage::LeftUp, 0);
            else if (event.button.button == SDL_BUTTON_RIGHT)
                Send(MouseMessage::RightUp, 0);
            else if (event.button.button == SDL_BUTTON_MIDDLE)
                Send(MouseMessage::MiddleUp, 0);
            break;
        case SDL_MOUSEWHEEL:
        {
            // Clamped so that no burst of notches can overflow the delta.
            int notches = std::clamp(event.wheel.y, -1000, 1000);
            // SDL reports a flipped wheel with its sign reversed; negating it keeps positive as
            // away from the user.
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
                notches = -notches;
            if (notches != 0)
                Send(MouseMessage::Wheel, notches * kWheelDelta);
            break;
        }
        default:
            break;
        }
    }

    void HandlePress(const SDL_MouseButtonEvent& button)
    {
        if (button.button != SDL_BUTTON_LEFT)
        {
            pairOpen = false;
            if (button.button == SDL_BUTTON_RIGHT)
                Send(MouseMessage::RightDown, 0);
            else if (button.button == SDL_BUTTON_MIDDLE)
                Send(MouseMessage::MiddleDown, 0);
            return;
        }
        // The unsigned difference stays right when the millisecond counter wraps. Presses at 1000
        // and 1500 still pair, at 1000 and 1501 they do not; a shift of 2 pixels on either axis
        // passes, 3 does not.
        const bool isDouble = pairOpen && button.timestamp - lastTime <= kDefaultDoubleClickTime &&
                              std::abs(button.x - lastX) <= kDefaultDoubleClickDistance &&
                              std::abs(button.y - lastY) <= kDefaultDoubleClickDistance;
        if (isDouble)
        {
            pairOpen = false;
            Send(MouseMessage::LeftDoubleClick, 0);
            return;
        }
        pairOpen = true;
        lastTime = button.timestamp;
        lastX = button.x;
        lastY = button.y;
        Send(MouseMessage::LeftDown, 0);
    }
};

MouseMessageSource::MouseMessageSource() : shared_(std::make_shared<Shared>())
{
    // Nothing here unregisters the listener, so it may be called after the source is gone. It
    // holds the state weakly: the lock then fails and the event is ignored, where a captured this
    // would dangle.
    std::weak_ptr<Shared> weak = shared_;
    AddEventListener(
        [weak](const SDL_Event& event)
        {
            if (auto shared = weak.lock())
                shared->Handle(event);
        });
}

MouseMessageSource::~MouseMessageSource() = default;

void MouseMessageSource::SetHandler(Handler handler)
{
    shared_->handler = std::move(handler);
}

void MouseMessageSource::HandleEvent(const SDL_Event& event)
{
    shared_->Handle(event);
}
} // namespace platform
