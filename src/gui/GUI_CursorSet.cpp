/*
 * Keeps one cursor state, created on first use and shared.
 */
#include "gui/GUI_CursorSet.h"

GUI_CursorSet& GetCursors()
{
    static GUI_CursorSet cursors;
    return cursors;
}

void SetHandCursor()
{
    GetCursors().cursorIndex = GUI_CursorSet::kHand;
}
