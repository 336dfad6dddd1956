#pragma once

namespace platform
{
// The size of the desktop of the first display; 1024 x 768 when it cannot be read.
void GetDesktopSize(int& width, int& height);
// SIGTERM and SIGINT ask the game to close, as closing its window does.
void InstallTerminationHandler();
bool TerminationRequested();
} // namespace platform
