#pragma once
#include "engine/GHook.h"

// Something that may hold back the mouse clicks the input would hand to the current mode
// (the tutorial, while a step lets only some elements be clicked). It installs itself. The
// null filter holds nothing back.
class GUI_InputFilter
{
public:
    virtual ~GUI_InputFilter() = default;
    // True while clicks must not reach the current mode.
    virtual bool BlocksClicks() const = 0;
    // A left click the filter held back; it may offer the click to what it lets through.
    virtual void HeldBackLeftClick(float x, float y) = 0;
};

GHook<GUI_InputFilter>& InputFilter();
