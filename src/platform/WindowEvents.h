#pragma once
#include <functional>

namespace platform
{
// Turns the window's focus and close events into the game's activation and destroy calls.
// Registered once with the window's event pump.
void SetWindowEventCallbacks(std::function<void(bool active)> onActivate,
                             std::function<void()> onClose);
} // namespace platform
