/*
 * Finds button labels that are too wide for their buttons. Both searches use the same recursive
 * walk, which appends to a single result: one starts at a given list, the other at each visible
 * window of the window manager. Describe turns the result into text for a test to print.
 */
#include "ButtonLabelFit.h"

#include "engine/LibTextRenderer.h"
#include "gui/GUIButtonList.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_SubtleTextButton.h"
#include "gui/GUI_WindowBase.h"
#include "gui/GUI_WindowManager.h"

namespace guitest
{
namespace
{
void Collect(const GUIButtonList& list, std::vector<OverflowingLabel>& out)
{
    LibTextRenderer& text = GetTextRenderer();
    for (const auto& button : list.Buttons())
    {
        const auto* labelled = dynamic_cast<const GUI_ButtonText*>(button.get());
        // A subtle button writes its label in whatever font its owner chose.
        if (labelled == nullptr || !labelled->visible ||
            dynamic_cast<const GUI_SubtleTextButton*>(labelled) != nullptr)
        {
            continue;
        }
        text.SetFont("zekton16.dds", 16.0f);
        const int labelWidth = text.GetTextWidth(labelled->label);
        const int buttonWidth = labelled->rect.right - labelled->rect.left;
        // The room is taken off both ends: a button 100 px wide leaves 92 px, so a label of 92 px
        // fits and one of 93 px is reported.
        if (labelWidth > buttonWidth - 2 * kLabelSideRoom)
        {
            out.push_back({labelled->label, labelWidth, buttonWidth});
        }
    }
    // Only a list that is also a window has children to walk. A hidden child is skipped with
    // everything below it.
    if (const auto* window = dynamic_cast<const GUI_WindowBase*>(&list))
    {
        for (const auto& child : window->ChildWindows())
        {
            if (child->visible)
            {
                Collect(*child, out);
            }
        }
    }
}
} // namespace

// The given list itself is searched even when it is a hidden window; visibility is asked only of
// its buttons and child windows.
std::vector<OverflowingLabel> OverflowingLabels(const GUIButtonList& list)
{
    std::vector<OverflowingLabel> out;
    Collect(list, out);
    return out;
}

std::vector<OverflowingLabel> OverflowingWindowLabels()
{
    std::vector<OverflowingLabel> out;
    for (const GUI_WindowBase* window : GetWindowManager().Windows())
    {
        if (window->visible)
        {
            Collect(*window, out);
        }
    }
    return out;
}

std::string Describe(const std::vector<OverflowingLabel>& labels)
{
    std::string text;
    for (const OverflowingLabel& label : labels)
    {
        text += "\"" + label.label + "\" is " + std::to_string(label.labelWidth) +
                " px in a button " + std::to_string(label.buttonWidth) + " px wide\n";
    }
    return text;
}
} // namespace guitest
