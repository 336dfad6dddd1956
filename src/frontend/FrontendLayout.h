#pragma once
#include "engine/GUI_BaseElement.h"

// The front-end screens lay out in whole pixels; the elements take floats.
inline void PlaceElement(GUI_BaseElement& element, int left, int top, int right, int bottom)
{
    element.SetRect(static_cast<float>(left), static_cast<float>(top), static_cast<float>(right),
                    static_cast<float>(bottom));
}
