/*
 * Works as a vertical scroll bar: two arrows, a track and a thumb that together move firstLine
 * between 0 and maxFirstLine. SetLines supplies the range, and arrows, wheel and track clicks all
 * move by one line through ScrollUp and ScrollDown. Draw applies a running thumb drag, then
 * computes the thumb and the track areas on either side of it, which the next OnClick tests
 * against. The changed flag is raised when firstLine moves and is not lowered here, so whoever
 * reads it must reset it.
 */
#include "gui/GUI_ScrollingWindow.h"

#include <algorithm>

#include "engine/D3DEngine.h"
#include "gui/CInput.h"
#include "gui/GUI_ScrollButton.h"
#include "gui/GUI_SoundManager.h"

namespace
{
bool InsideRect(const GUIRect& r, float x, float y)
{
    // Right and bottom edges are excluded, so areas that touch never both claim a point and an
    // empty rectangle contains none.
    return x >= static_cast<float>(r.left) && x < static_cast<float>(r.right) &&
           y >= static_cast<float>(r.top) && y < static_cast<float>(r.bottom);
}
} // namespace

GUI_ScrollingWindow::GUI_ScrollingWindow()
{
    upButton = MakeButton<GUI_ScrollButton>("gui_scrollup.dds", false);
    upButton->hoverSprite.SetTexture("gui_scrollup_h.dds");
    downButton = MakeButton<GUI_ScrollButton>("gui_scrolldown.dds", true);
    downButton->hoverSprite.SetTexture("gui_scrolldown_h.dds");
}

void GUI_ScrollingWindow::SetRect(float left, float top, float right, float bottom)
{
    GUI_WindowBase::SetRect(left, top, right, bottom);
    LayoutArrows();
}

void GUI_ScrollingWindow::LayoutArrows()
{
    // The arrows are squares whose side is the window's width, one at each end.
    const int w = width;
    upButton->SetRect(static_cast<float>(rect.left), static_cast<float>(rect.top),
                      static_cast<float>(rect.right), static_cast<float>(rect.top + w));
    downButton->SetRect(static_cast<float>(rect.left), static_cast<float>(rect.bottom - w),
                        static_cast<float>(rect.right), static_cast<float>(rect.bottom));
}

void GUI_ScrollingWindow::SetLines(float total, float visible)
{
    totalLines = total;
    visibleLines = visible;
    // With 50 lines and 20 visible the last allowed first line is 30; when everything fits it is
    // 0. A list that shrinks pulls firstLine back into range.
    maxFirstLine = std::max(0, static_cast<int>(total - visible));
    if (firstLine > maxFirstLine)
    {
        firstLine = maxFirstLine;
        changed = true;
    }
}

void GUI_ScrollingWindow::ScrollUp()
{
    // At the top nothing moves, so there is neither a sound nor a change to report.
    if (firstLine - 1 < 0)
    {
        firstLine = 0;
        return;
    }
    --firstLine;
    changed = true;
    GetSoundManager().PlayGuiSound(0);
}

void GUI_ScrollingWindow::ScrollDown()
{
    if (firstLine + 1 > maxFirstLine)
        return;
    ++firstLine;
    changed = true;
    GetSoundManager().PlayGuiSound(0);
}

void GUI_ScrollingWindow::OnWheelUp()
{
    ScrollUp();
}

void GUI_ScrollingWindow::OnWheelDown()
{
    ScrollDown();
}

bool GUI_ScrollingWindow::OnClick(float x, float y)
{
    if (!visible)
        return false;
    if (ClickButtons())
        return true;
    if (InsideRect(trackAbove, x, y))
    {
        ScrollUp();
        return true;
    }
    if (InsideRect(trackBelow, x, y))
    {
        ScrollDown();
        return true;
    }
    // The thumb sprite keeps its last place when the list becomes empty, hence the test of
    // totalLines. The grab only records how far below the thumb's top the pointer is; DragThumb
    // does the moving.
    if (totalLines > 0.0f && thumb.IsInside(x, y))
    {
        thumbHeld = true;
        grabOffset = y - ThumbTop();
    }
    return false;
}

float GUI_ScrollingWindow::ThumbTop() const
{
    return thumb.vertices[0].y;
}

void GUI_ScrollingWindow::DragThumb()
{
    if (!thumbHeld)
        return;
    CInput& input = GetInput();
    // The release is noticed by polling the button here, so a drag also ends when the pointer has
    // left the window.
    if (!input.IsLeftButtonHeld())
    {
        thumbHeld = false;
        return;
    }
    const float w = static_cast<float>(width);
    const float lowest = static_cast<float>(rect.top) + w;
    const float highest = static_cast<float>(rect.bottom) - w - ThumbHeight();
    // These are screen coordinates, so lowest is the uppermost position. The outer max wins if the
    // thumb is taller than the track and the two limits cross.
    const float g = std::max(lowest, std::min(input.MouseY() - grabOffset, highest));
    const float track = static_cast<float>(height) - 2.0f * w;
    if (track <= 0.0f)
        return;
    int line = static_cast<int>(totalLines * (g - lowest) / track);
    line = std::clamp(line, 0, maxFirstLine);
    if (line != firstLine)
    {
        firstLine = line;
        changed = true;
    }
}

void GUI_ScrollingWindow::Draw()
{
    if (!visible)
        return;
    // Done before the layout below, so the thumb is drawn at the line just dragged to.
    DragThumb();
    LayoutArrows();
    const int w = width;
    D3DEngine& engine = GetD3DEngine();
    engine.DrawFilledRect(0xFF0C0C0C, GRect{rect.left, rect.top + w, rect.right, rect.bottom - w});
    DrawButtons();

    if (totalLines <= 0.0f)
    {
        trackAbove = {};
        trackBelow = {};
        return;
    }
    const float track = static_cast<float>(rect.bottom - rect.top - 2 * w);
    // With 20 of 100 lines visible on a track of 200, length is 40 and the thumb 36, which leaves
    // 2 pixels free at each end. The minimum of 6 keeps the thumb of a very long list easy to
    // grab.
    const float length = track * std::min(visibleLines / totalLines, 1.0f);
    thumb.width = static_cast<float>(w - 4);
    thumb.height = std::max(length - 4.0f, 6.0f);
    const float centreX = static_cast<float>(rect.right - w / 2);
    // Continuing that example, firstLine 25 puts the centre at 50 + 20 = 70 pixels below the upper
    // arrow.
    const float centreY = static_cast<float>(rect.top + w) +
                          track * (static_cast<float>(firstLine) / totalLines) + length / 2.0f;
    thumb.SetPosition(centreX, centreY);
    const int thumbTop = static_cast<int>(ThumbTop());
    const int thumbBottom = static_cast<int>(ThumbTop() + thumb.height);
    // The click areas end exactly at the thumb's edges, so they have to be renewed whenever it
    // moves.
    trackAbove = {rect.left, rect.top + w, rect.right, thumbTop};
    trackBelow = {rect.left, thumbBottom, rect.right, rect.bottom - w};

    CInput& input = GetInput();
    const uint32_t colour =
        thumb.IsInside(input.MouseX(), input.MouseY()) ? 0xFFD2D2D2 : 0xFF969696;
    engine.DrawFilledRect(colour,
                          GRect{static_cast<int>(thumb.vertices[0].x), thumbTop,
                                static_cast<int>(thumb.vertices[0].x + thumb.width), thumbBottom});
}
