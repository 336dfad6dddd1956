/*
 * Draws a column header and turns a click on it into a sort request. A click goes to the callback
 * if there is one, else to the parent challenge table with the user word as the column. Drawing
 * shrinks a caption that is too wide, and both measuring and drawing put back the shared text
 * renderer's size so that later texts are not affected.
 */
#include "online/GUI_ColumnSortButton.h"

#include <cmath>

#include "engine/D3DEngine.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GUI_Tooltip.h"
#include "online/GUI_ChallengeListClientWindow.h"

namespace
{
constexpr int kClickSound = 0;
}

GUI_ColumnSortButton::GUI_ColumnSortButton(GUI_Callback callback, const std::string& captionKey,
                                           intptr_t userData)
    : GUI_ButtonBase(callback, userData), caption(GetString(captionKey))
{
}

void GUI_ColumnSortButton::Activate()
{
    if (callback != nullptr)
    {
        GUI_ButtonBase::Activate();
        return;
    }
    GetSoundManager().PlayGuiSound(kClickSound);
    // The cast yields null when the parent is another kind of window; the click then makes its
    // sound and sorts nothing.
    if (auto* table = dynamic_cast<GUI_ChallengeListClientWindow*>(parentWindow))
        table->SetSortColumn(static_cast<int>(userData));
}

float GUI_ColumnSortButton::CaptionSize() const
{
    LibTextRenderer& text = GetTextRenderer();
    const float before = text.CurrentSize();
    text.SetSize(kCaptionSize);
    const int captionWidth = text.GetTextWidth(caption);
    text.SetSize(before);
    const float room = static_cast<float>(width) - 2.0f * kCaptionInset;
    // With a width of 100 the room is 94; a caption 120 wide at 16 points gives 16 x 94 / 120 =
    // 12.53, rounded down to 12.5. An empty caption keeps 16, which also avoids a division by
    // zero.
    if (captionWidth <= 0 || static_cast<float>(captionWidth) <= room)
        return kCaptionSize;
    // Half-point steps, rounded down, so the caption surely fits.
    return std::floor(kCaptionSize * room / static_cast<float>(captionWidth) * 2.0f) / 2.0f;
}

void GUI_ColumnSortButton::Draw()
{
    const bool inside = MouseInside();
    std::uint32_t fill = 0x20FFFFFFu;
    std::uint32_t outline = 0x40FFFFFFu;
    // The mark is tested before the mouse, so a marked header looks the same with or without the
    // mouse on it.
    if (marked)
    {
        fill = 0x64FFFFFFu;
        outline = 0xC8FFFFFFu;
    }
    else if (inside)
    {
        fill = 0x40FFFFFFu;
        outline = 0x78FFFFFFu;
    }
    const GRect area{rect.left, rect.top, rect.right, rect.bottom};
    GetD3DEngine().DrawFilledRect(fill, area);
    GetD3DEngine().DrawRect(outline, area);
    const float middle = static_cast<float>(rect.top + rect.bottom) / 2.0f;
    LibTextRenderer& text = GetTextRenderer();
    const float before = text.CurrentSize();
    const float size = CaptionSize();
    text.SetSize(size);
    // A smaller caption is lowered by its letters' lost height, so it keeps the line.
    const float drop = std::floor((kCaptionSize - size) * 0.75f);
    text.DrawText(LibTextRenderer::AlignCentre, caption, static_cast<float>(rect.left),
                  middle - 13.0f + drop, 0xFFFFFFFFu, static_cast<float>(width));
    text.SetSize(before);
    if (tooltip_ != nullptr)
        tooltip_->Draw();
    if (!inside)
        hover = 0;
}
