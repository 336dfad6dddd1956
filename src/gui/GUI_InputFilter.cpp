/*
 * Provides the hook for holding back clicks, with a null filter that lets them all through.
 */
#include "gui/GUI_InputFilter.h"

namespace
{
class NullInputFilter final : public GUI_InputFilter
{
public:
    bool BlocksClicks() const override { return false; }
    void HeldBackLeftClick(float, float) override {}
};
} // namespace

GHook<GUI_InputFilter>& InputFilter()
{
    return StaticHook<GUI_InputFilter, NullInputFilter>("input filter");
}
