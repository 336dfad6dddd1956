/*
 * Shows a message band for a limited time and lets other code ask which bands are up. Every notice
 * joins a shared registry on construction, which ShownBands walks. Show starts the clock, Place
 * computes the band, and Draw advances the clock and clears the text when time is up.
 */
#include "gui/GUI_TimedNotice.h"

#include "engine/D3DEngine.h"
#include "engine/GDebugLog.h"
#include "engine/LibTextRenderer.h"

namespace
{
GOrderedRegistry<GUI_TimedNotice>& Notices()
{
    static GOrderedRegistry<GUI_TimedNotice> notices;
    return notices;
}

constexpr int kInset = 8;
} // namespace

GUI_TimedNotice::GUI_TimedNotice() : link_(Notices(), this) {}

void GUI_TimedNotice::Show(const std::string& what, double milliseconds)
{
    text_ = what;
    shownMilliseconds_ = milliseconds;
    timer_.Start();
    // An empty band keeps ShownBands from reporting the previous position until Place has run.
    band_ = GRect{};
    if (!text_.empty())
    {
        GetDebugLog().WriteLine("Notice: " + text_);
    }
}

void GUI_TimedNotice::Place(int left, int top, int right)
{
    LibTextRenderer& text = GetTextRenderer();
    int height = 0;
    if (text.IsInitialised() && !text_.empty())
    {
        text.SetFont("zekton16.dds", 16.0f);
        height = static_cast<int>(
            text.GetWrappedTextHeight(text_, static_cast<float>(right - left - 2 * kInset)));
    }
    // A text 32 pixels high gives a band of 40; with no text or no renderer just the 8 pixels
    // remain.
    band_ = GRect{left, top, right, top + height + kInset};
}

bool GUI_TimedNotice::IsShown() const
{
    // The time is that of the last Draw, the one place that updates the timer.
    return !text_.empty() && timer_.accumulatedTime <= shownMilliseconds_;
}

std::vector<GRect> GUI_TimedNotice::ShownBands()
{
    std::vector<GRect> bands;
    for (const GUI_TimedNotice* notice : Notices())
    {
        if (notice->IsShown() && notice->band_.bottom > notice->band_.top)
            bands.push_back(notice->band_);
    }
    return bands;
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
    Place(left, top, right);
    GetD3DEngine().DrawFilledRect(0xC0300808u, band_);
    text.DrawWrappedText(text_, static_cast<float>(left + kInset), static_cast<float>(top),
                         static_cast<float>(right - left - 2 * kInset), 0xFFFFD080u);
    text.Flush();
}
