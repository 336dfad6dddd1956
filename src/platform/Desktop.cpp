/*
 * Asks SDL for the first display's size and turns termination signals into a flag that the program
 * polls. The handler does nothing but set that flag, since very little is allowed inside a signal
 * handler.
 */
#include "platform/Desktop.h"

#include <SDL.h>

#include <csignal>

namespace platform
{
namespace
{
volatile std::sig_atomic_t terminationRequested = 0;

extern "C" void OnTerminationSignal(int)
{
    terminationRequested = 1;
}
} // namespace

void GetDesktopSize(int& width, int& height)
{
    width = 1024;
    height = 768;
    // Video is started only when it is not up yet; if that fails, the defaults set above stand.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        return;
    }
    SDL_DisplayMode mode{};
    if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0)
    {
        width = mode.w;
        height = mode.h;
    }
}

void InstallTerminationHandler()
{
    struct sigaction action
    {
    };
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool TerminationRequested()
{
    return terminationRequested != 0;
}
} // namespace platform
