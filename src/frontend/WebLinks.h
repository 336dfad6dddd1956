#pragma once
#include <string>

// Links that come from data files (content packs, store pages) are opened only when they
// are plain http or https addresses, through the desktop's opener with the address as one
// argument. True when the link was handed to the opener.
bool IsWebLink(const std::string& link);
bool OpenWebLink(const std::string& link);
