#include "campaign/SIM_CampaignOpponentLog.h"

#include "engine/GIniSection.h"
#include "engine/NumberConversion.h"
#include "engine/TextFunctions.h"

#include <algorithm>
#include <sstream>

void SIM_CampaignOpponentLog::Add(const std::string& challengeId)
{
    std::vector<Entry> kept;
    kept.push_back({challengeId, 0});
    for (const Entry& entry : entries)
    {
        if (entry.challengeId != challengeId)
        {
            kept.push_back({entry.challengeId, static_cast<int>(kept.size())});
        }
    }
    entries = std::move(kept);
}

int SIM_CampaignOpponentLog::Find(const std::string& challengeId) const
{
    int position = -1;
    for (const Entry& entry : entries)
    {
        if (entry.challengeId == challengeId)
        {
            position = std::max(position, entry.position);
        }
    }
    return position;
}

std::string SIM_CampaignOpponentLog::SaveText() const
{
    GIniSection section;
    section.SetSectionName("opponents");
    for (const Entry& entry : entries)
    {
        section.AddValue(FormatText("%d", entry.position), entry.challengeId);
    }
    std::ostringstream out;
    section.Write(out);
    return out.str();
}

void SIM_CampaignOpponentLog::Load(const std::string& path)
{
    entries.clear();
    GIniSection section;
    section.Load(path, "opponents");
    for (const GIniSection::Pair& pair : section.Pairs())
    {
        entries.push_back(
            {pair.value.substr(0, 255), ParseDecimalInt(std::string_view(pair.key).substr(0, 9))});
    }
}
