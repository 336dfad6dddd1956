#pragma once

namespace platform
{
// One thing an event script does in one pump of the window's events (see EventScript).
struct ScriptedStep
{
    enum class Kind
    {
        Move,
        ButtonDown,
        ButtonUp,
        KeyDown,
        KeyUp,
        Wait,
        Quit
    };
    Kind kind = Kind::Wait;
    int x = 0;
    int y = 0;
    int value = 0; // the mouse button (1 left, 3 right), the key code, or the frames to wait

    bool operator==(const ScriptedStep&) const = default;
};
} // namespace platform
