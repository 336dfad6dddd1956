#pragma once
#include <string>

#include "engine/GHook.h"

// What the designer asks before it saves a design: the campaign answers when ships of a saved
// campaign use the design's name, and then saves it under a new mark itself. The null answer
// (no campaign interface) lets the designer save as usual.
class GUI_DesignSaveHooks
{
public:
    virtual ~GUI_DesignSaveHooks() = default;
    // True when the save was taken over (the designer opens no save dialog of its own).
    virtual bool OfferRefit(const std::string& designName) = 0;
};

GHook<GUI_DesignSaveHooks>& DesignSaveHooks();
