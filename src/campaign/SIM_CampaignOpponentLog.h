#pragma once
#include <string>
#include <vector>

// The challenges the campaign has fought, most recent first (position 0). It belongs to the
// campaign's state and is saved with it as opponents.ini.
class SIM_CampaignOpponentLog
{
public:
    struct Entry
    {
        std::string challengeId;
        int position = 0;
    };

    void Add(const std::string& challengeId);
    // The highest position of the id, or -1.
    int Find(const std::string& challengeId) const;
    std::string SaveText() const;
    void Load(const std::string& path);
    void Clear() { entries.clear(); }

    std::vector<Entry> entries;
};
