/*
 * Turns the display's modes into a scrolling list of clickable strips. Refresh filters the modes,
 * places the scroll bar and builds the strips; after that, Draw rebuilds the strips from the
 * stored modes whenever the scroller has changed, without asking the display again.
 */
#include "frontend/GUI_ResolutionPicker.h"

#include <algorithm>

#include "engine/GRect.h"
#include "engine/LibTextRenderer.h"
#include "engine/ScreenSize.h"
#include "frontend/GUI_ResolutionStrip.h"
#include "gui/GUI_ScrollingWindow.h"

GUI_ResolutionPicker::GUI_ResolutionPicker(GUI_Options& screen) : screen_(screen)
{
    scroller_ = MakeChildWindow<GUI_ScrollingWindow>();
}

std::vector<DisplayMode>
GUI_ResolutionPicker::UsableModes(const std::vector<DisplayMode>& displayModes, int minHeight)
{
    std::vector<DisplayMode> usable;
    for (const DisplayMode& mode : displayModes)
    {
        if (mode.height < minHeight)
            continue;
        // Only width and height are compared, so a size reported several times, for instance once
        // per refresh rate, gives a single strip.
        const bool listed =
            std::any_of(usable.begin(), usable.end(),
                        [&](const DisplayMode& other)
                        { return other.width == mode.width && other.height == mode.height; });
        if (!listed)
            usable.push_back(mode);
    }
    return usable;
}

void GUI_ResolutionPicker::Refresh()
{
    D3DEngine& engine = GetD3DEngine();
    engine.ListDisplayModes();
    Refresh(engine.DisplayModes(), kMinScreenHeight);
}

void GUI_ResolutionPicker::Refresh(const std::vector<DisplayMode>& displayModes, int minHeight)
{
    DeleteStrips();
    modes_ = UsableModes(displayModes, minHeight);
    // The scroller is placed and given its line count before BuildStrips, which takes the strips'
    // right edge and the first mode from it.
    scroller_->SetRect(static_cast<float>(rect.right - 22), static_cast<float>(rect.top),
                       static_cast<float>(rect.right), static_cast<float>(rect.bottom));
    scroller_->SetLines(static_cast<float>(modes_.size()), static_cast<float>(kVisibleStrips));
    BuildStrips();
}

void GUI_ResolutionPicker::DeleteStrips()
{
    DeleteWindowRows(strips_);
}

void GUI_ResolutionPicker::BuildStrips()
{
    // Draw calls this method directly, so it clears the old strips itself; the loop below also
    // counts on strips_ starting empty.
    DeleteStrips();
    int y = rect.top + 6;
    // A negative firstLine would become a huge unsigned index and leave the list empty, hence the
    // max. With 20 modes and firstLine 4, modes 4 to 19 fill the sixteen strips, the first 6 below
    // the top and each next one 20 lower.
    for (size_t index = static_cast<size_t>(std::max(scroller_->firstLine, 0));
         index < modes_.size() && strips_.size() < kVisibleStrips; ++index)
    {
        auto* strip = MakeChildWindow<GUI_ResolutionStrip>(screen_, modes_[index].width,
                                                           modes_[index].height);
        strip->SetRect(static_cast<float>(rect.left + 10), static_cast<float>(y),
                       static_cast<float>(scroller_->rect.left - 2), static_cast<float>(y + 20));
        strips_.push_back(strip);
        y += 20;
    }
}

void GUI_ResolutionPicker::Draw()
{
    GetD3DEngine().DrawFilledRect(0x40000000, GRect{rect.left, rect.top, rect.right, rect.bottom});
    if (scroller_->changed)
    {
        BuildStrips();
        scroller_->changed = false;
    }
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    DrawChildWindows();
    text.Flush();
}
