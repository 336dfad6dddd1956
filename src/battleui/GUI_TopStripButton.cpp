/*
 * A square toolbar button that prepares its normal and hovered pictures once, from the same
 * texture, and picks one of them at each draw by the mouse position.
 */
#include "battleui/GUI_TopStripButton.h"

#include "gui/GUI_Tooltip.h"

GUI_TopStripButton::GUI_TopStripButton(GUI_Callback action, int buttonCell, float size, float left,
                                       float top)
    : GUI_ButtonBase(action, 0), cell(buttonCell)
{
    SetRect(left, top, left + size, top + size);
    for (CTexturedSprite* sprite : {&normal, &hovered})
    {
        sprite->SetTexture("battle_buttons.dds");
        sprite->width = size;
        sprite->height = size;
    }
    BaseSprite::SetFrame(cell, normal, 16);
    // The hovered picture lies eight cells on, so cell 7 is paired with cell 15.
    BaseSprite::SetFrame(cell + 8, hovered, 16);
}

void GUI_TopStripButton::Draw()
{
    const float cx = static_cast<float>(rect.left + rect.right) / 2.0f;
    const float cy = static_cast<float>(rect.top + rect.bottom) / 2.0f;
    CTexturedSprite& sprite = MouseInside() ? hovered : normal;
    sprite.SetPosition(cx, cy);
    sprite.Draw();
    if (tooltip_)
    {
        tooltip_->Draw();
    }
    // Reset in the first draw with the mouse outside, so the next visit starts again from 0.
    if (hover != 0 && !MouseInside())
    {
        hover = 0;
    }
}
