/*
 * Starts the system's opener for a target and later tells the caller, through the outcome, whether
 * it opened. Open only queues the hand-over; Poll has to be called repeatedly to settle it, by
 * exit status or by waiting time. A failed start is answered from Poll as well, so an outcome
 * never runs inside Open.
 */
#include "engine/GSystemDesktopOpener.h"

#include <utility>

#include "engine/GDebugLog.h"
#include "platform/Clock.h"
#include "platform/Shell.h"
#include "platform/StartedProgram.h"

GSystemDesktopOpener::GSystemDesktopOpener(std::uint32_t stillRunningMeansOpenedMs)
    : stillRunningMeansOpenedMs_(stillRunningMeansOpenedMs)
{
}

// Defined here because the header only forward-declares StartedProgram, and unique_ptr needs the
// complete type to destroy it.
GSystemDesktopOpener::~GSystemDesktopOpener() = default;

void GSystemDesktopOpener::Open(const std::string& target, Outcome outcome)
{
    std::string error;
    // Braced initialisers run left to right, so the clock is read after the opener was started and
    // the wait does not include the start itself.
    HandOver handOver{target, platform::OpenWithSystem(target, error), platform::MillisecondClock(),
                      std::move(outcome)};
    if (handOver.opener)
        GetDebugLog().WriteLine("Handed to the desktop: " + target);
    else
        GetDebugLog().WriteLine("The desktop's opener could not be started for " + target + ": " +
                                error);
    handOvers_.push_back(std::move(handOver));
}

void GSystemDesktopOpener::Poll()
{
    // Outcomes run after the list is settled: one may hand something else over.
    std::vector<std::pair<Outcome, bool>> settled;
    const std::uint32_t now = platform::MillisecondClock();
    for (auto it = handOvers_.begin(); it != handOvers_.end();)
    {
        bool opened = false;
        if (!it->opener)
        {
            // Nothing was started, so there is nothing to wait for: the first poll settles it as
            // not opened.
            opened = false;
        }
        else if (it->opener->HasEnded())
        {
            opened = it->opener->ExitStatus() == 0;
            GetDebugLog().WriteLine(opened ? "The desktop opened " + it->target
                                           : "The desktop could not open " + it->target +
                                                 " (its opener ended with " +
                                                 std::to_string(it->opener->ExitStatus()) + ")");
        }
        else if (now - it->startedMs >= stillRunningMeansOpenedMs_)
        {
            // The unsigned subtraction holds across a wrap of the clock: started at 0xFFFFFF00 and
            // read at 0x100 gives 512 ms.
            opened = true;
            GetDebugLog().WriteLine("The desktop is showing " + it->target);
        }
        else
        {
            ++it;
            continue;
        }
        // The outcome is moved out first, as the erase destroys the rest of the hand-over.
        settled.emplace_back(std::move(it->outcome), opened);
        it = handOvers_.erase(it);
    }
    for (auto& [outcome, opened] : settled)
    {
        if (outcome)
            outcome(opened);
    }
}

void InstallDesktopOpener()
{
    // Immortal like the hook: a hand-over may still be answered while the game shuts down.
    static GImmortal<GSystemDesktopOpener> opener;
    DesktopOpener().Install(&opener.Get());
}
