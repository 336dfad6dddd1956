/*
 * Picks one region of a shared texture as the button's face and, at each draw of a visible button,
 * resets its alpha to 0x40 under the mouse or 0x20 elsewhere before the base class draws.
 */
#include "battleui/GUI_FleetOverlayScrollButton.h"

GUI_FleetOverlayScrollButton::GUI_FleetOverlayScrollButton(GUI_Callback callback, float leftU,
                                                           float topV, float rightU, float bottomV)
    : GUI_IconButton(callback, kTexture, 0)
{
    normalSprite.SetTextureCoords(leftU, topV, rightU, bottomV);
    normalSprite.SetColor(0x20, 0xFF, 0xFF, 0xFF);
    muted = false;
}

void GUI_FleetOverlayScrollButton::Draw()
{
    if (!visible)
    {
        return;
    }
    LayoutSprites();
    normalSprite.SetColor(MouseInside() ? 0x40 : 0x20, 0xFF, 0xFF, 0xFF);
    normalSprite.Draw();
    GUI_ButtonBase::Draw();
}
