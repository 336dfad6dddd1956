#pragma once
#include <array>
#include <cstdint>
#include <memory>

union SDL_Event;

namespace platform
{
// What a keyboard call can answer, in the words the engine reports them.
enum class InputResult
{
    Ok,
    NothingDone,         // succeeded without doing anything (already acquired)
    OtherAppHasPriority, // the window does not have the keyboard focus
    NotInitialized,
    InvalidParam,
    InputLost, // the focus was lost since the last read; acquire again
    NotAcquired,
    Failed
};

// One buffered key change: the key code, 0x80 in data for a press and 0 for a release,
// the event time in milliseconds, a running sequence number and a word for the caller.
struct KeyEvent
{
    uint32_t keyCode = 0;
    uint32_t data = 0;
    uint32_t timeStamp = 0;
    uint32_t sequence = 0;
    uint32_t appData = 0;
};

// The keyboard read as a device: a state of 256 keys indexed by key code (keycode::) and a
// buffer of key changes collected from the window's events between reads. The buffer keeps
// the first kBufferSize changes; later ones are dropped until the next read. Auto-repeated
// presses are not buffered. Losing the keyboard focus unacquires the device and releases
// every key, so nothing stays held while the game is in the background.
class KeyboardDevice
{
public:
    static constexpr int kKeyCount = 256;
    static constexpr int kBufferSize = 32;
    using KeyState = std::array<uint8_t, kKeyCount>;
    using EventBuffer = std::array<KeyEvent, kBufferSize>;

    // Listens to the window's events from now on (platform::AddEventListener).
    KeyboardDevice();
    ~KeyboardDevice();
    KeyboardDevice(const KeyboardDevice&) = delete;
    KeyboardDevice& operator=(const KeyboardDevice&) = delete;

    // OtherAppHasPriority while the window does not have the focus.
    InputResult Acquire();

    // 0x80 for every held key.
    InputResult GetState(KeyState& state) const;
    // Moves the buffered changes out, oldest first. InputLost once after a focus loss, then
    // NotAcquired until acquired again; count is 0 then.
    InputResult GetEvents(EventBuffer& events, int& count);

    // Takes one window event; the listener calls it, tests may too.
    void HandleEvent(const SDL_Event& event);

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};
} // namespace platform
