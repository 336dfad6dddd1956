/*
 * Repeats a button's action once per Draw, from Activate until the mouse leaves or the left button
 * is up. Coming back does not resume it; that takes another Activate.
 */
#include "gui/GUI_IconHoldButton.h"

#include "gui/CInput.h"
#include "gui/GUI_WindowBase.h"

void GUI_IconHoldButton::Activate()
{
    GUI_IconButton::Activate();
    held = true;
}

void GUI_IconHoldButton::Draw()
{
    if (held)
    {
        if (!MouseInside() || !GetInput().IsLeftButtonHeld())
        {
            held = false;
        }
        else if (callback)
        {
            // The action may close the window that owns this button.
            std::shared_ptr<const bool> alive =
                parentWindow ? parentWindow->AliveToken() : std::shared_ptr<const bool>();
            callback(userData);
            // If the window is gone, so is this button, and no member may be touched.
            if (alive && !*alive)
                return;
        }
    }
    GUI_IconButton::Draw();
}
