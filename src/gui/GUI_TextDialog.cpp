/*
 * Draws a dialog with a wrapped text on its client panel, and measures that text so its height can
 * be known before drawing.
 */
#include "gui/GUI_TextDialog.h"

#include "engine/LibTextRenderer.h"
#include "gui/BoxDrawing.h"

GUI_TextDialog::GUI_TextDialog(const std::string& text, float panelCorner, bool buttonsOverPanel)
    : GUI_Dialog(true), text(text), panelCorner(panelCorner), buttonsOverPanel(buttonsOverPanel)
{
}

float GUI_TextDialog::WrappedTextHeight() const
{
    // 400 wide, less the side borders and the text's margins.
    LibTextRenderer& renderer = GetTextRenderer();
    // Must be the font Draw uses, or the measured height would not match. The wrap width comes to
    // 400 - 32 - 20 = 348 pixels.
    renderer.SetFont("zekton16.dds", 16.0f);
    return renderer.GetWrappedTextHeight(text, 400.0f - 2.0f * 16.0f - 20.0f);
}

void GUI_TextDialog::Draw()
{
    GUI_Dialog::Draw();
    DrawClientPanel(clientRect, interlace, panelCorner);
    // The panel has just been painted over the client area, so buttons lying there must follow it.
    if (buttonsOverPanel)
        DrawButtons();
    LibTextRenderer& renderer = GetTextRenderer();
    renderer.SetFont("zekton16.dds", 16.0f);
    renderer.DrawWrappedText(
        text, static_cast<float>(clientRect.left + 10), static_cast<float>(clientRect.top + 10),
        static_cast<float>(clientRect.right - clientRect.left - 20), 0xFFFFFFFFu);
    renderer.Flush();
}
