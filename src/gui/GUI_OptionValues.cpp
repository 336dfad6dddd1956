/*
 * Gives widgets one shared hook to the option values, with a null implementation that answers
 * zero.
 */
#include "gui/GUI_OptionValues.h"

namespace
{
class NullOptionValues final : public GUI_OptionValues
{
public:
    float GetVariable(const std::string&) override { return 0.0f; }
};
} // namespace

GHook<GUI_OptionValues>& OptionValues()
{
    return StaticHook<GUI_OptionValues, NullOptionValues>("option values");
}
