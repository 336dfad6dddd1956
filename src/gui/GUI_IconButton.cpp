/*
 * Draws a button as one of two pictures stretched over its rectangle. Draw lays out both sprites
 * first, so a moved or resized button needs no extra call.
 */
#include "gui/GUI_IconButton.h"

GUI_IconButton::GUI_IconButton(GUI_Callback callback, const std::string& textureName,
                               intptr_t userData)
    : GUI_ButtonBase(callback, userData)
{
    // Both states share one picture until the owner sets another, as a file picker row does for
    // its delete button.
    if (textureName.size() > 1)
    {
        normalSprite.SetTexture(textureName);
        hoverSprite.SetTexture(textureName);
    }
}

void GUI_IconButton::LayoutSprites()
{
    const float centreX = static_cast<float>(rect.left + rect.right) / 2.0f;
    const float centreY = static_cast<float>(rect.top + rect.bottom) / 2.0f;
    for (CTexturedSprite* sprite : {&normalSprite, &hoverSprite})
    {
        sprite->width = static_cast<float>(width);
        sprite->height = static_cast<float>(height);
        sprite->SetPosition(centreX, centreY);
    }
}

void GUI_IconButton::Draw()
{
    const int alpha = enabled ? 0xFF : 0x20;
    LayoutSprites();
    CTexturedSprite* shown = nullptr;
    // With the hover picture switched off, a hovered button falls back to the normal one; with
    // both off, no picture is drawn.
    if (MouseInside() && showHoverPicture)
        shown = &hoverSprite;
    else if (showNormalPicture)
        shown = &normalSprite;
    if (shown)
    {
        shown->SetColor(alpha, 255, 255, 255);
        shown->Draw();
    }
    GUI_ButtonBase::Draw();
}
