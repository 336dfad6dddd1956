#include "app/GUI_GameModeBase.h"

void GUI_GameModeBase::OnKey(int keyCode)
{
    // Typed keys go to the focused text field once the window framework provides one.
    (void)keyCode;
}
