/*
 * Keeps a shuffled list of fleet names and hands them out by a cursor that wraps at the end. The
 * first request for a name fills the list and strikes out the names in use.
 */
#include "campaign/SIM_CampaignFleetNames.h"

#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignProgress.h"
#include "campaign/SIM_CampaignState.h"
#include "engine/ErrorFunctions.h"
#include "engine/GIniSection.h"

#include <algorithm>
#include <utility>

void SIM_CampaignFleetNames::Load(const std::string& path)
{
    names_.clear();
    GIniSection section;
    section.Load(path, "names");
    for (const GIniSection::Pair& pair : section.Pairs())
    {
        // The ini reader splits a line at "=", so a name holding one is joined again: key "A" and
        // value "B" give "A = B".
        names_.push_back(pair.key + (pair.value.empty() ? "" : " = " + pair.value));
    }
    // A uniform shuffle over the campaign's generator, so a seeded campaign names alike.
    SIM_CampaignRandom& random = owner_.random;
    // Each pass settles the last open position: with three names, i is 3, then 2.
    for (std::size_t i = names_.size(); i > 1; --i)
    {
        std::swap(names_[i - 1], names_[random.Index(i)]);
    }
}

void SIM_CampaignFleetNames::RemoveName(const std::string& name)
{
    if (names_.size() <= 1)
    {
        return;
    }
    names_.erase(std::remove(names_.begin(), names_.end(), name), names_.end());
    // The list held nothing but copies of this name, so one goes back: {A, A} becomes {A}.
    if (names_.empty())
    {
        names_.push_back(name);
    }
}

void SIM_CampaignFleetNames::RemoveUsedNames()
{
    for (const auto& fleet : owner_.progress.fleets)
    {
        RemoveName(fleet->displayName);
    }
}

std::string SIM_CampaignFleetNames::GetNextName()
{
    if (names_.empty())
    {
        Load();
        RemoveUsedNames();
        VLT_ASSERT(!names_.empty());
        cursor_ = 0;
    }
    if (names_.empty())
    {
        return {};
    }
    // Names may have been removed since the last call, so the cursor can lie beyond the end as
    // well as at it.
    if (cursor_ >= names_.size())
    {
        cursor_ = 0;
    }
    return names_[cursor_++];
}
