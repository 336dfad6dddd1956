#pragma once
#include <functional>

namespace platform
{
// Turns the window's focus events into the game's activation calls. Registered once with the
// window's event pump; closing the window reaches the game as the pump's quit request.
void SetWindowFocusCallback(std::function<void(bool active)> onActivate);
} // namespace platform
