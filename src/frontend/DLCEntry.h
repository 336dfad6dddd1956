#pragma once
#include <string>

// One row of data/dlc.txt: a content pack shown on the main menu's bar.
struct DLCEntry
{
    bool installed = false; // data/installs/<name>.txt exists
    std::string name;
    std::string tooltipText; // shown as written, no text key
    std::string icon;        // texture name
    std::string webLink;
    std::string storeLink;
};
