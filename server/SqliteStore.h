#pragma once
#include "ServerStore.h"

#include <memory>
#include <string>

struct sqlite3;

namespace vserver
{
// The store on one SQLite file. Every statement is prepared with parameters; no text from
// a request is ever spliced into SQL.
class SqliteStore final : public ServerStore
{
public:
    // Opens (creating when needed) the database file; IsOpen() tells whether it worked.
    explicit SqliteStore(const std::string& path);
    ~SqliteStore() override;
    bool IsOpen() const { return db_ != nullptr; }

    bool IsEmpty() override;
    std::optional<std::string> AccountOfName(const std::string& name) override;
    std::optional<std::string> NameOfAccount(const std::string& accountId) override;
    std::optional<std::string> AccountOfLookAlike(const std::string& name,
                                                  const std::string& otherThan) override;
    bool BindName(const std::string& accountId, const std::string& name) override;
    bool MendOwners(std::size_t minAccountIdLength) override;
    std::int64_t AddChallenge(const ChallengeRow& row) override;
    std::int64_t HighestChallengeId() override;
    std::optional<ChallengeRow> UnfilledOfThousand(std::int64_t id) override;
    int CountWrongUpload(std::int64_t id) override;
    std::optional<ChallengeRow> GetChallenge(std::int64_t id) override;
    ChallengePage ChallengesFor(const std::string& name, const std::string& account,
                                std::int64_t aboveId, int limit) override;
    void KeepListPlace(const std::string& account, const std::string& name,
                       const ListPlace& place) override;
    std::vector<ChallengeRow> CampaignOpponents(const std::string& excludeName, int minCost,
                                                int maxCost, int limit) override;
    bool SetCampaignMakeup(std::int64_t id, const std::string& race, int cost, int hasFighters,
                           int hasCruisers) override;
    bool SetChallengeFlag(std::int64_t id, const std::string& column, int value) override;
    bool FillChallenge(std::int64_t id, const std::string& bytes) override;
    bool ExpireUnfilled(std::int64_t issuedBefore) override;
    bool ForgetUnfilled(std::int64_t id) override;
    int CountUnfilled(const std::string& accountId) override;
    int CountIssuedSince(const std::string& accountId, std::int64_t since) override;
    bool RateChallenge(std::int64_t id, const std::string& rater, int difficulty,
                       int enjoyment) override;
    bool StoreFile(std::int64_t id, const std::string& kind, const std::string& bytes) override;
    std::optional<std::string> LoadFile(std::int64_t id, const std::string& kind) override;
    bool AddHistory(std::int64_t challengeId, const std::string& account, const std::string& name,
                    const std::string& outcome, bool campaign, const std::string& date) override;
    bool RecordReport(std::int64_t challengeId, const std::string& account, const std::string& name,
                      bool victory, const std::string& date) override;
    int CountReportsToday(std::int64_t challengeId, const std::string& account,
                          bool campaign) override;
    std::vector<HistoryRow> History(std::int64_t challengeId, bool campaign, int limit) override;
    bool AddCampaignEnding(const std::string& name, const std::string& outcome, int turns,
                           const std::string& difficulty, const std::string& race,
                           const std::string& version) override;
    int CountCampaignEndings() override;
    bool AddMessage(const std::string& sender, const std::string& recipient,
                    const std::string& text) override;
    std::vector<MessageRow> MessagesFor(const std::string& recipient, std::int64_t aboveId,
                                        int limit) override;
    bool DeleteMessage(const std::string& recipient, std::int64_t id) override;
    bool Block(const std::string& who, const std::string& blocked) override;
    bool IsBlocked(const std::string& who, const std::string& blocked) override;
    bool AddScore(const std::string& map, const std::string& name, const std::string& race,
                  std::int64_t score) override;
    std::vector<ScoreRow> Scores(const std::string& map, int limit) override;

    // Caps the database's size, as a host with little disk would; writes past it fail as on
    // a full disk. 0 leaves it uncapped.
    bool LimitSize(std::int64_t kilobytes);

private:
    class Statement;
    class Transaction;
    bool Exec(const char* sql);
    // Adds a column that a database made by an older server lacks.
    bool AddColumnIfMissing(const char* table, const char* column, const char* definition);
    // Gives every account the look of its name (a column an older server did not keep).
    bool MendLooks();
    // Makes a table that an older server made without AUTOINCREMENT again with it, so that
    // no id it gave out comes again.
    bool NeverReuseIds(const char* table, const char* schema, const char* columns);
    // The next stamp of the order in which challenges were filled or changed.
    std::int64_t NextStamp();
    // The challenge was filled or changed just now.
    bool Stamp(std::int64_t id, bool filled);
    // The cursor kept for the account's list asked for under the name, if any, the use count
    // a write of it would take, and the latest stamp of the fills and changes.
    struct KeptCursor
    {
        bool found = false;
        ListPlace place;
        std::int64_t used = 0;
        std::int64_t nextUse = 1;
        std::int64_t stamp = 0;
        // It holds the place and needs no writing.
        bool Holds(const ListPlace& other) const;
    };
    KeptCursor ReadListCursor(const std::string& account, const std::string& name);

    std::vector<ChallengeRow> SelectChallenges(Statement& statement);

    sqlite3* db_ = nullptr;
};
} // namespace vserver
