#pragma once
// The game's own desktop opener installed for a test, and the frames' polling of it, for tests
// of what the game hands to the desktop (with a ShellStub as the desktop). Header-only.
#include <chrono>
#include <cstddef>
#include <string>
#include <thread>
#include <utility>

#include "engine/GSystemDesktopOpener.h"

namespace testsupport
{
class GameDesktop final : public GDesktopOpener
{
public:
    GameDesktop() : installed_(DesktopOpener(), *this) {}
    GameDesktop(const GameDesktop&) = delete;
    GameDesktop& operator=(const GameDesktop&) = delete;

    // Hands over through the game's opener, counting the hand-overs not answered yet.
    void Open(const std::string& target, Outcome outcome) override
    {
        ++pending_;
        opener_.Open(target,
                     [this, outcome = std::move(outcome)](bool opened)
                     {
                         --pending_;
                         if (outcome)
                             outcome(opened);
                     });
    }
    void Poll() override { opener_.Poll(); }

    // Polls as the frames do until every hand-over is answered (the stand-in ends at once; ten
    // seconds at most).
    void Settle()
    {
        opener_.Poll();
        for (int i = 0; i < 1000 && pending_ > 0; ++i)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            opener_.Poll();
        }
    }
    std::size_t Pending() const { return pending_; }

private:
    GSystemDesktopOpener opener_;
    std::size_t pending_ = 0;
    ScopedHook<GDesktopOpener> installed_;
};
} // namespace testsupport
