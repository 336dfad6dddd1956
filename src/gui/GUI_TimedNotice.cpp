#include "gui/GUI_TimedNotice.h"

#include "engine/D3DEngine.h"
#include "engine/GDebugLog.h"
#include "engine/GRect.h"
#include "engine/LibTextRenderer.h"

void GUI_TimedNotice::Show(const std::string& what, double milliseconds)
{
    text_ = what;
    shownMilliseconds_ = milliseconds;
    timer_.Start();
    if (!text_.empty())
    {
        GetDebugLog().WriteLine("Notice: " + text_);
    }
}

void GUI_TimedNotice::Draw(int left, int top, int right)
{
    if (text_.empty())
    {
        return;
    }
    timer_.Update();
    if (timer_.accumulatedTime > shownMilliseconds_)
    {
        text_.clear();
        return;
    }
    LibTextRenderer& text = GetTextRenderer();
    if (!text.IsInitialised())
    {
        return;
    }
    text.SetFont("zekton16.dds", 16.0f);
    const float wrap = static_cast<float>(right - left - 16);
    const int height = static_cast<int>(text.GetWrappedTextHeight(text_, wrap));
    GetD3DEngine().DrawFilledRect(0xC0300808u, GRect{left, top, right, top + height + 8});
    text.DrawWrappedText(text_, static_cast<float>(left + 8), static_cast<float>(top), wrap,
                         0xFFFFD080u);
    text.Flush();
}
