/*
 * Runs a scrolling column of icons for the graph filters. icons owns them all, while placed points
 * to those that fit on show, and clicks, updates and drawing go through placed only. A derived
 * Fill replaces icons and must end with FinishFill, because placed keeps pointers to the old icons
 * until LayoutIcons rebuilds it.
 */
#include "battleui/GUI_StatPicker.h"

#include "battleui/GUI_StatPickerIcon.h"
#include "gui/CInput.h"
#include "gui/GUI_ScrollingWindow.h"

namespace
{
constexpr int kPickerIconSize = 60;
}

GUI_StatPicker::GUI_StatPicker() = default;
GUI_StatPicker::~GUI_StatPicker() = default;

void GUI_StatPicker::FinishFill()
{
    // Made on the first fill and reused by later ones.
    if (scrollBar == nullptr)
    {
        scrollBar = MakeChildWindow<GUI_ScrollingWindow>();
    }
    scrollBar->SetRect(static_cast<float>(rect.right - 17), static_cast<float>(rect.top + 5),
                       static_cast<float>(rect.right - 3), static_cast<float>(rect.bottom - 5));
    LayoutIcons();
    // Filling is not a choice of the player, so it does not count as a change.
    changed = false;
}

void GUI_StatPicker::LayoutIcons()
{
    placed.clear();
    const int first = scrollBar != nullptr ? scrollBar->firstLine : 0;
    int y = rect.top;
    // One icon per line makes firstLine an index into icons. A negative value is raised to 0, as
    // the cast would turn it into a huge index.
    for (std::size_t i = static_cast<std::size_t>(std::max(first, 0)); i < icons.size(); ++i)
    {
        // Only whole icons are placed: a column 200 px high takes them at 0, 60 and 120, and stops
        // at 180.
        if (y > rect.bottom - kPickerIconSize)
        {
            break;
        }
        icons[i]->SetRect(static_cast<float>(rect.left), static_cast<float>(y),
                          static_cast<float>(rect.left + kPickerIconSize),
                          static_cast<float>(y + kPickerIconSize));
        placed.push_back(icons[i].get());
        y += kPickerIconSize;
    }
    if (scrollBar != nullptr)
    {
        scrollBar->SetLines(static_cast<float>(icons.size()), static_cast<float>(placed.size()));
    }
}

bool GUI_StatPicker::OnClick(float x, float y)
{
    if (!visible)
    {
        return false;
    }
    // The icons are not child windows, so the click is offered to them here before the base class
    // gets it.
    for (GUI_StatPickerIcon* icon : placed)
    {
        if (icon->OnClick(x, y))
        {
            return true;
        }
    }
    return GUI_WindowBase::OnClick(x, y);
}

void GUI_StatPicker::Update()
{
    if (!visible)
    {
        return;
    }
    for (GUI_StatPickerIcon* icon : placed)
    {
        icon->Update();
    }
    GUI_WindowBase::Update();
}

void GUI_StatPicker::Draw()
{
    if (!visible)
    {
        return;
    }
    if (scrollBar != nullptr && scrollBar->changed)
    {
        // This is the scroll bar's own flag. The picker's changed stays as it is, since scrolling
        // does not alter the selection.
        scrollBar->changed = false;
        LayoutIcons();
    }
    DrawButtons();
    for (GUI_StatPickerIcon* icon : placed)
    {
        icon->Draw();
    }
    DrawChildWindows();
}

void GUI_StatPicker::OnWheelUp()
{
    if (scrollBar != nullptr && IsInside(GetInput().MouseX(), GetInput().MouseY()))
    {
        scrollBar->ScrollUp();
    }
}

void GUI_StatPicker::OnWheelDown()
{
    if (scrollBar != nullptr && IsInside(GetInput().MouseX(), GetInput().MouseY()))
    {
        scrollBar->ScrollDown();
    }
}
