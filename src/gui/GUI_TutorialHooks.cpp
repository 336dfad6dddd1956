/*
 * Supplies the tutorial hook, whose default ignores every element reported gone until a tutorial
 * installs itself.
 */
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
    return StaticHook<GUI_TutorialHooks, NullTutorialHooks>("tutorial hooks");
}
