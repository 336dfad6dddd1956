#pragma once
#include "platform/Window.h"

#include <optional>
#include <string>

// Creates the one game window ("Veltrane", 1280 x 1024 until the device sizes it) with
// its GL context, and gives it the game's icon. A failure ends the program through
// FatalWindowsError("CreateWindow"). Returns true; a second call keeps the existing window.
bool CreateGameWindow(bool windowed);

// The picture the window's icons are made from.
inline constexpr const char* kGameWindowIconPicture = "data/window_icon.png";
inline constexpr int kLargeWindowIconSize = 64;
inline constexpr int kSmallWindowIconSize = 32;

struct GameWindowIcons
{
    platform::WindowIcon large;
    platform::WindowIcon small;
};
// The picture at the large and the small icon size (each pixel the average of what it
// covers); nothing, with the reason, when the picture is missing or cannot be read.
std::optional<GameWindowIcons> LoadGameWindowIcons(const std::string& path, std::string& error);
// Gives the window the picture's icons. A missing or broken picture is logged and the window
// keeps the desktop's icon: false then.
bool SetGameWindowIcon(const std::string& path);
