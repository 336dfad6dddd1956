#pragma once

namespace platform
{
enum class SystemCursorShape
{
    Arrow,
    Wait,
    Hand
};

// Shows the system's cursor of that shape over the game window; repeating the current
// shape costs nothing.
void SetSystemCursor(SystemCursorShape shape);
} // namespace platform
