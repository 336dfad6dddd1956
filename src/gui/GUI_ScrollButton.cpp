/*
 * Turns an arrow's activation into one scroll step of the parent window, and does nothing when the
 * parent is not a GUI_ScrollTarget.
 */
#include "gui/GUI_ScrollButton.h"

#include "gui/GUI_ScrollTarget.h"
#include "gui/GUI_WindowBase.h"

GUI_ScrollButton::GUI_ScrollButton(const std::string& textureName, bool down)
    : GUI_IconButton(nullptr, textureName, 0), down(down)
{
}

void GUI_ScrollButton::Activate()
{
    auto* target = dynamic_cast<GUI_ScrollTarget*>(parentWindow);
    if (!target)
        return;
    if (down)
        target->ScrollDown();
    else
        target->ScrollUp();
}
