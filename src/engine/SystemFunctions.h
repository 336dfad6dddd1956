#pragma once
#include <string>

// Creates every missing folder of the path (given without a trailing separator). When the
// path still does not exist afterwards the program ends through FatalWindowsError.
void EnsureDirectoryExists(const std::string& path);

// Shows the system's text for the last error in a box captioned "WindowsError", writes the
// operation name to the debug log and ends the process with the error code.
[[noreturn]] void FatalWindowsError(const std::string& operationName);

// The original's system test; true on every system this build runs on.
bool IsWindowsXPOrLater();
