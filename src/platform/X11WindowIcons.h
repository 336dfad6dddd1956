#pragma once
#include "platform/Window.h"

#include <vector>

struct SDL_Window;

namespace platform
{
// Lists every picture in the window's _NET_WM_ICON when the window lives on an X11 desktop,
// so the desktop takes the size it shows (SDL 2 itself sets one). False, changing nothing,
// on any other desktop or when the X library is not at hand.
bool SetX11WindowIcons(SDL_Window* window, const std::vector<WindowIcon>& icons);
} // namespace platform
