#include "gui/GUI_TutorialHooks.h"

namespace
{
ElementGoneHandler& Handler()
{
    static ElementGoneHandler handler = nullptr;
    return handler;
}
} // namespace

void SetTutorialElementGoneHandler(ElementGoneHandler handler)
{
    Handler() = handler;
}

void NotifyTutorialElementGone(GUI_BaseElement* element)
{
    if (Handler())
        Handler()(element);
}
