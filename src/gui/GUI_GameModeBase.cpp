/*
 * Passes typed keys to the focused text field and drops them when there is none.
 */
#include "gui/GUI_GameModeBase.h"

#include "gui/GUI_TextEditWindow.h"

void GUI_GameModeBase::OnKey(int keyCode)
{
    if (keyboardFocus)
        keyboardFocus->OnKey(keyCode);
}
