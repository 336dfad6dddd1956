#pragma once
#include <string>
#include <vector>

namespace platform
{
// Starts a program with an argument vector (never through a shell) and does not wait for
// it. False, with the reason in error, when it could not be started.
bool SpawnDetached(const std::vector<std::string>& argv, std::string& error);
// Opens a file, folder or web address with the desktop's handler (xdg-open).
bool OpenWithSystem(const std::string& target, std::string& error);
// The argument vector OpenWithSystem starts.
std::vector<std::string> OpenWithSystemCommand(const std::string& target);
// Percent-encodes everything except unreserved characters, for URLs and mail links.
std::string PercentEncode(const std::string& text);
} // namespace platform
