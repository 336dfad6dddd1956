/*
 * Ties the designer's campaign hook to a null implementation, which declines refits, returns an
 * empty map of design users and does nothing on the two notifications.
 */
#include "fleet/GUI_DesignerCampaignHooks.h"

namespace
{
class NullDesignerCampaignHooks final : public GUI_DesignerCampaignHooks
{
public:
    bool OfferRefit(const std::string&) override { return false; }
    std::map<std::string, std::string> CampaignDesignUsers() override { return {}; }
    void DesignsReloaded() override {}
    void ReturnedToCampaign() override {}
};
} // namespace

GHook<GUI_DesignerCampaignHooks>& DesignerCampaignHooks()
{
    return StaticHook<GUI_DesignerCampaignHooks, NullDesignerCampaignHooks>(
        "designer's campaign questions");
}
