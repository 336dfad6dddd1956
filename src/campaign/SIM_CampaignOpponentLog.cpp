#include "campaign/SIM_CampaignOpponentLog.h"

#include "campaign/SIM_CampaignFile.h"
#include "engine/GIniSection.h"
#include "engine/GPlayerFile.h"
#include "engine/NumberConversion.h"
#include "engine/OnlineId.h"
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
    SIM_CampaignFile file(path, SIM_CampaignFile::Kind::Opponents);
    if (!file.Read())
    {
        return; // a missing log is an empty one; a refused one has its line
    }
    // Only the weights of the next opponent choice depend on it: whatever is not an entry
    // of the log is named and left out, and the campaign goes on.
    if (const std::vector<std::int32_t>& stray = file.StrayLines(); !stray.empty())
    {
        file.Note({path, "", stray.front()}, FormatText("%d lines before any section; left out",
                                                        static_cast<int>(stray.size())));
    }
    for (const GIniSection& other : file.Sections())
    {
        if (other.SectionName() != "opponents")
        {
            file.Note(other.SectionPosition(), "not a section of the opponent log; left out");
        }
    }
    const GIniSection* section = file.Find("opponents");
    if (!section)
    {
        file.Note(file.FilePosition(), "no [opponents] section; no opponent is remembered");
        return;
    }
    for (const GIniSection::Pair& pair : section->Pairs())
    {
        const std::string_view key = std::string_view(pair.key).substr(0, 9);
        // A challenge id names a file and a request: digits only, as the server gives them.
        if (!GPlayerFile::IsWholeNumber(key) || ParseDecimalInt(key) < 0 || !IsOnlineId(pair.value))
        {
            file.Note(section->PositionOf(pair), "not an opponent of the log; left out");
            continue;
        }
        entries.push_back({pair.value, ParseDecimalInt(key)});
    }
}
