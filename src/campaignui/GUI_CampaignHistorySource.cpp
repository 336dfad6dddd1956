/*
 * Provides the history hook with a default source that fails every request and leaves the answer
 * path as it was.
 */
#include "campaignui/GUI_CampaignHistorySource.h"

namespace
{
class NullHistorySource final : public GUI_CampaignHistorySource
{
public:
    bool FetchCampaignChallengeHistory(const std::string&, std::string&) override { return false; }
};
} // namespace

GHook<GUI_CampaignHistorySource>& CampaignHistorySourceHook()
{
    return StaticHook<GUI_CampaignHistorySource, NullHistorySource>("campaign history source");
}
