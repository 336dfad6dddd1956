#pragma once
#include "engine/GUI_BaseElement.h"

// The front-end screens lay out in whole pixels; the elements take floats.
inline void PlaceElement(GUI_BaseElement& element, int left, int top, int right, int bottom)
{
    element.SetRect(static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
                    static_cast<float>(bottom));
}

// Inside the rectangle, right and bottom edges excluded, as elements count it.
inline bool IsInsideRect(const GUIRect& r, float x, float y)
{
    return x >= static_cast<float>(r.left) && x < static_cast<float>(r.right) &&
           y >= static_cast<float>(r.top) && y < static_cast<float>(r.bottom);
}
