#pragma once
#include <cstddef>
#include <string>
#include <vector>

class SIM_CampaignState;

// The pool of fleet names (campaign/data/fleetnames.txt, section [names]) of one campaign,
// shuffled from its stream and handed out in a cycle, skipping the names its fleets already
// carry.
class SIM_CampaignFleetNames
{
public:
    static constexpr const char* kDefaultPath = "campaign/data/fleetnames.txt";

    explicit SIM_CampaignFleetNames(SIM_CampaignState& owner) : owner_(owner) {}
    SIM_CampaignFleetNames(const SIM_CampaignFleetNames&) = delete;
    SIM_CampaignFleetNames& operator=(const SIM_CampaignFleetNames&) = delete;

    std::string GetNextName();
    void Load(const std::string& path = kDefaultPath);
    void RemoveUsedNames();
    // Removes every copy, as long as more than one name is left.
    void RemoveName(const std::string& name);
    // Forgets the list (tests; a new campaign in the same run keeps it).
    void Clear()
    {
        names_.clear();
        cursor_ = 0;
    }
    const std::vector<std::string>& Names() const { return names_; }

private:
    SIM_CampaignState& owner_;
    std::vector<std::string> names_;
    std::size_t cursor_ = 0;
};
