/*
 * Checks that text commands become scripted input steps and that those steps arrive as ordinary
 * SDL events. The table test calls the line parser alone, while the pump test writes a script
 * file, opens it and alternates Feed with PumpEvents, recording what a listener receives in each
 * round. Feed has to come before PumpEvents in a round for its step to show up there. The listener
 * and the quit request outlast a single test, so the fixture clears both.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "GfxTestSupport.h"
#include "platform/EventScript.h"
#include "platform/Window.h"

#include <string>
#include <vector>

namespace
{
using platform::EventScript;
using platform::ScriptedStep;
using Kind = ScriptedStep::Kind;

struct LineCase
{
    const char* line;
    // An empty list stands for two expectations: ParseLine returns false and adds no steps.
    std::vector<ScriptedStep> steps; // empty: no command
};

TEST(EventScriptTest, LinesBecomeTheirSteps)
{
    // The numbers in a step are x, y and a value, which holds the mouse button (1 left, 3 right),
    // the key code or the pumps to wait. Mouse commands start with a Move so that the pointer is
    // in place before the button changes. Leading blanks, tabs and a trailing carriage return are
    // accepted.
    const LineCase cases[] = {
        {"move 10 20", {{Kind::Move, 10, 20, 0}}},
        {"click 5 6",
         {{Kind::Move, 5, 6, 0}, {Kind::ButtonDown, 5, 6, 1}, {Kind::ButtonUp, 5, 6, 1}}},
        {"  rightclick\t7 8\r",
         {{Kind::Move, 7, 8, 0}, {Kind::ButtonDown, 7, 8, 3}, {Kind::ButtonUp, 7, 8, 3}}},
        {"press 3 4", {{Kind::Move, 3, 4, 0}, {Kind::ButtonDown, 3, 4, 1}}},
        {"release 9 10", {{Kind::Move, 9, 10, 0}, {Kind::ButtonUp, 9, 10, 1}}},
        {"key 28", {{Kind::KeyDown, 0, 0, 28}, {Kind::KeyUp, 0, 0, 28}}},
        {"key 200", {{Kind::KeyDown, 0, 0, 200}, {Kind::KeyUp, 0, 0, 200}}},
        {"wait 3", {{Kind::Wait, 0, 0, 3}}},
        {"quit", {{Kind::Quit, 0, 0, 0}}},
        // Not commands: unknown words, missing or extra numbers, out of range, no key.
        {"jump 1 2", {}},
        {"click 5", {}},
        {"click 5 6 7", {}},
        {"press 3", {}},
        {"release 1 2 3", {}},
        {"move -1 4", {}},
        {"move 4 x", {}},
        {"wait 0", {}},
        {"key 0", {}},
        {"key 256", {}},
        {"key 84", {}}, // no key of the keyboard has code 0x54
        {"quit now", {}},
        {"", {}},
    };
    for (const LineCase& test : cases)
    {
        std::vector<ScriptedStep> steps;
        EXPECT_EQ(EventScript::ParseLine(test.line, steps), !test.steps.empty()) << test.line;
        EXPECT_EQ(steps, test.steps) << test.line;
    }
}

class EventScriptPumpTest : public testsupport::GfxFixture
{
protected:
    void TearDown() override
    {
        // The listener captures locals of the test body by reference, and these are gone by now,
        // so it must be removed before anything pumps events again.
        platform::ClearEventListeners();
        platform::ClearQuitRequest();
        GfxFixture::TearDown();
    }
};

// Each step is one pump: a frame runs between the move and the press, as for a player, and
// waits hold the steps behind them. Lines that are no commands are skipped.
TEST_F(EventScriptPumpTest, StepsReachThePumpsListenersOnePerPump)
{
    ASSERT_TRUE(platform::HasPlatformWindow());
    const std::string path = UserRoot() + "/events.txt";
    testsupport::WriteFile(path, "# the road\nclick 12 34\nnonsense\nwait 2\nkey 1\nquit\n");
    EventScript script;
    ASSERT_TRUE(script.Open(path));

    std::vector<std::vector<SDL_Event>> pumps;
    // Events go into the last list, so each round must add its list before it pumps.
    platform::AddEventListener([&](const SDL_Event& event) { pumps.back().push_back(event); });
    // Three pumps for the click, two for the wait, two for the key and one for quit make eight.
    // The ninth shows that nothing follows.
    for (int pump = 0; pump < 9; ++pump)
    {
        pumps.emplace_back();
        script.Feed();
        platform::PumpEvents();
    }

    // The window system may add events of its own; only the script's are looked at.
    std::vector<std::vector<uint32_t>> types;
    for (const auto& events : pumps)
    {
        types.emplace_back();
        for (const SDL_Event& event : events)
        {
            if (event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN ||
                event.type == SDL_MOUSEBUTTONUP || event.type == SDL_KEYDOWN ||
                event.type == SDL_KEYUP || event.type == SDL_QUIT)
            {
                types.back().push_back(event.type);
            }
        }
    }
    const std::vector<std::vector<uint32_t>> expected = {
        {SDL_MOUSEMOTION}, {SDL_MOUSEBUTTONDOWN}, {SDL_MOUSEBUTTONUP}, {}, {},
        {SDL_KEYDOWN},     {SDL_KEYUP},           {SDL_QUIT},          {}};
    EXPECT_EQ(types, expected);

    const SDL_Event& down = pumps[1].front();
    EXPECT_EQ(down.button.button, SDL_BUTTON_LEFT);
    EXPECT_EQ(down.button.x, 12);
    EXPECT_EQ(down.button.y, 34);
    int x = 0;
    int y = 0;
    platform::GetMousePosition(x, y);
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 34);
    const SDL_Event& key = pumps[5].front();
    // Script key codes are not SDL scancodes: code 1 is translated to Escape, which SDL numbers
    // 41.
    EXPECT_EQ(key.key.keysym.scancode, SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(platform::QuitRequested());
}

TEST(EventScriptTest, AMissingScriptIsNotOpenAndFeedsNothing)
{
    EventScript script;
    EXPECT_FALSE(script.Open("/nonexistent/veltrane-events"));
    EXPECT_FALSE(script.IsOpen());
    ScriptedStep step;
    // Without an open script NextStep reports that there is no step, so callers need not test
    // IsOpen first.
    EXPECT_FALSE(script.NextStep(step));
}
} // namespace
