#include "gui/GUI_CloseButton.h"

#include "engine/ErrorFunctions.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GUI_WindowManager.h"

GUI_CloseButton::GUI_CloseButton() : GUI_IconButton(nullptr, "", 0)
{
    normalSprite.SetTexture("button_close.dds");
    hoverSprite.SetTexture("button_close_h.dds");
}

void GUI_CloseButton::Activate()
{
    GetSoundManager().PlayGuiSound(0);
    ReportAssertFailure(parentWindow != nullptr, "GUI_ButtonTypes", 398);
    if (!parentWindow)
        return;
    // This deletes the button too: nothing of it may be touched afterwards.
    GetWindowManager().DeleteWindow(parentWindow);
}
