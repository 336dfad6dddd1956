#pragma once
// The desktop as a test sees it: every target handed over is recorded, and taken: each
// hand-over's outcome is answered "opened" at the next Poll, as the frames poll the desktop.
// Installed while it lives. Header-only.
#include <string>
#include <utility>
#include <vector>

#include "engine/GDesktopOpener.h"

namespace testsupport
{
class RecordingDesktop final : public GDesktopOpener
{
public:
    RecordingDesktop() : installed_(DesktopOpener(), *this) {}
    RecordingDesktop(const RecordingDesktop&) = delete;
    RecordingDesktop& operator=(const RecordingDesktop&) = delete;

    void Open(const std::string& target, Outcome outcome) override
    {
        targets.push_back(target);
        if (outcome)
            taken_.push_back(std::move(outcome));
    }
    void Poll() override
    {
        std::vector<Outcome> taken;
        taken.swap(taken_);
        for (Outcome& outcome : taken)
            outcome(true);
    }

    std::vector<std::string> targets;

private:
    std::vector<Outcome> taken_;
    ScopedHook<GDesktopOpener> installed_;
};
} // namespace testsupport
