#include "campaign/SIM_CampaignSaveFaults.h"

namespace
{
struct NullSaveFaults final : SIM_CampaignSaveFaults
{
    bool BeforeFileOperation(std::string_view, const std::string&) override { return true; }
};
} // namespace

GHook<SIM_CampaignSaveFaults>& CampaignSaveFaultsHook()
{
    // Nothing installed is the normal case, not a missing hook.
    static GHook<SIM_CampaignSaveFaults>& hook = []() -> GHook<SIM_CampaignSaveFaults>&
    {
        auto& h = StaticHook<SIM_CampaignSaveFaults, NullSaveFaults>("campaign save faults");
        h.InstallNull();
        return h;
    }();
    return hook;
}
