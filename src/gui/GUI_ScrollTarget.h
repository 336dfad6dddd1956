#pragma once

// What the arrows of a scrolling list move: the list window implements it, and its
// GUI_ScrollButton children call it.
class GUI_ScrollTarget
{
public:
    virtual ~GUI_ScrollTarget() = default;
    virtual void ScrollUp() = 0;
    virtual void ScrollDown() = 0;
};
