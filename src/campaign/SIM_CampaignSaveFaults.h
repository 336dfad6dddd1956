#pragma once
#include <string>
#include <string_view>

#include "engine/GHook.h"

// A seam in every file operation of a campaign save and of its completion at load: tests
// stop the process there (a kill) or fail the step (a full disk). The null answer lets every
// operation go ahead and does not log: the game never installs one.
class SIM_CampaignSaveFaults
{
public:
    virtual ~SIM_CampaignSaveFaults() = default;
    // Called before the operation; false makes it fail as the file system would.
    virtual bool BeforeFileOperation(std::string_view operation, const std::string& path) = 0;
};

GHook<SIM_CampaignSaveFaults>& CampaignSaveFaultsHook();
