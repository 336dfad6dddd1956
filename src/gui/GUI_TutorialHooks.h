#pragma once
#include "engine/GHook.h"

class GUI_BaseElement;

// The tutorial keeps a list of elements that stay clickable while it blocks input. Windows
// and buttons tell it when they go away, so that list never holds a dead element. The
// tutorial installs itself; the null has no list, so it has nothing to forget.
class GUI_TutorialHooks
{
public:
    virtual ~GUI_TutorialHooks() = default;
    virtual void ElementGone(GUI_BaseElement* element) = 0;
};

GHook<GUI_TutorialHooks>& TutorialHooks();
