/*
 * Word-wraps a text inside a rectangle and lets the mouse wheel scroll it when it is too tall.
 * SetText stores text and rectangle and runs WrapText, which decides whether the text fits whole
 * or is cut into lines; Draw and the wheel handlers branch on that result. The scroll bar's first
 * line is the shared scroll position, and Draw reports back how many lines it showed. Wrapping and
 * drawing both use the renderer's current font, so the same one must be selected for both.
 */
#include "gui/GUI_TextContainer.h"

#include <algorithm>

#include "engine/LibTextRenderer.h"
#include "gui/CInput.h"
#include "gui/GUI_ScrollingWindow.h"

GUI_TextContainer::GUI_TextContainer()
{
    scrollBar = MakeChildWindow<GUI_ScrollingWindow>();
}

void GUI_TextContainer::SetText(const std::string& newText, int left, int top, int right,
                                int bottom)
{
    textRect = {left, top, right, bottom};
    SetRect(static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
            static_cast<float>(bottom));
    text = newText;
    WrapText();
}

void GUI_TextContainer::WrapText()
{
    LibTextRenderer& renderer = GetTextRenderer();
    lines.clear();
    // A new text starts at its top, and a text that fits leaves nothing to scroll.
    scrollBar->firstLine = 0;
    scrollBar->SetLines(0.0f, 0.0f);
    // The test uses the width without a scroll bar, since a fitting text has none; the lines cut
    // further down are 10 pixels narrower to leave room for it. A rectangle 300 wide gives 290
    // here and 280 there.
    const float wrapWidth = static_cast<float>(textRect.right - textRect.left - 10);
    const float room = static_cast<float>(textRect.bottom - textRect.top - 10);
    fits = renderer.GetWrappedTextHeight(text, wrapWidth) < room;
    if (fits)
        return;
    const float lineWidth = static_cast<float>(textRect.right - textRect.left - 20);
    std::string remainder = text;
    while (!remainder.empty())
    {
        std::string line;
        std::string rest;
        line = remainder;
        // The text goes in through line, which keeps the part that fits; what is left over comes
        // back in rest.
        renderer.SplitLine(rest, lineWidth, line);
        if (!line.empty())
            lines.push_back(line);
        // A split that takes nothing would never end; treat the rest as one line.
        if (rest.size() >= remainder.size())
        {
            if (line.empty())
                lines.push_back(rest);
            break;
        }
        remainder = rest;
    }
    scrollBar->SetRect(static_cast<float>(textRect.right - 10), static_cast<float>(textRect.top),
                       static_cast<float>(textRect.right), static_cast<float>(textRect.bottom));
}

void GUI_TextContainer::Draw()
{
    if (!visible)
        return;
    LibTextRenderer& renderer = GetTextRenderer();
    const float left = static_cast<float>(textRect.left);
    if (fits)
    {
        renderer.DrawWrappedText(text, left + 5.0f, static_cast<float>(textRect.top + 10),
                                 static_cast<float>(textRect.right - textRect.left - 10), colour);
        return;
    }
    const LibFont* font = renderer.CurrentFont();
    const float lineHeight =
        renderer.CurrentSize() + static_cast<float>(font ? font->LineSpacing() : 0);
    float y = static_cast<float>(textRect.top + 10);
    int shown = 0;
    for (size_t i = static_cast<size_t>(std::max(0, scrollBar->firstLine)); i < lines.size(); ++i)
    {
        // Stops before a line would come within 5 pixels of the bottom. With top 0, bottom 100 and
        // a line height of 16 the limit is 79, so lines at 10, 26, 42, 58 and 74 are drawn and
        // shown ends at 5.
        if (!(y < static_cast<float>(textRect.bottom) - lineHeight - 5.0f))
            break;
        renderer.DrawText(LibTextRenderer::AlignLeft, lines[i], left + 5.0f, y, colour);
        y += lineHeight;
        ++shown;
    }
    scrollBar->SetLines(static_cast<float>(lines.size()), static_cast<float>(shown));
    DrawChildWindows();
}

bool GUI_TextContainer::MouseInside() const
{
    CInput& input = GetInput();
    const float x = input.MouseX();
    const float y = input.MouseY();
    return x >= static_cast<float>(rect.left) && x < static_cast<float>(rect.right) &&
           y >= static_cast<float>(rect.top) && y < static_cast<float>(rect.bottom);
}

void GUI_TextContainer::OnWheelUp()
{
    if (!MouseInside())
        return;
    GUI_WindowBase::OnWheelUp();
    if (!fits)
        scrollBar->ScrollUp();
}

void GUI_TextContainer::OnWheelDown()
{
    if (!MouseInside())
        return;
    GUI_WindowBase::OnWheelDown();
    if (!fits)
        scrollBar->ScrollDown();
}
