/*
 * Supplies the front-end hook with its default implementation, which does nothing until another
 * subsystem installs its own.
 */
#include "frontend/GUI_FrontendHooks.h"

namespace
{
class NullFrontendHooks final : public GUI_FrontendHooks
{
public:
    void SupplyLimitsSaved() override {}
    void CampaignRaceSelectorClosed() override {}
};
} // namespace

GHook<GUI_FrontendHooks>& FrontendHooks()
{
    return StaticHook<GUI_FrontendHooks, NullFrontendHooks>("front-end hooks");
}
