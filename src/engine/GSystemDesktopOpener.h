#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/GDesktopOpener.h"

namespace platform
{
class StartedProgram;
}

// The desktop's own opener: xdg-open, started with the target as its one argument (never
// through a shell), left to run while the frames go on. Its exit status says whether the
// desktop found a program: 0 when it did, anything else when it did not (3: no program for
// this kind of file or address). An opener that has not ended after a good while has found
// one: on a desktop without an opener of its own, xdg-open runs the program it found in its
// own place and ends only when that program is closed. Its failures take a few seconds on a
// busy machine (it asks several helpers in turn), so the wait is long enough that a slow "no"
// is hardly ever taken for a "yes".
class GSystemDesktopOpener final : public GDesktopOpener
{
public:
    static constexpr std::uint32_t kStillRunningMeansOpenedMs = 15000;

    explicit GSystemDesktopOpener(
        std::uint32_t stillRunningMeansOpenedMs = kStillRunningMeansOpenedMs);
    ~GSystemDesktopOpener() override;

    void Open(const std::string& target, Outcome outcome) override;
    void Poll() override;

private:
    struct HandOver
    {
        std::string target;
        std::unique_ptr<platform::StartedProgram> opener;
        std::uint32_t startedMs = 0;
        Outcome outcome;
    };

    std::uint32_t stillRunningMeansOpenedMs_;
    std::vector<HandOver> handOvers_;
};

// Installs the desktop's own opener into DesktopOpener(); the game's start-up calls it once.
void InstallDesktopOpener();
