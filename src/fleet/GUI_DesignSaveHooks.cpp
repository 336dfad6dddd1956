/*
 * Ties the design save hook to a null implementation that declines each refit offer.
 */
#include "fleet/GUI_DesignSaveHooks.h"

namespace
{
class NullDesignSaveHooks final : public GUI_DesignSaveHooks
{
public:
    bool OfferRefit(const std::string&) override { return false; }
};
} // namespace

GHook<GUI_DesignSaveHooks>& DesignSaveHooks()
{
    return StaticHook<GUI_DesignSaveHooks, NullDesignSaveHooks>("design save");
}
