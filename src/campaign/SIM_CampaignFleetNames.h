#pragma once
#include <cstddef>
#include <string>
#include <vector>

// The pool of fleet names (campaign/data/fleetnames.txt, section [names]), shuffled once a
// run and handed out in a cycle, skipping the names fleets already carry.
class SIM_CampaignFleetNames
{
public:
    static constexpr const char* kDefaultPath = "campaign/data/fleetnames.txt";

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
    std::vector<std::string> names_;
    std::size_t cursor_ = 0;
};

// The names of the campaign in play.
SIM_CampaignFleetNames& GetCampaignFleetNames();
