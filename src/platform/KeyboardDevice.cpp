/*
 * Turns SDL events into a key-state table and a buffer of key changes for the game to poll. The
 * registered listener and HandleEvent both lead to Shared::Handle, which keeps the table current
 * at all times but fills the buffer only while the device is acquired. Acquire must therefore
 * succeed before GetEvents can deliver anything, and again after a focus loss.
 */
#include "platform/KeyboardDevice.h"

#include <SDL2/SDL.h>

#include "platform/KeyCodes.h"
#include "platform/Window.h"

namespace platform
{
struct KeyboardDevice::Shared
{
    KeyState state{};
    EventBuffer buffer{};
    int buffered = 0;
    // Never reset, so numbers keep rising across reads and reacquiring.
    uint32_t sequence = 0;
    bool acquired = false;
    bool lostSinceRead = false;
    bool hasFocus = true;

    void ReleaseAllKeys() { state.fill(0); }

    void Handle(const SDL_Event& event)
    {
        if (event.type == SDL_WINDOWEVENT)
        {
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            {
                hasFocus = false;
                ReleaseAllKeys();
                buffered = 0;
                if (acquired)
                    lostSinceRead = true;
                acquired = false;
            }
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                hasFocus = true;
            return;
        }
        if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP)
            return;
        // Key events only reach the window that has the focus.
        hasFocus = true;
        const int code = KeyCodeFromScancode(event.key.keysym.scancode);
        if (code == 0)
            return;
        const bool down = event.type == SDL_KEYDOWN;
        if (down && event.key.repeat != 0)
            return;
        state[static_cast<size_t>(code)] = down ? 0x80 : 0;
        // The state is already updated, so a change dropped here still shows in GetState. It takes
        // no sequence number, so a drop leaves no gap in the numbering.
        if (!acquired || buffered >= kBufferSize)
            return;
        KeyEvent& slot = buffer[static_cast<size_t>(buffered++)];
        slot.keyCode = static_cast<uint32_t>(code);
        slot.data = down ? 0x80u : 0u;
        slot.timeStamp = event.key.timestamp;
        slot.sequence = ++sequence;
        slot.appData = 0;
    }
};

KeyboardDevice::KeyboardDevice() : shared_(std::make_shared<Shared>())
{
    // The listener holds only a weak reference: once the device is destroyed the lock fails and
    // later events are ignored. A strong one would keep Shared alive as long as the listener.
    std::weak_ptr<Shared> weak = shared_;
    AddEventListener(
        [weak](const SDL_Event& event)
        {
            if (auto shared = weak.lock())
                shared->Handle(event);
        });
}

KeyboardDevice::~KeyboardDevice() = default;

InputResult KeyboardDevice::Acquire()
{
    if (!shared_->hasFocus)
        return InputResult::OtherAppHasPriority;
    if (shared_->acquired)
        return InputResult::NothingDone;
    shared_->acquired = true;
    shared_->lostSinceRead = false;
    // Changes left from before are discarded, but keys already held stay in state.
    shared_->buffered = 0;
    return InputResult::Ok;
}

InputResult KeyboardDevice::GetState(KeyState& state) const
{
    // The table is copied out even when the answer is NotAcquired.
    state = shared_->state;
    return shared_->acquired ? InputResult::Ok : InputResult::NotAcquired;
}

InputResult KeyboardDevice::GetEvents(EventBuffer& events, int& count)
{
    count = 0;
    if (!shared_->acquired)
    {
        if (shared_->lostSinceRead)
        {
            shared_->lostSinceRead = false;
            return InputResult::InputLost;
        }
        return InputResult::NotAcquired;
    }
    count = shared_->buffered;
    for (int i = 0; i < count; ++i)
        events[static_cast<size_t>(i)] = shared_->buffer[static_cast<size_t>(i)];
    shared_->buffered = 0;
    return InputResult::Ok;
}

void KeyboardDevice::HandleEvent(const SDL_Event& event)
{
    shared_->Handle(event);
}
} // namespace platform
