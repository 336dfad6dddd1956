/*
 * Feeds hand-built SDL events to a CBaseInputManager and checks which handlers run, in what order
 * and with what key and pointer state. The fixture's tests hand events straight to the keyboard or
 * mouse device, while the window tests push them through SDL's queue and platform::PumpEvents. Key
 * changes wait in the device until GetKeyboardData or Update reads them; button and wheel events
 * reach their handlers as they are handled. RecordingInput overrides those handlers and keeps what
 * arrived, so a test compares whole lists.
 */
#include "GfxTestSupport.h"
#include "TestSupport.h"

#include <SDL2/SDL.h>

#include "engine/CBaseInputManager.h"
#include "engine/GDebugLog.h"
#include "platform/KeyCodes.h"
#include "platform/Window.h"

#include <string>
#include <utility>
#include <vector>

namespace
{
// Writes down every slot call, with the double-click flag for left presses.
class RecordingInput : public CBaseInputManager
{
public:
    void OnWheelUp() override { calls.push_back("wheel up"); }
    void OnWheelDown() override { calls.push_back("wheel down"); }
    void OnLeftButtonDown() override
    {
        // The base handler runs first, so the double-click flag and the position noted below are
        // those left after it has dealt with the press.
        CBaseInputManager::OnLeftButtonDown();
        calls.push_back(IsDoubleClick() ? "left down double" : "left down");
        pressedAt.emplace_back(MouseX(), MouseY());
    }
    void OnLeftButtonUp() override
    {
        CBaseInputManager::OnLeftButtonUp();
        calls.push_back("left up");
    }
    void OnRightButtonDown() override { calls.push_back("right down"); }
    void OnRightButtonUp() override { calls.push_back("right up"); }
    void OnKeyDown(int keyCode) override
    {
        keys.push_back(keyCode);
        // Asked inside the handler and not after the read, because the answer can differ: a key
        // released later in the same frame must still count as held here.
        shiftAtPress.push_back(IsKeyDown(42));
    }

    std::vector<std::string> calls;
    std::vector<int> keys;
    // Runs parallel to keys: entry i tells whether key code 42, the left Shift, was down when
    // keys[i] was delivered.
    std::vector<bool> shiftAtPress;
    std::vector<std::pair<float, float>> pressedAt;
};

SDL_Event Key(SDL_Scancode scancode, bool down)
{
    // Zeroed, so the fields not set here, such as the repeat flag, say that this is a plain first
    // press.
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.scancode = scancode;
    return event;
}

// The time is SDL's timestamp in milliseconds and decides what counts as a double click. The
// position is fixed at (50, 60), which the window tests expect to read back.
SDL_Event Button(bool down, uint8_t button, uint32_t time)
{
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button;
    event.button.timestamp = time;
    event.button.x = 50;
    event.button.y = 60;
    return event;
}

SDL_Event Wheel(int notches)
{
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = notches;
    return event;
}

class CBaseInputManagerTest : public testsupport::UserRootFixture
{
protected:
    void SetUp() override
    {
        // The user root comes first because Init writes to the debug log that is read from under
        // it.
        UserRootFixture::SetUp();
        input_.Init();
    }
    // Only stores the change in the device; OnKeyDown runs at the next GetKeyboardData or Update.
    void Press(SDL_Scancode scancode) { input_.Keyboard()->HandleEvent(Key(scancode, true)); }
    void Release(SDL_Scancode scancode) { input_.Keyboard()->HandleEvent(Key(scancode, false)); }
    RecordingInput input_;
};

TEST_F(CBaseInputManagerTest, InitLogsAndStartsEmpty)
{
    const std::string log = testsupport::ReadFile(UserRoot() + "/debug/debug.txt");
    const auto started = log.find("Initialising Direct Input");
    ASSERT_NE(started, std::string::npos);
    // Searching from the first match proves the order. It also needs two messages: the finishing
    // line contains the starting text, but alone it would be matched past its first word and this
    // search would fail.
    EXPECT_NE(log.find("Finished Initialising Direct Input", started), std::string::npos);
    EXPECT_EQ(input_.MouseX(), 100.0f);
    EXPECT_EQ(input_.MouseY(), 100.0f);
    EXPECT_FALSE(input_.IsControlDown());
    input_.Mouse()->HandleEvent(Button(true, SDL_BUTTON_LEFT, 100));
    EXPECT_TRUE(input_.IsLeftButtonHeld()) << "initialised: the window's buttons arrive";
}

TEST_F(CBaseInputManagerTest, DeliversPressesNotReleases)
{
    Press(SDL_SCANCODE_ESCAPE);
    Release(SDL_SCANCODE_ESCAPE);
    Press(SDL_SCANCODE_LSHIFT);
    Press(SDL_SCANCODE_E);
    Release(SDL_SCANCODE_E);
    Press(SDL_SCANCODE_UP);
    input_.GetKeyboardData();
    // Handlers get the game's key codes, not SDL's scancodes: Escape is 1, left Shift 42, E 18 and
    // Up 200, in the order pressed.
    EXPECT_EQ(input_.keys, (std::vector<int>{1, 42, 18, 200}));
    EXPECT_TRUE(input_.IsKeyDown(42));
    EXPECT_FALSE(input_.IsKeyDown(18));
    input_.GetKeyboardData();
    EXPECT_EQ(input_.keys.size(), 4u); // each press once
}

// A fast typist (or a test driver) can press and release Shift around a letter within one
// frame: the letter's handler must still see Shift held.
TEST_F(CBaseInputManagerTest, HandlersSeeTheKeysHeldAtTheirOwnPress)
{
    Press(SDL_SCANCODE_H);
    Release(SDL_SCANCODE_H);
    Press(SDL_SCANCODE_LSHIFT);
    Press(SDL_SCANCODE_E);
    Release(SDL_SCANCODE_E);
    Release(SDL_SCANCODE_LSHIFT);
    Press(SDL_SCANCODE_R);
    input_.GetKeyboardData();
    EXPECT_EQ(input_.keys, (std::vector<int>{35, 42, 18, 19}));
    // H came before Shift, Shift counts itself as held, E was pressed under it and R after its
    // release. Judging by the state at the end of the frame would give false for all four.
    EXPECT_EQ(input_.shiftAtPress, (std::vector<bool>{false, true, true, false}));
    // After the frame the state is the device's own again.
    EXPECT_FALSE(input_.IsKeyDown(42));
    EXPECT_TRUE(input_.IsKeyDown(19));
    EXPECT_FALSE(input_.IsKeyDown(18));
}

TEST_F(CBaseInputManagerTest, PressesBeyond32AreLost)
{
    // Twenty pairs make 40 changes, 8 more than the buffer holds. The read empties it, so the
    // press after it arrives again as the 17th.
    for (int i = 0; i < 20; ++i)
    {
        Press(SDL_SCANCODE_SPACE);
        Release(SDL_SCANCODE_SPACE);
    }
    input_.GetKeyboardData();
    EXPECT_EQ(input_.keys.size(), 16u); // 32 changes buffered: 16 presses, 16 releases
    Press(SDL_SCANCODE_SPACE);
    input_.GetKeyboardData();
    EXPECT_EQ(input_.keys.size(), 17u);
}

TEST_F(CBaseInputManagerTest, ControlIsEitherControlKey)
{
    for (SDL_Scancode control : {SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL})
    {
        Press(control);
        input_.GetKeyboardData();
        EXPECT_TRUE(input_.IsControlDown());
        // Released and read before the next round, so the second control key is tested alone.
        Release(control);
        input_.GetKeyboardData();
        EXPECT_FALSE(input_.IsControlDown());
    }
    Press(SDL_SCANCODE_LALT);
    input_.GetKeyboardData();
    EXPECT_FALSE(input_.IsControlDown());
}

TEST_F(CBaseInputManagerTest, FocusLossAcquiresAgainAndDropsTheFrame)
{
    Press(SDL_SCANCODE_LCTRL);
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // Losing the focus discards the waiting press as well as the held state, so Control neither
    // fires nor stays stuck down.
    input_.Keyboard()->HandleEvent(lost);
    input_.GetKeyboardData();
    EXPECT_FALSE(input_.IsControlDown());
    EXPECT_TRUE(input_.keys.empty());
    // Typing shows the window has the focus again; the next read acquires.
    Press(SDL_SCANCODE_A);
    // This read only acquires the keyboard again, so A is lost and B is the first key delivered.
    input_.GetKeyboardData();
    Press(SDL_SCANCODE_B);
    input_.GetKeyboardData();
    EXPECT_EQ(input_.keys, (std::vector<int>{keycode::B}));
}

TEST_F(CBaseInputManagerTest, DoubleClickArrivesAsASecondFlaggedPress)
{
    auto* mouse = input_.Mouse();
    mouse->HandleEvent(Button(true, SDL_BUTTON_LEFT, 100));
    EXPECT_TRUE(input_.IsLeftButtonHeld());
    mouse->HandleEvent(Button(false, SDL_BUTTON_LEFT, 150));
    EXPECT_FALSE(input_.IsLeftButtonHeld());
    // 200 ms after the first press, so it is flagged as double; the press at 2000 comes 1700 ms
    // after this one and is single. The middle button leaves no entry.
    mouse->HandleEvent(Button(true, SDL_BUTTON_LEFT, 300));
    mouse->HandleEvent(Button(false, SDL_BUTTON_LEFT, 350));
    mouse->HandleEvent(Button(true, SDL_BUTTON_RIGHT, 400));
    mouse->HandleEvent(Button(false, SDL_BUTTON_RIGHT, 410));
    mouse->HandleEvent(Button(true, SDL_BUTTON_MIDDLE, 420));
    mouse->HandleEvent(Button(true, SDL_BUTTON_LEFT, 2000));
    EXPECT_EQ(input_.calls,
              (std::vector<std::string>{"left down", "left up", "left down double", "left up",
                                        "right down", "right up", "left down"}));
    EXPECT_FALSE(input_.IsDoubleClick());
}

TEST_F(CBaseInputManagerTest, WheelBySign)
{
    input_.Mouse()->HandleEvent(Wheel(1));
    input_.Mouse()->HandleEvent(Wheel(-1));
    // Three notches in one event still make one call, since only the sign is looked at.
    input_.Mouse()->HandleEvent(Wheel(3));
    input_.OnMouseMessage(platform::MouseMessage::Wheel, 0); // not above 0: down
    EXPECT_EQ(input_.calls,
              (std::vector<std::string>{"wheel up", "wheel down", "wheel up", "wheel down"}));
}

TEST(CBaseInputManagerBeforeInit, NoKeysAndNoMouse)
{
    RecordingInput input;
    // Without the fixture Init has not run, so Update has to cope with missing devices and Mouse()
    // gives null.
    input.Update(); // no device yet: nothing happens
    EXPECT_TRUE(input.keys.empty());
    EXPECT_EQ(input.Mouse(), nullptr);
}

// The whole way from SDL's event queue: keys, buttons and the cursor position. Needs a
// window (the offscreen video driver in headless runs).
class CBaseInputManagerWindowTest : public CBaseInputManagerTest
{
protected:
    void SetUp() override
    {
        // The window the drawing tests share stays for the whole run.
        testsupport::EnsureHeadlessEngine();
        // Runs after the engine is up, because this call initialises the input and the window
        // should exist by then.
        CBaseInputManagerTest::SetUp();
    }
    void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    // Delivers the motion but runs no frame; the test calls Update itself to choose when the frame
    // happens.
    void MoveTo(int x, int y)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        Push(event);
        platform::PumpEvents();
    }
};

TEST_F(CBaseInputManagerWindowTest, EventsFromTheQueue)
{
    Push(Key(SDL_SCANCODE_F1, true));
    Push(Button(true, SDL_BUTTON_LEFT, 10));
    Push(Button(false, SDL_BUTTON_LEFT, 20));
    Push(Button(true, SDL_BUTTON_LEFT, 30));
    platform::PumpEvents();
    // The pump alone delivers the buttons; F1 waits for this update. The pointer ends at (50, 60)
    // through the button events, with no motion sent.
    input_.Update();
    EXPECT_EQ(input_.keys, (std::vector<int>{0x3B}));
    EXPECT_EQ(input_.calls, (std::vector<std::string>{"left down", "left up", "left down double"}));
    EXPECT_EQ(input_.MouseX(), 50.0f);
    EXPECT_EQ(input_.MouseY(), 60.0f);
}

TEST_F(CBaseInputManagerWindowTest, StillCountWhileTheMouseRests)
{
    MoveTo(200, 200);
    input_.Update(); // from the start position (100, 100) to (200, 200)
    input_.Update(); // moved: the rest point becomes (200, 200)
    EXPECT_EQ(input_.StillCount(), 0);
    // The count lags a frame behind a move: an update judges the position of the frame before,
    // then takes the new one. Hence (212, 200) still counts up to 3 at its first update and resets
    // at the second.
    MoveTo(211, 189);
    input_.Update();
    input_.Update();
    EXPECT_EQ(input_.StillCount(), 2); // within 12 pixels either way
    MoveTo(212, 200);
    input_.Update();
    EXPECT_EQ(input_.StillCount(), 3);
    input_.Update(); // 12 pixels away: rests anew
    EXPECT_EQ(input_.StillCount(), 0);
    input_.Update();
    EXPECT_EQ(input_.StillCount(), 1);
    EXPECT_EQ(input_.MouseX(), 212.0f);
}
// A move onto a button and the press on it, both between two frames (a quick flick onto the
// next screen's button), press there and not where the frame before left the pointer.
TEST_F(CBaseInputManagerWindowTest, APressIsWhereThePointerIsBeforeTheNextFrame)
{
    MoveTo(200, 200);
    input_.Update();
    // No Update follows the move, so the last frame still has the pointer at (200, 200) when the
    // press arrives.
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 50;
    move.motion.y = 60;
    Push(move);
    Push(Button(true, SDL_BUTTON_LEFT, 10));
    platform::PumpEvents();
    ASSERT_EQ(input_.pressedAt.size(), 1u);
    EXPECT_EQ(input_.pressedAt[0], std::make_pair(50.0f, 60.0f));
}
} // namespace
