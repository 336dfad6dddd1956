#pragma once
#include <cstdint>

class GUI_WindowBase;

// The mouse cursor the window shows this frame and the window being dragged. The frame
// resets the cursor to the arrow after the input update; hovering asks for the hand.
struct GUI_CursorSet
{
    static constexpr int32_t kArrow = 0;
    static constexpr int32_t kWait = 1;
    static constexpr int32_t kHand = 2;

    GUI_WindowBase* draggedWindow = nullptr;
    int32_t cursorIndex = kArrow;
};

GUI_CursorSet& GetCursors();

// Shows the hand cursor for the rest of this frame.
void SetHandCursor();
