#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/StartedProgram.h"

namespace platform
{
// Starts a program with an argument vector (never through a shell) and does not wait for
// it. False, with the reason in error, when it could not be started.
bool SpawnDetached(const std::vector<std::string>& argv, std::string& error);
// Hands a file, folder or web address to the desktop's handler (xdg-open), left to the
// desktop: it holds none of the game's files and outlives it. Whether the desktop found a
// program for it is the opener's exit status (0 when it did), known when it ends. Null, with
// the reason in error, when the opener could not be started.
std::unique_ptr<StartedProgram> OpenWithSystem(const std::string& target, std::string& error);
// The argument vector OpenWithSystem starts.
std::vector<std::string> OpenWithSystemCommand(const std::string& target);
// Percent-encodes everything except unreserved characters, for URLs and mail links.
std::string PercentEncode(const std::string& text);
} // namespace platform
