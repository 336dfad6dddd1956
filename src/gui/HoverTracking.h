#pragma once
#include "gui/GUI_CursorSet.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GUI_WindowBase.h"

// A strip or icon that answers the pointer: the mouse-over sound as the pointer comes onto it
// and the hand cursor while it stays. hovered carries the state from one frame to the next;
// returns whether the pointer is over the element now. With mouseFree false (a drag holds the
// mouse) the pointer counts as elsewhere.
inline bool TrackHover(GUI_BaseElement& element, bool& hovered, bool mouseFree = true)
{
    const bool inside = mouseFree && IsMouseOver(element);
    if (inside)
    {
        if (!hovered)
        {
            GetSoundManager().PlayGuiSound(kGuiSoundMouseOver);
        }
        SetHandCursor();
    }
    hovered = inside;
    return inside;
}
