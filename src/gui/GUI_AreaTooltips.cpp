/*
 * Keeps a list of screen areas, each with its text and its own tooltip object. Drawing wakes the
 * tooltips under the mouse and then draws them all, while the text lookup reads the same list
 * without touching any tooltip.
 */
#include "gui/GUI_AreaTooltips.h"

#include "gui/CInput.h"
#include "gui/GUI_Tooltip.h"

namespace
{
// With the right and bottom edges outside, two areas that share an edge never both hold a point on
// it.
bool Holds(const GUIRect& area, float x, float y)
{
    return x >= static_cast<float>(area.left) && x < static_cast<float>(area.right) &&
           y >= static_cast<float>(area.top) && y < static_cast<float>(area.bottom);
}
} // namespace

// Defined here, where GUI_Tooltip is complete, because the unique_ptr members need the full type
// to delete it.
GUI_AreaTooltips::GUI_AreaTooltips() = default;
GUI_AreaTooltips::~GUI_AreaTooltips() = default;
GUI_AreaTooltips::GUI_AreaTooltips(GUI_AreaTooltips&&) noexcept = default;
GUI_AreaTooltips& GUI_AreaTooltips::operator=(GUI_AreaTooltips&&) noexcept = default;

void GUI_AreaTooltips::Add(const GUIRect& area, const std::string& text, int delay)
{
    tips_.push_back({area, text, std::make_unique<GUI_Tooltip>(text, delay)});
}

void GUI_AreaTooltips::Clear()
{
    tips_.clear();
}

void GUI_AreaTooltips::Draw(bool wake)
{
    const CInput& input = GetInput();
    for (Tip& tip : tips_)
    {
        if (wake && Holds(tip.area, input.MouseX(), input.MouseY()))
            tip.tooltip->CheckDelay();
        tip.tooltip->Draw();
    }
}

std::string GUI_AreaTooltips::TextAt(float x, float y) const
{
    // Where areas overlap, the one added first wins.
    for (const Tip& tip : tips_)
    {
        if (Holds(tip.area, x, y))
            return tip.text;
    }
    return {};
}
