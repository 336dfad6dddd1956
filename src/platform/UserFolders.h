#pragma once
#include <string>

namespace platform
{
// The user's documents folder: XDG_DOCUMENTS_DIR, else the DOCUMENTS entry of the
// user-dirs file, else $HOME/Documents. No trailing separator.
std::string DocumentsFolder();
// $XDG_CONFIG_HOME, else $HOME/.config.
std::string ConfigFolder();
// The path of the running program.
std::string ExecutablePath();
} // namespace platform
