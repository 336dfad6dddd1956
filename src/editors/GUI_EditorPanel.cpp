/*
 * Supplies what the editor panels share: a translated title, an optional scroll bar with a button,
 * and the frame drawing. A list panel calls AddListControls once, then PlaceListControls whenever
 * its rectangle is set.
 */
#include "editors/GUI_EditorPanel.h"

#include "engine/D3DEngine.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_ScrollingWindow.h"
#include "gui/GUI_Tooltip.h"

GUI_EditorPanel::GUI_EditorPanel(const std::string& titleKey) : title(GetString(titleKey)) {}

void GUI_EditorPanel::AddListControls(GUI_Callback onButton, const std::string& buttonKey,
                                      const std::string& tooltipKey)
{
    scroll = MakeChildWindow<GUI_ScrollingWindow>();
    button = MakeButton<GUI_ButtonText>(onButton, buttonKey, 0);
    button->SetTooltip(GetString(tooltipKey), GUI_Tooltip::kButtonDelay);
}

// Needs AddListControls first, because scroll and button are null until then. The bar ends 34
// pixels above the bottom and the button starts at 30.
void GUI_EditorPanel::PlaceListControls()
{
    const float l = static_cast<float>(rect.left);
    const float t = static_cast<float>(rect.top);
    const float r = static_cast<float>(rect.right);
    const float b = static_cast<float>(rect.bottom);
    scroll->SetRect(r - 20, t + 30, r - 4, b - 34);
    button->SetRect(l + 10, b - 30, l + 110, b - 10);
}

void GUI_EditorPanel::DrawOutlineAndTitle()
{
    GetD3DEngine().DrawRect(0x40FFFFFFu, GRect{rect.left, rect.top, rect.right, rect.bottom});
    LibTextRenderer& text = GetTextRenderer();
    // Flushes before each font change, so text queued in one font is not mixed with the next.
    text.Flush();
    text.SelectFont("cwfont20.dds");
    text.SetSize(20);
    text.DrawText(0, title, static_cast<float>(rect.left + 10), static_cast<float>(rect.top),
                  0xFFFFFFFFu);
    text.Flush();
    text.SelectFont("zekton16.dds");
    text.SetSize(16);
}
