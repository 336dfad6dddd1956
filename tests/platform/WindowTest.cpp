/*
 * Drives the platform window through SDL's real event queue: events are pushed, pumped, and then
 * read back through a listener, the mouse position and the quit flag. Listeners and the quit flag
 * outlive a test, so the fixture clears both.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "GfxTestSupport.h"
#include "platform/Window.h"

class WindowTest : public testsupport::GfxFixture
{
protected:
    void TearDown() override
    {
        // The listener below holds a reference to a local vector, so it must be gone before
        // anything pumps events again.
        platform::ClearEventListeners();
        platform::ClearQuitRequest();
        GfxFixture::TearDown();
    }
};

TEST_F(WindowTest, PumpForwardsEveryEventAndRemembersQuit)
{
    ASSERT_TRUE(platform::HasPlatformWindow());
    std::vector<uint32_t> seen;
    platform::AddEventListener([&](const SDL_Event& event) { seen.push_back(event.type); });
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 12;
    motion.motion.y = 34;
    ASSERT_EQ(SDL_PushEvent(&motion), 1);
    EXPECT_TRUE(platform::PumpEvents());
    int x = 0, y = 0;
    platform::GetMousePosition(x, y);
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 34);
    // Searched for, not compared with the last entry, as the window may have queued events of its
    // own.
    EXPECT_NE(std::find(seen.begin(), seen.end(), uint32_t(SDL_MOUSEMOTION)), seen.end());

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    EXPECT_FALSE(platform::PumpEvents());
    EXPECT_TRUE(platform::QuitRequested());
    EXPECT_EQ(seen.back(), uint32_t(SDL_QUIT));
    platform::ClearQuitRequest();
    EXPECT_FALSE(platform::QuitRequested());
}

TEST_F(WindowTest, PresentShowsTheBackBufferInTheWindow)
{
    int width = 0, height = 0;
    platform::GetWindowSize(width, height);
    EXPECT_EQ(width, testsupport::kGfxWidth);
    EXPECT_EQ(height, testsupport::kGfxHeight);
    EXPECT_EQ(Device().Present(), platform::GfxResult::Ok);
}
