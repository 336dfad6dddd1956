/*
 * Keeps the player's challenge records in memory and in a local list file, and merges the server's
 * newer ones into both. ReadList serves the kept list and the server's answer alike and drops
 * lines that do not parse. Refresh starts again from the file, tells the server the highest id
 * held, merges the answer by id and saves. DeleteChallenge asks the server first and takes the
 * record out here once that has succeeded.
 */
#include "online/SIM_ChallengeDatabase.h"

#include "engine/GDebugLog.h"
#include "online/SIM_Server.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace
{
constexpr const char* kListFile = "web/challenges/challengelist.txt";
// The server's answer, beside the list it is merged into.
constexpr const char* kAnswerFile = "web/challenges/challengelist.txt.new";
} // namespace

SIM_ChallengeDatabase::SIM_ChallengeDatabase(SIM_Server& server, std::string userFolder)
    : server_(server), folder_(std::move(userFolder))
{
}

std::string SIM_ChallengeDatabase::ListPath() const
{
    return folder_.File(kListFile);
}

// Raises topId but does not lower it, so the caller sets the starting value. A file that cannot be
// opened gives an empty list.
std::vector<SIM_ChallengeRecord> SIM_ChallengeDatabase::ReadList(const std::string& path,
                                                                 long long& topId) const
{
    std::vector<SIM_ChallengeRecord> records;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    int dropped = 0;
    while (std::getline(in, line))
    {
        if (line.size() > SIM_Server::kMaxListLine)
        {
            ++dropped;
            continue;
        }
        if (line.empty() || line == "\r")
        {
            continue;
        }
        auto record = SIM_ChallengeRecord::Parse(line);
        if (!record)
        {
            ++dropped;
            continue;
        }
        // Ids are up to 12 digits, so they always fit.
        topId = std::max(topId, std::stoll(record->id));
        records.push_back(std::move(*record));
    }
    if (dropped > 0)
    {
        GetDebugLog().WriteLine("Challenge list: " + std::to_string(dropped) +
                                " lines were not challenges and were skipped");
    }
    return records;
}

void SIM_ChallengeDatabase::Clear()
{
    records_.clear();
    loaded_ = false;
}

void SIM_ChallengeDatabase::LoadLocalList()
{
    Clear();
    long long topId = 0;
    records_ = ReadList(ListPath(), topId);
    loaded_ = true;
}

bool SIM_ChallengeDatabase::SaveLocalList() const
{
    std::string text;
    for (const SIM_ChallengeRecord& record : records_)
    {
        text += record.FormatLine();
    }
    const std::string path = folder_.FileToWrite(kListFile);
    if (path.empty())
    {
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    if (!platform::WriteFileAtomically(path, text))
    {
        GetDebugLog().WriteLine("Challenge list: could not write " + path);
        return false;
    }
    return true;
}

bool SIM_ChallengeDatabase::Refresh()
{
    Clear();
    long long topId = 0;
    // Records not saved before this point are replaced by what the file holds. loaded_ stays false
    // until the merge is done, so after a failed request the file's records are in memory while
    // IsLoaded still says no.
    records_ = ReadList(ListPath(), topId);
    // The answer goes to a file of its own, so a failed request cannot touch the list.
    const std::string answer = folder_.FileToWrite(kAnswerFile);
    if (answer.empty())
    {
        return false;
    }
    std::error_code ec;
    // An answer left over from an earlier run must not be taken for this one.
    std::filesystem::remove(answer, ec);
    // The request takes an int while ids have up to 12 digits: 3000000000 is sent as 2147483647.
    // Records sent again because of that are matched by id below and not added twice.
    const int top = topId > 2147483647LL ? 2147483647 : static_cast<int>(topId);
    if (!server_.GetMyChallenges(top, answer))
    {
        std::filesystem::remove(answer, ec);
        return false;
    }
    long long ignored = 0;
    for (SIM_ChallengeRecord& fresh : ReadList(answer, ignored))
    {
        auto same = std::find_if(records_.begin(), records_.end(),
                                 [&](const SIM_ChallengeRecord& r) { return r.id == fresh.id; });
        if (same != records_.end())
        {
            // For a challenge already held, the counters are taken over and the rest of the kept
            // record stays.
            same->CopyCounters(fresh);
        }
        else
        {
            records_.push_back(std::move(fresh));
        }
    }
    std::filesystem::remove(answer, ec);
    SaveLocalList();
    loaded_ = true;
    return true;
}

bool SIM_ChallengeDatabase::DeleteChallenge(const std::string& challengeId)
{
    if (!server_.DeleteChallenge(challengeId))
    {
        return false;
    }
    if (!loaded_)
    {
        LoadLocalList();
    }
    auto found = std::find_if(records_.begin(), records_.end(),
                              [&](const SIM_ChallengeRecord& r) { return r.id == challengeId; });
    // False here means that the server has deleted the challenge but the local list had no record
    // of it.
    if (found == records_.end())
    {
        return false;
    }
    records_.erase(found);
    SaveLocalList();
    return true;
}

SIM_ChallengeDatabase& GetChallengeDatabase()
{
    static SIM_ChallengeDatabase database(GetServer());
    return database;
}
