/*
 * Feeds hand-made SDL events to the keyboard and mouse classes and checks what they report, so no
 * key or button has to be pressed. The key code tests go from an SDL scancode to the game's code
 * and on to a typed character. The keyboard tests acquire the device, push events, then read
 * either the held-key state or the buffer of changes, which a read empties. The mouse tests share
 * a fixture that records messages in order, with the event times deciding which left press is a
 * double click.
 */
#include "TestSupport.h"

#include <SDL2/SDL.h>

#include "engine/TextFunctions.h"
#include "platform/KeyCodes.h"
#include "platform/KeyboardDevice.h"
#include "platform/MouseMessageSource.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace
{
// The time is a plain argument, so tests choose the stamps themselves and can compare them exactly
// with what the device buffers.
SDL_Event KeyEvent(SDL_Scancode scancode, bool down, uint8_t repeat = 0, uint32_t time = 0)
{
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat;
    event.key.timestamp = time;
    event.key.keysym.scancode = scancode;
    return event;
}

SDL_Event WindowEvent(SDL_WindowEventID id)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<uint8_t>(id);
    return event;
}

TEST(KeyCodesTest, KeysTheGameUsesHaveTheirCodes)
{
    // Several keys with a twin elsewhere on the board have the twin's code plus 0x80: Return is 28
    // (0x1C) and keypad Enter 0x9C, left Ctrl is 0x1D and right Ctrl 0x9D, left Alt is 56 and
    // right Alt 184.
    const std::pair<SDL_Scancode, int> keys[] = {
        {SDL_SCANCODE_ESCAPE, 1},      {SDL_SCANCODE_1, 2},
        {SDL_SCANCODE_9, 10},          {SDL_SCANCODE_0, 11},
        {SDL_SCANCODE_MINUS, 12},      {SDL_SCANCODE_BACKSPACE, 14},
        {SDL_SCANCODE_TAB, 15},        {SDL_SCANCODE_Q, 16},
        {SDL_SCANCODE_E, 18},          {SDL_SCANCODE_U, 22},
        {SDL_SCANCODE_P, 25},          {SDL_SCANCODE_RETURN, 28},
        {SDL_SCANCODE_LCTRL, 0x1D},    {SDL_SCANCODE_A, 30},
        {SDL_SCANCODE_D, 32},          {SDL_SCANCODE_F, 33},
        {SDL_SCANCODE_L, 38},          {SDL_SCANCODE_APOSTROPHE, 40},
        {SDL_SCANCODE_LSHIFT, 42},     {SDL_SCANCODE_Z, 44},
        {SDL_SCANCODE_C, 46},          {SDL_SCANCODE_M, 50},
        {SDL_SCANCODE_COMMA, 51},      {SDL_SCANCODE_PERIOD, 52},
        {SDL_SCANCODE_RSHIFT, 54},     {SDL_SCANCODE_SPACE, 57},
        {SDL_SCANCODE_F1, 59},         {SDL_SCANCODE_F10, 68},
        {SDL_SCANCODE_F11, 87},        {SDL_SCANCODE_F12, 88},
        {SDL_SCANCODE_KP_7, 71},       {SDL_SCANCODE_KP_8, 72},
        {SDL_SCANCODE_KP_9, 73},       {SDL_SCANCODE_KP_MINUS, 74},
        {SDL_SCANCODE_KP_4, 75},       {SDL_SCANCODE_KP_5, 76},
        {SDL_SCANCODE_KP_6, 77},       {SDL_SCANCODE_KP_PLUS, 78},
        {SDL_SCANCODE_KP_1, 79},       {SDL_SCANCODE_KP_2, 80},
        {SDL_SCANCODE_KP_3, 81},       {SDL_SCANCODE_KP_0, 82},
        {SDL_SCANCODE_KP_PERIOD, 83},  {SDL_SCANCODE_KP_ENTER, 0x9C},
        {SDL_SCANCODE_RCTRL, 0x9D},    {SDL_SCANCODE_PRINTSCREEN, 183},
        {SDL_SCANCODE_HOME, 199},      {SDL_SCANCODE_UP, 200},
        {SDL_SCANCODE_PAGEUP, 201},    {SDL_SCANCODE_LEFT, 203},
        {SDL_SCANCODE_RIGHT, 205},     {SDL_SCANCODE_END, 207},
        {SDL_SCANCODE_DOWN, 208},      {SDL_SCANCODE_PAGEDOWN, 209},
        {SDL_SCANCODE_INSERT, 210},    {SDL_SCANCODE_DELETE, 211},
        {SDL_SCANCODE_LALT, 56},       {SDL_SCANCODE_RALT, 184},
        {SDL_SCANCODE_KP_DIVIDE, 181}, {SDL_SCANCODE_KP_MULTIPLY, 55},
    };
    for (const auto& [scancode, code] : keys)
        EXPECT_EQ(platform::KeyCodeFromScancode(scancode), code) << SDL_GetScancodeName(scancode);

    // Zero stands for "no code". SDL_NUM_SCANCODES is one past the last valid scancode, so this
    // and -1 check both ends of the range.
    EXPECT_EQ(platform::KeyCodeFromScancode(SDL_SCANCODE_UNKNOWN), 0);
    EXPECT_EQ(platform::KeyCodeFromScancode(-1), 0);
    EXPECT_EQ(platform::KeyCodeFromScancode(SDL_NUM_SCANCODES), 0);
}

// Typing on the keyboard gives the characters the text fields expect.
TEST(KeyCodesTest, TypedKeysGiveTheirCharacters)
{
    // SDL numbers the letter scancodes from A to Z without gaps, so adding i walks the alphabet: i
    // = 2 is the C key, code 46, which must give 'c'.
    for (int i = 0; i < 26; ++i)
    {
        const auto scancode = static_cast<SDL_Scancode>(SDL_SCANCODE_A + i);
        EXPECT_EQ(ScanCodeToChar(platform::KeyCodeFromScancode(scancode)), 'a' + i)
            << SDL_GetScancodeName(scancode);
    }
    const std::pair<SDL_Scancode, char> others[] = {
        {SDL_SCANCODE_1, '1'},         {SDL_SCANCODE_0, '0'},        {SDL_SCANCODE_KP_1, '1'},
        {SDL_SCANCODE_KP_5, '5'},      {SDL_SCANCODE_KP_9, '9'},     {SDL_SCANCODE_KP_0, '0'},
        {SDL_SCANCODE_MINUS, '-'},     {SDL_SCANCODE_KP_MINUS, '-'}, {SDL_SCANCODE_PERIOD, '.'},
        {SDL_SCANCODE_KP_PERIOD, '.'}, {SDL_SCANCODE_COMMA, ','},    {SDL_SCANCODE_SPACE, ' '},
    };
    for (const auto& [scancode, character] : others)
        EXPECT_EQ(ScanCodeToChar(platform::KeyCodeFromScancode(scancode)), character)
            << SDL_GetScancodeName(scancode);
}

// Every code belongs to one key, except a few keys that are the same key under two names.
TEST(KeyCodesTest, CodesAreUnique)
{
    // Each pair has the lower scancode first, because the loop below climbs and the first key seen
    // becomes the owner. A pair written the other way round would never match.
    const std::set<std::pair<int, int>> aliases = {
        {SDL_SCANCODE_BACKSLASH, SDL_SCANCODE_NONUSHASH},
        {SDL_SCANCODE_MUTE, SDL_SCANCODE_AUDIOMUTE},
        {SDL_SCANCODE_PRINTSCREEN, SDL_SCANCODE_SYSREQ},
    };
    std::map<int, int> owner;
    int mapped = 0;
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode)
    {
        const int code = platform::KeyCodeFromScancode(scancode);
        // Unmapped scancodes all share 0, so they must be skipped or they would count as
        // duplicates.
        if (code == 0)
            continue;
        ++mapped;
        EXPECT_LT(code, 256);
        // emplace keeps the existing entry when the code is taken, so it->second is still the
        // first key that had this code.
        auto [it, fresh] = owner.emplace(code, scancode);
        if (!fresh)
        {
            EXPECT_TRUE(aliases.count({it->second, scancode}))
                << SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode)) << " and "
                << SDL_GetScancodeName(static_cast<SDL_Scancode>(it->second));
        }
    }
    // A nearly empty mapping would pass the uniqueness check without proving anything, so a
    // minimum number of mapped keys is required too.
    EXPECT_GE(mapped, 120);
}

TEST(KeyboardDeviceTest, BuffersChangesAndKeepsTheState)
{
    platform::KeyboardDevice keyboard;
    ASSERT_EQ(keyboard.Acquire(), platform::InputResult::Ok);
    // Acquiring twice is harmless but told apart from the first time by its result.
    EXPECT_EQ(keyboard.Acquire(), platform::InputResult::NothingDone);
    keyboard.HandleEvent(KeyEvent(SDL_SCANCODE_LCTRL, true, 0, 5));
    keyboard.HandleEvent(KeyEvent(SDL_SCANCODE_A, true, 0, 6));
    keyboard.HandleEvent(KeyEvent(SDL_SCANCODE_A, true, 1, 7)); // auto-repeat: not buffered
    keyboard.HandleEvent(KeyEvent(SDL_SCANCODE_A, false, 0, 8));

    platform::KeyboardDevice::KeyState state{};
    EXPECT_EQ(keyboard.GetState(state), platform::InputResult::Ok);
    // The state shows only what is held now: Ctrl is still down, while A was pressed and released
    // and reads 0. The buffer read below still holds both changes of A.
    EXPECT_EQ(state[keycode::LeftControl], 0x80);
    EXPECT_EQ(state[keycode::A], 0);

    platform::KeyboardDevice::EventBuffer events{};
    int count = 0;
    ASSERT_EQ(keyboard.GetEvents(events, count), platform::InputResult::Ok);
    // Four events went in and three come out: Ctrl down at 5, A down at 6 and A up at 8. The
    // repeat at 7 is dropped.
    ASSERT_EQ(count, 3);
    EXPECT_EQ(events[0].keyCode, uint32_t(keycode::LeftControl));
    EXPECT_EQ(events[0].data, 0x80u);
    EXPECT_EQ(events[0].timeStamp, 5u);
    EXPECT_EQ(events[1].keyCode, uint32_t(keycode::A));
    EXPECT_EQ(events[2].keyCode, uint32_t(keycode::A));
    EXPECT_EQ(events[2].data, 0u);
    EXPECT_LT(events[0].sequence, events[1].sequence);

    ASSERT_EQ(keyboard.GetEvents(events, count), platform::InputResult::Ok);
    EXPECT_EQ(count, 0); // read once

    // Keys without a code are ignored.
    keyboard.HandleEvent(KeyEvent(SDL_SCANCODE_F24, true));
    keyboard.GetEvents(events, count);
    EXPECT_EQ(count, 0);
}

TEST(KeyboardDeviceTest, KeepsTheFirst32ChangesBetweenReads)
{
    platform::KeyboardDevice keyboard;
    keyboard.Acquire();
    // The first 26 events press A to Z and the other 14 release A to N, so each one is a real
    // change and competes for a place in the buffer.
    for (int i = 0; i < 40; ++i)
        keyboard.HandleEvent(KeyEvent(static_cast<SDL_Scancode>(SDL_SCANCODE_A + i % 26), i < 26));
    platform::KeyboardDevice::EventBuffer events{};
    int count = 0;
    keyboard.GetEvents(events, count);
    ASSERT_EQ(count, 32);
    EXPECT_EQ(events[0].keyCode, uint32_t(keycode::A));
    // Index 31 is the release of F, since 31 % 26 = 5. The last eight changes found the buffer
    // full.
    EXPECT_EQ(events[31].keyCode,
              uint32_t(platform::KeyCodeFromScancode(SDL_SCANCODE_A + 31 % 26)));
    keyboard.GetEvents(events, count);
    // Changes that did not fit are gone for good: they do not turn up in the next read.
    EXPECT_EQ(count, 0);
}

TEST(KeyboardDeviceTest, LosingTheFocusReleasesEverything)
{
    platform::KeyboardDevice keyboard;
    keyboard.Acquire();
    keyboard.HandleEvent(KeyEvent(SDL_SCANCODE_RCTRL, true));
    keyboard.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));

    platform::KeyboardDevice::KeyState state{};
    keyboard.GetState(state);
    EXPECT_EQ(state[keycode::RightControl], 0);
    platform::KeyboardDevice::EventBuffer events{};
    // Starts at a value other than 0 so that the check below proves a failed read resets the
    // count.
    int count = 5;
    // The loss is reported once as InputLost, and later reads say NotAcquired. The earlier press
    // of right Ctrl is not handed out.
    EXPECT_EQ(keyboard.GetEvents(events, count), platform::InputResult::InputLost);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(keyboard.GetEvents(events, count), platform::InputResult::NotAcquired);
    // Without the focus the device cannot be acquired. After the focus returns, the caller still
    // has to acquire it again before reading keys.
    EXPECT_EQ(keyboard.Acquire(), platform::InputResult::OtherAppHasPriority);

    keyboard.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(keyboard.Acquire(), platform::InputResult::Ok);
    keyboard.HandleEvent(KeyEvent(SDL_SCANCODE_SPACE, true));
    keyboard.GetEvents(events, count);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(events[0].keyCode, uint32_t(keycode::Space));
}

class MouseMessageSourceTest : public ::testing::Test
{
protected:
    MouseMessageSourceTest()
    {
        // The handler captures this, so it is set in the constructor body, when messages_ exists
        // as well even though it is declared after mouse_.
        mouse_.SetHandler([this](platform::MouseMessage message, int32_t value)
                          { messages_.emplace_back(message, value); });
    }
    void Button(bool down, uint8_t button, uint32_t time, int x = 10, int y = 10)
    {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = button;
        event.button.timestamp = time;
        event.button.x = x;
        event.button.y = y;
        mouse_.HandleEvent(event);
    }
    // The release follows 40 ms after the press, so a gap measured from press to press differs
    // from one measured from the release.
    void Click(uint32_t time, int x = 10, int y = 10)
    {
        Button(true, SDL_BUTTON_LEFT, time, x, y);
        Button(false, SDL_BUTTON_LEFT, time + 40, x, y);
    }
    void Wheel(int y, bool flipped = false)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.y = y;
        event.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
        mouse_.HandleEvent(event);
    }
    // Only LeftUp is left out, so the releases of other buttons still appear in the result.
    std::vector<platform::MouseMessage> Presses() const
    {
        std::vector<platform::MouseMessage> presses;
        for (const auto& [message, value] : messages_)
            if (message != platform::MouseMessage::LeftUp)
                presses.push_back(message);
        return presses;
    }

    platform::MouseMessageSource mouse_;
    std::vector<std::pair<platform::MouseMessage, int32_t>> messages_;
};

using M = platform::MouseMessage;

TEST_F(MouseMessageSourceTest, SecondLeftPressInTimeIsADoubleClick)
{
    Click(1000);
    Click(1300);
    // This press comes only 200 ms after the one at 1300, but that one already completed a pair,
    // so it counts as a first press and the one at 1800 completes the new pair.
    Click(1500); // a third press starts a new pair
    Click(1800);
    ASSERT_EQ(messages_.size(), 8u);
    EXPECT_EQ(messages_[0].first, M::LeftDown);
    EXPECT_EQ(messages_[1].first, M::LeftUp);
    EXPECT_EQ(messages_[2].first, M::LeftDoubleClick);
    EXPECT_EQ(messages_[3].first, M::LeftUp);
    EXPECT_EQ(Presses(),
              (std::vector<M>{M::LeftDown, M::LeftDoubleClick, M::LeftDown, M::LeftDoubleClick}));
}

TEST_F(MouseMessageSourceTest, TooLateTooFarOrBrokenIsNoDoubleClick)
{
    Click(1000);
    // The presses are 501 ms apart, just over the limit, although only 461 ms have passed since
    // the release at 1040. The time therefore counts from press to press.
    Click(1501); // more than 500 ms later
    EXPECT_EQ(Presses(), (std::vector<M>{M::LeftDown, M::LeftDown}));
    // Clears only the recorded messages; the mouse source keeps its memory of the last press. The
    // next group therefore starts seconds later, too late to pair with it.
    messages_.clear();

    Click(5000, 10, 10);
    Click(5100, 13, 10); // three pixels away
    // This is 2 pixels from (13, 10) on both axes but 5 across from the first press at 10. The
    // press that came too far away has become the new reference point.
    Click(5200, 15, 12); // within two of the previous press
    EXPECT_EQ(Presses(), (std::vector<M>{M::LeftDown, M::LeftDown, M::LeftDoubleClick}));
    messages_.clear();

    Click(9000);
    // The two left presses are 100 ms apart at the same spot, so only the right button between
    // them keeps the second from being a double click.
    Button(true, SDL_BUTTON_RIGHT, 9050);
    Button(false, SDL_BUTTON_RIGHT, 9060);
    Click(9100);
    EXPECT_EQ(Presses(), (std::vector<M>{M::LeftDown, M::RightDown, M::RightUp, M::LeftDown}));
}

TEST_F(MouseMessageSourceTest, ButtonsAndWheel)
{
    Button(true, SDL_BUTTON_RIGHT, 0);
    Button(false, SDL_BUTTON_RIGHT, 0);
    Button(true, SDL_BUTTON_MIDDLE, 0);
    Button(false, SDL_BUTTON_MIDDLE, 0);
    Button(true, SDL_BUTTON_X1, 0); // no message for extra buttons
    Wheel(1);
    Wheel(-2);
    // One wheel step is worth 120 and a flipped wheel reverses the sign, so this gives -120, where
    // the -2 above gives -240. A movement of 0 sends no message.
    Wheel(1, true);
    Wheel(0);
    const std::vector<std::pair<M, int32_t>> expected = {
        {M::RightDown, 0}, {M::RightUp, 0},  {M::MiddleDown, 0}, {M::MiddleUp, 0},
        {M::Wheel, 120},   {M::Wheel, -240}, {M::Wheel, -120},
    };
    // Comparing the whole list also proves that the extra button and the zero wheel step added
    // nothing.
    EXPECT_EQ(messages_, expected);
}
} // namespace
