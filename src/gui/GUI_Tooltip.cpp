/*
 * Queues tooltips during a frame and draws at most one of them at the end. Draw adds the tooltip
 * to a shared queue; DrawQueuedTooltips empties it and calls DrawNow on each until one is drawn.
 * DrawNow lays the box out when its lines have changed, places it by the mouse and lowers its
 * level.
 */
#include "gui/GUI_Tooltip.h"

#include <algorithm>

#include "engine/LibTextRenderer.h"
#include "engine/ScreenSize.h"
#include "gui/BoxDrawing.h"
#include "gui/CInput.h"

namespace
{
std::vector<GUI_Tooltip*>& Queue()
{
    static std::vector<GUI_Tooltip*> queue;
    return queue;
}

void SelectTooltipFont()
{
    GetTextRenderer().SetFont("zekton16.dds", 16.0f);
}
} // namespace

GUI_Tooltip::GUI_Tooltip(const std::string& text, int delay) : delay(delay)
{
    lines.push_back(text);
    width = 10;
    rect = {0, 0, 1, 1};
}

GUI_Tooltip::~GUI_Tooltip()
{
    // The queue holds plain pointers, so a tooltip deleted before the end of the frame must leave
    // it.
    auto& queue = Queue();
    queue.erase(std::remove(queue.begin(), queue.end(), this), queue.end());
}

void GUI_Tooltip::Draw()
{
    Queue().push_back(this);
}

void GUI_Tooltip::AddLine(const std::string& text)
{
    lines.push_back(text);
    laidOut = false;
}

void GUI_Tooltip::CheckDelay()
{
    if (GetInput().StillCount() > delay)
        level = 1.0f;
}

void GUI_Tooltip::Layout()
{
    LibTextRenderer& text = GetTextRenderer();
    SelectTooltipFont();
    int widest = 0;
    float totalHeight = 4.0f;
    for (const std::string& line : lines)
    {
        widest = std::max(widest, text.GetTextWidth(line));
        totalHeight += text.GetWrappedTextHeight(line, kWrapWidth);
    }
    SetSize(std::min(static_cast<float>(widest + 6), kWrapWidth), totalHeight);
    laidOut = true;
}

void GUI_Tooltip::PlaceNearMouse()
{
    const ScreenSizeInfo& screen = ScreenSize();
    const float mouseX = GetInput().MouseX();
    const float mouseY = GetInput().MouseY();
    float x = mouseX + 30.0f;
    // On a screen 1024 wide, a box of 200 with the mouse at 800 would reach 1000, past the limit
    // of 984, so it moves left to 600.
    if (mouseX + static_cast<float>(width) > static_cast<float>(screen.width - 40))
        x = mouseX - static_cast<float>(width);
    float y = mouseY;
    if (mouseY + static_cast<float>(height) > static_cast<float>(screen.height))
        y = mouseY - static_cast<float>(height);
    SetPosition(x, y);
    if (keepClear.right <= keepClear.left || keepClear.bottom <= keepClear.top)
        return;
    // The box as drawn, with a few pixels between it and the controls.
    constexpr int kMargin = kFrame + 4;
    if (!Overlaps(rect, keepClear, kMargin))
        return;
    const int above = keepClear.top - kMargin - height;
    const int below = keepClear.bottom + kMargin;
    const bool roomAbove = above - kFrame >= 0;
    const bool roomBelow = below + height + kFrame <= screen.height;
    // With controls from 500 to 540 and a box 60 high, above is 428 and below is 552. When neither
    // side has room the box goes below, whatever belowFirst says.
    const bool goBelow = belowFirst ? roomBelow || !roomAbove : !roomAbove;
    SetPosition(x, static_cast<float>(goBelow ? below : above));
}

bool GUI_Tooltip::DrawNow()
{
    bool drew = false;
    currentAlpha = std::min(level, 1.0f);
    if (currentAlpha > 0.01f)
    {
        if (!laidOut)
            Layout();
        PlaceNearMouse();
        DrawBoxTextured("tooltip.dds", 12.0f, 0.95f, rect.left - kFrame, rect.top - kFrame,
                        rect.right + kFrame, rect.bottom + kFrame);
        LibTextRenderer& text = GetTextRenderer();
        SelectTooltipFont();
        float y = static_cast<float>(rect.top) - 4.0f;
        for (const std::string& line : lines)
            y = text.DrawWrappedText(line, static_cast<float>(rect.left) + 4.0f, y, kWrapWidth,
                                     0xFFFFFFFF);
        drew = true;
    }
    // A level of 1 lasts two calls, drawn at 1 and 0.5, and is 0 at the third. The owner must keep
    // raising it for the tooltip to stay.
    level = std::max(level - 0.5f, 0.0f);
    return drew;
}

void DrawQueuedTooltips()
{
    // Taken out first: drawing must not see tooltips queued or deleted meanwhile.
    std::vector<GUI_Tooltip*> queue;
    queue.swap(Queue());
    for (GUI_Tooltip* tooltip : queue)
    {
        if (tooltip->DrawNow())
            break;
    }
    GetTextRenderer().Flush();
}

const std::vector<GUI_Tooltip*>& QueuedTooltips()
{
    return Queue();
}
