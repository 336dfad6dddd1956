#pragma once
#include <string>

// Records the install folder as the value "vltinstallpath" of the key
// "software\Dravolk Games", where the maker's other tools look for the game. True when
// the value was written.
bool WriteInstallPathToRegistry(const std::string& installFolder);
