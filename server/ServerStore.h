#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Everything the server keeps, behind one small interface. The SQL of the one store built
// now (SQLite) is plain and always parameterised ($1, $2, ...), so a host that outgrows one
// machine can put the same statements on PostgreSQL.
namespace vserver
{
struct ChallengeRow
{
    std::int64_t id = 0;
    std::string senderId; // account id, never sent out
    std::string sender;
    std::string recipient;
    std::string taunt;
    std::string map;
    std::string race;
    std::string parent;
    std::string date; // "2026-12-15"
    std::string packs;
    int victories = 0;
    int attempts = 0;
    double difficulty = 0;
    double enjoyment = 0;
    int hasFighters = 0;
    int hasCruisers = 0;
    int campaign = 0;
    int filled = 0;
    int deleted = 0;
    int cost = 0;
};

struct MessageRow
{
    std::int64_t id = 0;
    std::string date;
    std::string sender;
    std::string recipient;
    std::string text;
};

struct HistoryRow
{
    std::string date;
    std::string name;
    std::string outcome;
};

struct ScoreRow
{
    std::string name;
    std::int64_t score = 0;
    std::string race;
};

class ServerStore
{
public:
    virtual ~ServerStore() = default;

    virtual bool IsEmpty() = 0;

    // Accounts: a name belongs to the account id that first took it.
    virtual std::optional<std::string> AccountOfName(const std::string& name) = 0;
    virtual std::optional<std::string> NameOfAccount(const std::string& accountId) = 0;
    virtual bool BindName(const std::string& accountId, const std::string& name) = 0;

    // Challenges. New ones wait for their upload (filled 0).
    virtual std::int64_t AddChallenge(const ChallengeRow& row) = 0;
    virtual std::optional<ChallengeRow> GetChallenge(std::int64_t id) = 0;
    virtual std::vector<ChallengeRow> ChallengesFor(const std::string& name,
                                                    std::int64_t aboveId) = 0;
    virtual std::vector<ChallengeRow> CampaignOpponents(const std::string& excludeName, int minCost,
                                                        int maxCost) = 0;
    virtual void SetChallengeFlag(std::int64_t id, const std::string& column, int value) = 0;
    virtual void CountChallenge(std::int64_t id, bool victory) = 0;
    virtual void RateChallenge(std::int64_t id, const std::string& rater, int difficulty,
                               int enjoyment) = 0;
    virtual void StoreFile(std::int64_t id, const std::string& kind, const std::string& bytes) = 0;
    virtual std::optional<std::string> LoadFile(std::int64_t id, const std::string& kind) = 0;

    // The date is today's unless one is given (the seed's histories carry their own).
    virtual void AddHistory(std::int64_t challengeId, const std::string& name,
                            const std::string& outcome, bool campaign, const std::string& date) = 0;
    virtual std::vector<HistoryRow> History(std::int64_t challengeId, bool campaign) = 0;
    virtual void AddCampaignEnding(const std::string& name, const std::string& outcome, int turns,
                                   const std::string& difficulty, const std::string& race,
                                   const std::string& version) = 0;
    virtual int CountCampaignEndings() = 0;

    // Messages.
    virtual void AddMessage(const std::string& sender, const std::string& recipient,
                            const std::string& text) = 0;
    virtual std::vector<MessageRow> MessagesFor(const std::string& recipient,
                                                std::int64_t aboveId) = 0;
    virtual bool DeleteMessage(const std::string& recipient, std::int64_t id) = 0;
    virtual void Block(const std::string& who, const std::string& blocked) = 0;
    virtual bool IsBlocked(const std::string& who, const std::string& blocked) = 0;

    // Survival scores.
    virtual void AddScore(const std::string& map, const std::string& name, const std::string& race,
                          std::int64_t score) = 0;
    virtual std::vector<ScoreRow> Scores(const std::string& map, int limit) = 0;
};
} // namespace vserver
