#pragma once
#include <string>

// The game's manual, in the working folder (the install folder).
inline constexpr const char* kGameManualPath = "VLT Manual.pdf";

// Opens a manual with the desktop and then ends the game at once, as the Manual buttons say;
// what the game keeps (the options, the usage counters, the debug log) is written first. A
// manual that is not there, or that no program could be started to show, is named in a
// message, and the game goes on. usageFlag is the usage counter the button marks.
void OpenManualAndLeave(const std::string& path, const char* usageFlag);
