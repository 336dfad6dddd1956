#pragma once
#include <string>

// Links that come from data files (content packs, store pages) are opened only when they
// are plain http or https addresses, through the desktop's opener with the address as one
// argument. OpenWebLink answers true when the link was handed to the opener; when nothing on
// the desktop can show it, a message names the address a frame or more later.
bool IsWebLink(const std::string& link);
bool OpenWebLink(const std::string& link);

// The install data's pages on the game's server (data/contentstore.ini): the value of a key,
// blanks trimmed; empty when missing.
inline constexpr const char* kStorePagesFile = "data/contentstore.ini";
std::string StorePageBase(const std::string& key);
// A stored page as an address: a whole http or https address as it is, a path (plain
// letters, digits, "_", ".", "-" and "/", not leaving the root) below the server's address;
// empty otherwise.
std::string ServerPageAddress(const std::string& storedBase, const std::string& serverAddress);
