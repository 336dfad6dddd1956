#pragma once
#include <string>

// What the open and save dialogs hand back: the chosen path, or the typed bare name.
using GUI_FileDialogCallback = void (*)(const std::string& result);
