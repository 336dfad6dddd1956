#pragma once
#include <string>

// The game's manual, in the working folder (the install folder).
inline constexpr const char* kGameManualPath = "VLT Manual.pdf";

// Opens a manual with the desktop and then ends the game at once, as the Manual buttons say;
// what the game keeps (the options, the usage counters, the debug log) is written first. The
// game ends only once the desktop has taken the manual (the hand-over's outcome, a frame or
// more later); a manual that is not there, or that nothing on the desktop could show, is
// named in a message and the game goes on. usageFlag is the usage counter the button marks.
// A second press while the desktop is still being asked does nothing.
void OpenManualAndLeave(const std::string& path, const char* usageFlag);
