/*
 * Implements an on/off button that shows its picture while on and passes each press to one
 * callback shared by all such buttons.
 */
#include "gui/GUI_ToggleButton.h"

GUI_ToggleButton::GUI_ToggleButton(intptr_t flagIndex) : GUI_ButtonBase(nullptr, flagIndex)
{
    for (CTexturedSprite& sprite : sprites)
        sprite.SetTexture("camp_cpl_bottom_buttons.dds");
}

GUI_Callback& GUI_ToggleButton::PanelToggleCallback()
{
    static GUI_Callback toggle = nullptr;
    return toggle;
}

void GUI_ToggleButton::Activate()
{
    on = !on;
    // Fetched at each press, so a function installed after the button was built is still used; it
    // is null until then.
    callback = PanelToggleCallback();
    GUI_ButtonBase::Activate();
}

void GUI_ToggleButton::Draw()
{
    if (on)
    {
        CTexturedSprite& sprite = sprites[0];
        sprite.width = static_cast<float>(width);
        sprite.height = static_cast<float>(height);
        sprite.SetPosition(static_cast<float>(rect.left + rect.right) / 2.0f,
                           static_cast<float>(rect.top + rect.bottom) / 2.0f);
        sprite.SetColor(enabled ? 0xFF : 0x20, 255, 255, 255);
        sprite.Draw();
    }
    GUI_ButtonBase::Draw();
}
