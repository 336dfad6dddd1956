#pragma once

class GUI_BaseElement;

// The tutorial keeps a list of elements that stay clickable while it blocks input. Windows
// and buttons tell it when they go away, so that list never holds a dead element. The
// tutorial installs the handler; without one nothing happens.
using ElementGoneHandler = void (*)(GUI_BaseElement* element);
void SetTutorialElementGoneHandler(ElementGoneHandler handler);
void NotifyTutorialElementGone(GUI_BaseElement* element);
