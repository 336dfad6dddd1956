#pragma once
#include <cstdint>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "online/OnlineUserFolder.h"
#include "online/ServerProtocol.h"
#include "platform/RuntimeRandomGenerator.h"

class SIM_Internet;

// The one way the game talks to its web service. Each request builds the path of a fixed
// server script, fetches the answer into a file of the user's web folder and, for most,
// reads a one-word result from it. Everything the server sends is treated as hostile:
// answers are size-capped, ids must be plain digits before they name a file or a request,
// and no answer ends the program.
//
// Requests run on the calling thread. The main thread, the campaign's battle preparation and
// the fleet upload may each be in a request at once, so every request carries its own body
// cap and its own answer file; the last message and challenge id are kept under a lock.
class SIM_Server
{
public:
    // Answers bigger than these are refused by the transport.
    static constexpr std::uint64_t kAnswerLimit = 64 * 1024;
    static constexpr std::uint64_t kListLimit = 4 * 1024 * 1024;
    static constexpr std::uint64_t kFileLimit = 8 * 1024 * 1024;
    // A downloaded list's line is cut to this length before it is read.
    static constexpr std::size_t kMaxListLine = 2048;
    static constexpr std::size_t kMaxUserNameLength = protocol::kMaxUserNameLength;
    static constexpr std::size_t kNameFieldSize = protocol::kUploadNameFieldSize;
    static constexpr std::size_t kMaxRequestPath = 2047;

    // The user folder is read from the game at each request unless one is given here.
    explicit SIM_Server(SIM_Internet& internet, std::string userFolder = {});

    // What the server answered to one request: the "response" and "message" lines.
    struct Answer
    {
        std::string response;
        std::string message;
    };

    // Lists and histories.
    bool GetChallengeHistory(const std::string& challengeId);
    // True when the server was reached; its answer goes to the answer given.
    bool SendOnlineMessage(const std::string& message, const std::string& recipient,
                           Answer* answer = nullptr);
    bool BlockSender(const std::string& sender);
    bool DeleteMessage(int messageId);
    bool GetMyMessages(int lastMessageId);
    // The fleet's race, cost and whether it has fighters or cruisers go with it: the server
    // chooses opponents by them.
    bool AddCampaignChallenge(const std::string& challengeId, const std::string& race, int cost,
                              bool hasFighters, bool hasCruisers);
    bool GetCampaignOpponentList(const std::string& playerRace, float minCost, float maxCost);
    bool GetMyChallenges(int topChallengeId, const std::string& localListPath);
    bool AddChallenge(const std::string& recipient, const std::string& taunt,
                      const std::string& scenarioName, const std::string& parentId);
    bool ApplyUserName(const std::string& name);
    bool ReportChallengeVictory(const std::string& challengeId);
    bool ReportChallengeAttempt(const std::string& challengeId);
    bool DeleteChallenge(const std::string& challengeId);
    bool GetLatestPatch();
    // True when the server was reached; its answer goes to the answer given.
    bool RateChallenge(const std::string& challengeId, int difficulty, int enjoyment,
                       Answer* answer = nullptr);
    void AddSurvivalScore(int score, const std::string& scenarioName, const std::string& race);
    bool GetSurvivalScores(const std::string& scenarioName);
    bool GetNewCampaignChallengeId();
    void AddCampaignEnding(const std::string& outcome, int turns, const std::string& difficulty,
                           const std::string& race, const std::string& version);
    bool AddCampaignChallengeOutcome(const std::string& challengeId, const std::string& outcome);
    bool GetCampaignChallengeHistory(const std::string& challengeId);
    bool CheckChallenge(const std::string& challengeId);

    // Uploads: the body is a 32-byte zero-filled name field, then the file's bytes. True when
    // the server took it. A file too large, refused by the server or larger than kFileLimit
    // (never sent), is logged as such and sets tooLarge, when given.
    bool PostThumbnail(const std::string& localPath, const std::string& name,
                       bool* tooLarge = nullptr);
    bool PostChallenge(const std::string& localPath, const std::string& name,
                       bool* tooLarge = nullptr);
    bool UploadFile(const std::string& scriptPath, const std::string& localPath,
                    const std::string& name, bool* tooLarge = nullptr);
    // The body UploadFile sends; empty when the file cannot be read or is empty.
    static std::string BuildUploadBody(std::string_view name, std::string_view fileBytes);

    bool DownloadThumbnail(const std::string& challengeId);
    // False (logged) when the id is not plain digits or the download fails.
    bool DownloadChallengeFile(const std::string& challengeId);

    // The user name file <user>/web/vltcdu.
    std::string ReadUserName() const;
    bool IsUserNameStored() const;
    bool WriteUserName(const std::string& name) const;

    // The account id: made on first need from the system's random source and kept in a
    // file only the user may read. Never logged or shown.
    std::string GetAccountId() const;

    std::string GetLastChallengeId() const;
    std::string GetServerMessage() const;
    // Forgets the last message, so a screen can tell an answer without one from a stale one.
    void ClearServerMessage();
    std::string GetHighScoresPath() const;
    std::string GetMessagesPath() const;
    std::string GetChallengeHistoryPath() const;
    std::string GetCampaignOutcomesPath() const;
    std::string GetCampaignOpponentListPath() const;
    std::string GetChallengeFilePath(const std::string& challengeId) const;
    std::string GetThumbnailPath(const std::string& challengeId) const;
    // The paths above and the user folder are empty while the user folder is not known:
    // nothing is read then, and every request that would store a file gives up.
    std::string UserFolder() const;
    // "<user>/<relative>" to write; empty when the user folder is not known, and then the
    // file must not be written (the debug log names it).
    std::string UserFileToWrite(const std::string& relative) const;

    // Draws a temporary answer name, tmp[0-8][0-8][0-8].html, that no request running now
    // uses; empty (logged) while the user folder is not known.
    std::string MakeTempResponsePath();
    // Reads and deletes an answer file: the second field of the last line that holds
    // "response", and of the last "message" line (which also becomes the server message).
    Answer ReadResponse(const std::string& answerFile);
    // ReadResponse, then whether the response is exactly "true" (lower case, nothing more).
    // The game's requests ask through AskTrue, which compares the answer it read the same way.
    bool ResponseIsTrue(const std::string& answerFile);

    // Challenge and message ids from the server: 1 to 12 digits, nothing else.
    static bool IsValidId(std::string_view id);
    // Letters, digits and "-._~" pass; every other byte becomes "%XX".
    static std::string Encode(const std::string& text);
    // Keeps the first 255 characters of a server text and turns control characters into
    // blanks, so it can be logged and shown.
    static std::string CleanText(std::string_view text, std::size_t limit = 255);

private:
    // Downloads a request into the answer file with the given body cap.
    bool Fetch(const std::string& path, const std::string& answerFile, std::uint64_t limit);
    // Sends the request with an answer file of its own, reads and deletes it; nothing when
    // the request failed.
    std::optional<Answer> Ask(const std::string& path);
    // A parsed request whose answer must be exactly "true".
    bool AskTrue(const std::string& path);
    // Deletes the list file first, so a failed request never leaves the old answer. The
    // request is not sent when there is no list file to store its answer in.
    bool FetchList(const std::string& path, const std::string& listFile, bool deleteFirst);
    // The request of one of the calls on a challenge by the player (protocol::ChallengeCall).
    std::string ChallengeCallPath(std::string_view script, const std::string& challengeId) const;
    // "<user>/web/<name>", to read and to write.
    std::string WebFile(const std::string& name) const;
    std::string WebFileToWrite(const std::string& name) const;

    SIM_Internet& internet_;
    OnlineUserFolder folder_;
    // The answer files of the requests running now, and the draw of their names.
    std::mutex answerNamesMutex_;
    std::set<std::string> answerNamesInUse_;
    platform::RuntimeRandomGenerator answerNames_;

    mutable std::mutex accountMutex_;
    mutable std::mutex resultsMutex_;
    std::string lastChallengeId_;
    std::string serverMessage_;
};

SIM_Server& GetServer();
