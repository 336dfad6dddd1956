/*
 * Draws one row of the backdrop list and hands a click on it to the open map picker. The row keeps
 * no selected state: each draw compares its name with the picker's.
 */
#include "editors/GUI_MapPickerStrip.h"

#include "editors/GUI_MapPicker.h"
#include "engine/D3DEngine.h"
#include "engine/LibTextRenderer.h"

GUI_MapPickerStrip::GUI_MapPickerStrip(std::string fileName) : name(std::move(fileName)) {}

bool GUI_MapPickerStrip::OnClick(float x, float y)
{
    if (!IsInside(x, y))
        return false;
    if (GUI_MapPicker::Live())
        GUI_MapPicker::Live()->SelectBackdrop(name);
    // A click inside the row counts as taken even when no picker is open.
    return true;
}

void GUI_MapPickerStrip::Draw()
{
    const bool chosen = GUI_MapPicker::Live() && GUI_MapPicker::Live()->selected == name;
    GetD3DEngine().DrawFilledRect(
        chosen ? 0x40FFFFFFu : 0x20FFFFFFu,
        GRect{rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2});
    LibTextRenderer& text = GetTextRenderer();
    text.SelectFont("zekton16.dds");
    text.SetSize(16);
    text.DrawText(0, ShownName(), static_cast<float>(rect.left + kTextInset),
                  static_cast<float>(rect.top), 0xFFFFFFFFu);
}

std::string GUI_MapPickerStrip::ShownName() const
{
    // A long name ends in an ellipsis inside the row, short of the list's scroll bar.
    const float room = static_cast<float>(rect.right - 2 - (rect.left + kTextInset));
    // The width is measured in the current font, so Draw sets font and size before it asks for the
    // name.
    return GetTextRenderer().FitToWidth(room, name);
}
