#include "gui/GUI_TutorialHooks.h"

namespace
{
class NullTutorialHooks final : public GUI_TutorialHooks
{
public:
    void ElementGone(GUI_BaseElement*) override {}
};
} // namespace

GHook<GUI_TutorialHooks>& TutorialHooks()
{
    static NullTutorialHooks null;
    static GHook<GUI_TutorialHooks> hook("tutorial hooks", null);
    return hook;
}
