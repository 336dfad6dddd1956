/*
 * Draws a hull class toggle from one texture sheet, where the class picks the column and the on
 * state picks the row.
 */
#include "fleet/GUI_FilterButton.h"

#include "gui/GUI_Tooltip.h"

namespace
{
constexpr float kCell = 0.328125f;
} // namespace

GUI_FilterButton::GUI_FilterButton(GUI_Callback callback, int hullClass)
    : GUI_ButtonBase(callback, hullClass)
{
    // Columns: fighter, frigate, cruiser; rows: on, off.
    const int column = hullClass == 2 ? 0 : (hullClass == 1 ? 1 : 2);
    // Class 2 uses column 0, class 1 column 1 and other values column 2, whose cell runs from
    // 0.65625 to 0.984375 across.
    const float u = kCell * static_cast<float>(column);
    onSprite.SetTexture("filterbuttons.dds");
    offSprite.SetTexture("filterbuttons.dds");
    onSprite.SetTextureCoords(u, 0.0f, u + kCell, kCell);
    offSprite.SetTextureCoords(u, kCell, u + kCell, 2 * kCell);
}

void GUI_FilterButton::Draw()
{
    CTexturedSprite& sprite = on ? onSprite : offSprite;
    sprite.width = static_cast<float>(width);
    sprite.height = static_cast<float>(height);
    sprite.SetPosition(GetCentreX(), GetCentreY());
    sprite.Draw();
    if (tooltip_)
    {
        tooltip_->Draw();
    }
    // The hover count starts again from zero once the mouse has left.
    if (!MouseInside())
    {
        hover = 0;
    }
}
