/*
 * Keeps a tick that flips when the box picture, not the label, is clicked. Clicking and drawing
 * both place the two sprites from the current rectangle first, so the area that takes the click
 * matches the picture.
 */
#include "gui/GUI_CheckButton.h"

#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "gui/BoxDrawing.h"
#include "gui/GUI_BattleTextures.h"

// The label is cut to its first 63 bytes; a shorter text is kept whole.
GUI_CheckButton::GUI_CheckButton(GUI_Callback callback, const std::string& labelKey,
                                 intptr_t userData)
    : GUI_ButtonBase(callback, userData), label(GetString(labelKey).substr(0, kMaxLabel))
{
    boxSprite.SetTexture("checkbox.dds");
    tickSprite.SetTexture("checkbox_checked.dds");
    for (CTexturedSprite* sprite : {&boxSprite, &tickSprite})
        sprite->width = sprite->height = 34.0f;
}

void GUI_CheckButton::PlaceBox()
{
    // The 34-pixel sprites are placed by their centre, so the box spans 20 to 54 from the left
    // edge, clear of the label box at 64.
    const float x = static_cast<float>(rect.left) + 37.0f;
    const float y = static_cast<float>(rect.top) + 21.0f;
    boxSprite.SetPosition(x, y);
    tickSprite.SetPosition(x, y);
}

bool GUI_CheckButton::OnClick(float x, float y)
{
    PlaceBox();
    if (!boxSprite.IsInside(x, y))
        return false;
    // A disabled box keeps its state: its action does not run, so the tick must not lie.
    if (enabled)
        ticked = !ticked;
    // The tick has already flipped here, so whatever Activate runs sees the new state.
    Activate();
    return true;
}

void GUI_CheckButton::Draw()
{
    GUI_ButtonBase::Draw();
    PlaceBox();
    boxSprite.Draw();
    if (ticked)
        tickSprite.Draw();
    if (!showLabel)
        return;
    labelBox = {rect.left + 64, rect.top + 5, rect.right - 10, rect.bottom - 5};
    DrawBox(GUI_BattleTextures::kHighlight, 8.0f, 0.2f, true, labelBox.left, labelBox.top,
            labelBox.right, labelBox.bottom);
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    text.DrawText(LibTextRenderer::AlignLeft, label, static_cast<float>(labelBox.left + 10),
                  static_cast<float>(rect.top + 6), 0xFFFFFFFFu);
    text.Flush();
}
