#pragma once
#include <functional>
#include <string>

#include "engine/GHook.h"

// Hands a file, a web address or a mail link to the desktop: the one way the game shows
// something outside itself (the manuals, web pages, the error-report mail). Whether the
// desktop could show it is known only some time later, so the frame calls Poll once a frame
// and each hand-over's outcome is called from there, on the main thread, never from inside
// Open: true when the desktop took it, false when nothing could show it. The game installs
// the desktop's own opener at start-up (InstallDesktopOpener); the null one hands nothing
// over and answers every hand-over "not opened" at the next Poll.
class GDesktopOpener
{
public:
    using Outcome = std::function<void(bool opened)>;

    virtual ~GDesktopOpener() = default;
    virtual void Open(const std::string& target, Outcome outcome) = 0;
    virtual void Poll() = 0;
};

GHook<GDesktopOpener>& DesktopOpener();
