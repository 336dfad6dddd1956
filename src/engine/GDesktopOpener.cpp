/*
 * Supplies the opener that answers while no real one is installed: Open logs the target and queues
 * its outcome, and Poll later reports each queued outcome as not opened.
 */
#include "engine/GDesktopOpener.h"

#include <utility>
#include <vector>

#include "engine/GDebugLog.h"

namespace
{
class NullDesktopOpener final : public GDesktopOpener
{
public:
    void Open(const std::string& target, Outcome outcome) override
    {
        GetDebugLog().WriteLine("Not handed to the desktop (no opener installed): " + target);
        refused_.push_back(std::move(outcome));
    }
    void Poll() override
    {
        std::vector<Outcome> refused;
        // The queue is emptied before any outcome runs, so an outcome that calls Open again adds
        // to the fresh queue for the next Poll and does not disturb this loop.
        refused.swap(refused_);
        for (Outcome& outcome : refused)
        {
            // Calling an empty std::function would throw, so a caller may pass no outcome.
            if (outcome)
                outcome(false);
        }
    }

private:
    std::vector<Outcome> refused_;
};
} // namespace

GHook<GDesktopOpener>& DesktopOpener()
{
    return StaticHook<GDesktopOpener, NullDesktopOpener>("desktop opener", "InstallDesktopOpener");
}
