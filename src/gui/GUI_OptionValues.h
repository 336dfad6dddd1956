#pragma once
#include <string>

#include "engine/GHook.h"

// The named option values the widgets read (volumes, pitch shift, transitions). The user's
// options (SIM_Options, above the widgets) are one; the game's own are installed before main.
// The null answers 0 for every name: silence, no pitch shift, no transitions.
class GUI_OptionValues
{
public:
    virtual ~GUI_OptionValues() = default;
    virtual float GetVariable(const std::string& name) = 0;
};

GHook<GUI_OptionValues>& OptionValues();
