#pragma once
#include <cstddef>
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
    // When the id was issued (milliseconds since the epoch) and to which network address: the
    // upload that fills it must come from there, within the upload window.
    std::int64_t issuedAt = 0;
    std::string issuedTo;
    // Uploads from that address that named an id of the same thousand but not this one.
    int wrongUploads = 0;
    // Where its upload stands in the order of fills (0 while unfilled).
    std::int64_t filledStamp = 0;
};

// Where a list answer leaves a player's challenge list: the highest id in it, and the fill
// up to which it holds every challenge he may see.
struct ListPlace
{
    std::int64_t top = 0;
    std::int64_t filledStamp = 0;
    bool operator==(const ListPlace&) const = default;
};

// A page of the challenge list, where the list stands once the player has it, and whether
// that is not where the store has it (it is to be kept once the page has gone out).
struct ChallengePage
{
    std::vector<ChallengeRow> rows;
    ListPlace place;
    bool moved = false;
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

    // Every write answers whether it happened; a full disk or a broken file makes it false.

    // Accounts: a name belongs to the account id that holds it. Renaming an account carries
    // its mail, blocks, ratings, challenges and history over to the new name, so a name given
    // up hands nothing to whoever takes it next.
    virtual std::optional<std::string> AccountOfName(const std::string& name) = 0;
    // An account other than the given one holding a name that looks the same in the game as
    // this one (protocol::LookOfName: bytes drawn with one glyph alike, bytes drawn as
    // nothing, outer blanks and letter case aside), if any.
    virtual std::optional<std::string> AccountOfLookAlike(const std::string& name,
                                                          const std::string& otherThan) = 0;
    virtual std::optional<std::string> NameOfAccount(const std::string& accountId) = 0;
    virtual bool BindName(const std::string& accountId, const std::string& name) = 0;
    // Challenges of no account (as an older seed left them) go to the account that holds
    // their sender's name, or to nobody; account ids shorter than the given length, which no
    // client was ever given, are dropped; history lines of no account go to the account that
    // holds their name. False when the mending could not be stored.
    virtual bool MendOwners(std::size_t minAccountIdLength) = 0;

    // Challenges. New ones wait for their upload (filled 0). An id is never given twice, not
    // even one forgotten unfilled: a row's own id (not 0) must lie above every id given.
    virtual std::int64_t AddChallenge(const ChallengeRow& row) = 0;
    // The highest challenge id ever given.
    virtual std::int64_t HighestChallengeId() = 0;
    // The unfilled challenge whose id lies in the same thousand as the given one.
    virtual std::optional<ChallengeRow> UnfilledOfThousand(std::int64_t id) = 0;
    // One more wrong upload for the challenge; how many it has had.
    virtual int CountWrongUpload(std::int64_t id) = 0;
    virtual std::optional<ChallengeRow> GetChallenge(std::int64_t id) = 0;
    // What a player whose list holds the challenges up to aboveId has not seen: those above
    // it, those filled since the fills his list holds, since ids are issued before their
    // uploads end in any order, and those changed (reports, ratings) since the challenge
    // aboveId was filled. At most limit of them, lowest id first: for aboveId 0 the most
    // recently filled or changed; otherwise those filled since first, in the order they were
    // filled, then those changed, most recent first.
    // How far through the fills a list has come is kept for each account (an empty one keeps
    // nothing), with the highest id the answer leaves in the list: a request from that id
    // goes on where the last answer stopped, so a page too few always moves on, whatever the
    // ids of what it brought. From any other id (a list the server did not answer last) the
    // fills since that challenge's own are taken. The page says where the list then stands;
    // it is kept (KeepListPlace) only once the player has the page.
    virtual ChallengePage ChallengesFor(const std::string& name, const std::string& account,
                                        std::int64_t aboveId, int limit) = 0;
    // The account's list, asked for under the name, has come to the place. Written only when
    // it moves (or when it is about to be forgotten among the least used).
    virtual void KeepListPlace(const std::string& account, const std::string& name,
                               const ListPlace& place) = 0;
    // The newest limit opponents within the cost range, lowest id first: filled campaign
    // challenges that name their race and cost.
    virtual std::vector<ChallengeRow> CampaignOpponents(const std::string& excludeName, int minCost,
                                                        int maxCost, int limit) = 0;
    // What a campaign challenge's fleet is: its race, cost and whether it has fighters or
    // cruisers. Told once: false when the challenge already has a race or a cost.
    virtual bool SetCampaignMakeup(std::int64_t id, const std::string& race, int cost,
                                   int hasFighters, int hasCruisers) = 0;
    virtual bool SetChallengeFlag(std::int64_t id, const std::string& column, int value) = 0;
    // Stores the challenge file and marks the challenge filled, both or neither.
    virtual bool FillChallenge(std::int64_t id, const std::string& bytes) = 0;
    // Issued ids still unfilled after the given time (milliseconds since the epoch) are
    // forgotten.
    virtual bool ExpireUnfilled(std::int64_t issuedBefore) = 0;
    // One issued id is forgotten when it is still unfilled.
    virtual bool ForgetUnfilled(std::int64_t id) = 0;
    // How many ids the account holds that wait for their upload, and how many it was issued
    // since the given time.
    virtual int CountUnfilled(const std::string& accountId) = 0;
    virtual int CountIssuedSince(const std::string& accountId, std::int64_t since) = 0;
    virtual bool RateChallenge(std::int64_t id, const std::string& rater, int difficulty,
                               int enjoyment) = 0;
    virtual bool StoreFile(std::int64_t id, const std::string& kind, const std::string& bytes) = 0;
    virtual std::optional<std::string> LoadFile(std::int64_t id, const std::string& kind) = 0;

    // History lines belong to the account that reported them (none for the seed's) and show
    // its name. The date is today's unless one is given (the seed's histories carry their
    // own).
    virtual bool AddHistory(std::int64_t challengeId, const std::string& account,
                            const std::string& name, const std::string& outcome, bool campaign,
                            const std::string& date) = 0;
    // An attempt or victory: the counter and the history line, both or neither. The date is
    // today's unless one is given.
    virtual bool RecordReport(std::int64_t challengeId, const std::string& account,
                              const std::string& name, bool victory, const std::string& date) = 0;
    // How many history lines of this account the challenge got today.
    virtual int CountReportsToday(std::int64_t challengeId, const std::string& account,
                                  bool campaign) = 0;
    // The newest limit lines, oldest first.
    virtual std::vector<HistoryRow> History(std::int64_t challengeId, bool campaign, int limit) = 0;
    virtual bool AddCampaignEnding(const std::string& name, const std::string& outcome, int turns,
                                   const std::string& difficulty, const std::string& race,
                                   const std::string& version) = 0;
    virtual int CountCampaignEndings() = 0;

    // Messages. An id is never given twice, not even a deleted one's.
    virtual bool AddMessage(const std::string& sender, const std::string& recipient,
                            const std::string& text) = 0;
    // Ids above aboveId, lowest first, at most limit of them; none from a sender the
    // recipient blocked.
    virtual std::vector<MessageRow> MessagesFor(const std::string& recipient, std::int64_t aboveId,
                                                int limit) = 0;
    // True when the message was there and is gone.
    virtual bool DeleteMessage(const std::string& recipient, std::int64_t id) = 0;
    virtual bool Block(const std::string& who, const std::string& blocked) = 0;
    virtual bool IsBlocked(const std::string& who, const std::string& blocked) = 0;

    // Survival scores.
    virtual bool AddScore(const std::string& map, const std::string& name, const std::string& race,
                          std::int64_t score) = 0;
    virtual std::vector<ScoreRow> Scores(const std::string& map, int limit) = 0;
};
} // namespace vserver
