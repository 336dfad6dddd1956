/*
 * Gives a text button tab pictures plus a third frame, which hides the hover picture while the tab
 * is enabled and selected.
 */
#include "gui/GUI_ButtonTab.h"

GUI_ButtonTab::GUI_ButtonTab(GUI_Callback callback, const std::string& textKey, intptr_t userData)
    : GUI_ButtonText(callback, textKey, userData)
{
    normalTexture = "tab.dds";
    hoverTexture = "tab_h.dds";
    normalSprite.SetTexture(normalTexture);
    hoverSprite.SetTexture(hoverTexture);
    selectedSprite.SetTexture("tab_selected.dds");
    selectedSprite.height = kFrameHeight;
}

CTexturedSprite& GUI_ButtonTab::FrameSprite()
{
    // A disabled selected tab falls through to the normal picture.
    if (enabled && selected)
        return selectedSprite;
    return GUI_ButtonText::FrameSprite();
}
