#pragma once
#include "online/OnlineUserFolder.h"
#include "online/SIM_ChallengeRecord.h"

#include <memory>
#include <string>
#include <vector>

class SIM_Server;

// The player's online challenges: <user>/web/challenges/challengelist.txt, merged with the
// server's list on each refresh. Refresh runs on the challenge screen's worker while that
// screen waits; everything else on the main thread.
class SIM_ChallengeDatabase
{
public:
    // The user folder is read from the game at each call unless one is given.
    explicit SIM_ChallengeDatabase(SIM_Server& server, std::string userFolder = {});

    void LoadLocalList();
    // Writes the list file atomically; false when it could not be written, or the user
    // folder is not known.
    bool SaveLocalList() const;
    // Asks the server for what is newer than the highest id held and merges it; on failure
    // the records stay as they were, in memory and in the file. Nothing is asked while the
    // user folder is not known: the answer would have nowhere to go.
    bool Refresh();
    bool DeleteChallenge(const std::string& challengeId);
    void Clear();

    std::vector<SIM_ChallengeRecord>& Records() { return records_; }
    bool IsLoaded() const { return loaded_; }
    // The server took a report of a challenge battle, so its counts there have moved on from
    // the kept list's. The list screen downloads the list when it next opens, and the flag
    // goes when that download starts. Main thread only.
    void MarkCountsChanged() { countsChanged_ = true; }
    void ClearCountsChanged() { countsChanged_ = false; }
    bool CountsChanged() const { return countsChanged_; }
    // Empty while the user folder is not known.
    std::string ListPath() const;

private:
    // Records of the file's list lines (other lines are dropped), and the highest id held.
    std::vector<SIM_ChallengeRecord> ReadList(const std::string& path, long long& topId) const;

    SIM_Server& server_;
    OnlineUserFolder folder_;
    std::vector<SIM_ChallengeRecord> records_;
    bool loaded_ = false;
    bool countsChanged_ = false;
};

SIM_ChallengeDatabase& GetChallengeDatabase();
