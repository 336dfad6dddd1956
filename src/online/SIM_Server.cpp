/*
 * Turns the game's online calls into script requests, sends them through SIM_Internet and reads
 * back what comes. A short answer goes through Ask, which has ReadResponse take it from a
 * temporary file; a list goes through FetchList and stays in a file for other code to read; an
 * upload goes through UploadFile. Most requests carry the stored user name and the account id,
 * which GetAccountId makes when there is none. Requests may overlap, so temporary names, results
 * and the account id have a mutex each. The last challenge id and server message hold until a
 * later request replaces them.
 */
#include "online/SIM_Server.h"

#include "app/SIM_Options.h"
#include "data/SIM_Race.h"
#include "engine/ErrorFunctions.h"
#include "engine/FileFunctions.h"
#include "engine/GDebugLog.h"
#include "engine/GTokenizer.h"
#include "engine/GameVersion.h"
#include "engine/OnlineId.h"
#include "engine/SIM_Internet.h"
#include "online/ServerProtocol.h"
#include "online/SurvivalCheck.h"
#include "platform/FileSystem.h"
#include "platform/Shell.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace
{
namespace fs = std::filesystem;

using protocol::Parameter;
using protocol::ScriptPath;
using protocol::ScriptQuery;
using protocol::ServerFilePath;
// Stored as two hex digits a byte, so the id in the file is 32 characters long.
constexpr std::size_t kAccountIdBytes = 16;

// The files of the web folder the answers are stored in.
constexpr const char* kHighScoresFile = "highscores.txt";
constexpr const char* kMessagesFile = "messages.txt";
constexpr const char* kChallengeHistoryFile = "challenges/challengehistory.txt";
constexpr const char* kCampaignOutcomesFile = "challenges/campaignoutcomes.txt";
constexpr const char* kOpponentListFile = "camp_chall.txt";
constexpr const char* kUserNameFile = "vltcdu";
constexpr const char* kAccountIdFile = "account.id";

// Id 1234 gives challenges/1234.vlt. The id goes into the name unchanged, which is why
// DownloadChallengeFile tests it with IsValidId first.
std::string ChallengeFileName(const std::string& challengeId)
{
    return "challenges/" + challengeId + ".vlt";
}

std::string ThumbnailFileName(const std::string& challengeId)
{
    return "challengedata/" + challengeId + ".jpg";
}

// Costs go to the server as whole numbers, cut toward zero; anything not finite or beyond
// an int is sent as 0 rather than being undefined.
int TruncateCost(float cost)
{
    // As a float, 2147483647 rounds up to 2147483648, so the >= also stops the first value an int
    // cannot hold. NaN compares false with everything and needs the isfinite test. Of the rest,
    // 1250.9 becomes 1250 and -0.5 becomes 0.
    if (!std::isfinite(cost) || cost >= 2147483647.0f || cost <= -2147483647.0f)
    {
        return 0;
    }
    return static_cast<int>(cost);
}
} // namespace

SIM_Server::SIM_Server(SIM_Internet& internet, std::string userFolder)
    : internet_(internet), folder_(std::move(userFolder))
{
}

std::string SIM_Server::UserFolder() const
{
    return folder_.Folder();
}

std::string SIM_Server::UserFileToWrite(const std::string& relative) const
{
    return folder_.FileToWrite(relative);
}

std::string SIM_Server::WebFile(const std::string& name) const
{
    return folder_.File("web/" + name);
}

// For files about to be written, where WebFile serves reading. Ask, FetchList and the two
// downloads stop on an empty path before anything is sent.
std::string SIM_Server::WebFileToWrite(const std::string& name) const
{
    return folder_.FileToWrite("web/" + name);
}

std::string SIM_Server::GetHighScoresPath() const
{
    return WebFile(kHighScoresFile);
}

std::string SIM_Server::GetMessagesPath() const
{
    return WebFile(kMessagesFile);
}

std::string SIM_Server::GetChallengeHistoryPath() const
{
    return WebFile(kChallengeHistoryFile);
}

std::string SIM_Server::GetCampaignOutcomesPath() const
{
    return WebFile(kCampaignOutcomesFile);
}

std::string SIM_Server::GetCampaignOpponentListPath() const
{
    return WebFile(kOpponentListFile);
}

std::string SIM_Server::GetChallengeFilePath(const std::string& challengeId) const
{
    return WebFile(ChallengeFileName(challengeId));
}

std::string SIM_Server::GetThumbnailPath(const std::string& challengeId) const
{
    return WebFile(ThumbnailFileName(challengeId));
}

bool SIM_Server::IsValidId(std::string_view id)
{
    return IsOnlineId(id);
}

std::string SIM_Server::Encode(const std::string& text)
{
    return platform::PercentEncode(text);
}

// Each control byte becomes one space, so nothing after the cut changes the length. The limit
// counts bytes.
std::string SIM_Server::CleanText(std::string_view text, std::size_t limit)
{
    std::string clean(text.substr(0, limit));
    for (char& c : clean)
    {
        // Where char is signed, a byte from 0x80 up would be negative, fall below 0x20 and turn
        // into a space; the cast keeps accented and other non-ASCII text whole.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
        {
            c = ' ';
        }
    }
    return clean;
}

// Draws three digits from 0 to 8, so 9 * 9 * 9 = 729 names: draws of 25, 9 and 17 give 7, 0 and 8,
// hence tmp708.html. The name may already be in use; Ask tests that. The lock covers the shared
// generator and is released on return, before Ask takes the same mutex.
std::string SIM_Server::MakeTempResponsePath()
{
    std::lock_guard lock(answerNamesMutex_);
    // One place more than the digits: the zero left at the end terminates the string.
    char digits[4] = {};
    for (int i = 0; i < 3; ++i)
    {
        digits[i] = static_cast<char>('0' + answerNames_.Next() % 9);
    }
    return WebFileToWrite(std::string("tmp") + digits + ".html");
}

bool SIM_Server::Fetch(const std::string& path, const std::string& answerFile, std::uint64_t limit)
{
    // The length is that of the finished path, encoded parameters included, so a long message text
    // can be what stops a request. To the callers this looks like a failed download.
    if (path.size() > kMaxRequestPath)
    {
        GetDebugLog().WriteLine("SIM_SERVER: request longer than 2047 characters, not sent");
        return false;
    }
    return internet_.DownloadFile(path, answerFile, limit);
}

// Empty when no request could be made or the download failed. An answer that arrived but held no
// response line is still a value, with its fields empty, so has_value() says that the server
// answered and not that it agreed.
std::optional<SIM_Server::Answer> SIM_Server::Ask(const std::string& path)
{
    // A name no other request running now has: each reads only its own answer. There are
    // 729 names and at most a few requests at once.
    std::string answerFile;
    for (;;)
    {
        answerFile = MakeTempResponsePath();
        if (answerFile.empty())
        {
            return std::nullopt;
        }
        // Inserting tests and reserves the name in one step under the lock. When another running
        // request holds it, insert reports false and the loop draws again.
        std::lock_guard lock(answerNamesMutex_);
        if (answerNamesInUse_.insert(answerFile).second)
        {
            break;
        }
    }
    // A file left under this name by an earlier run must not be taken for this request's answer.
    RemoveFileIfPresent(answerFile);
    std::optional<Answer> answer;
    if (Fetch(path, answerFile, kAnswerLimit))
    {
        answer = ReadResponse(answerFile);
    }
    RemoveFileIfPresent(answerFile);
    // The name is given back only after the file is gone. Released earlier, it could be drawn by
    // another request, whose answer the removal above would then delete.
    std::lock_guard lock(answerNamesMutex_);
    answerNamesInUse_.erase(answerFile);
    return answer;
}

bool SIM_Server::FetchList(const std::string& path, const std::string& listFile, bool deleteFirst)
{
    if (listFile.empty())
    {
        return false;
    }
    // With deleteFirst a failed request leaves no list at all, so a reader cannot take the
    // previous one for the new. Without it this method leaves the old list alone, and only the
    // return value tells whether the list is fresh.
    if (deleteFirst)
    {
        RemoveFileIfPresent(listFile);
    }
    return Fetch(path, listFile, kListLimit);
}

// Logs each line and picks out those with the response word or the message word; a line with both
// counts as a response. When several lines match, the last one wins. The file is removed at the
// end, so an answer can be read only once.
SIM_Server::Answer SIM_Server::ReadResponse(const std::string& answerFile)
{
    GDebugLog& log = GetDebugLog();
    Answer answer;
    std::ifstream in(answerFile, std::ios::binary);
    if (!in)
    {
        log.WriteLine("SIM_SERVER: Failed to open script response");
        return answer;
    }
    std::string line;
    while (std::getline(in, line))
    {
        // The cut comes before the search, so a word or value beyond the limit is not seen.
        if (line.size() > kMaxListLine)
        {
            line.resize(kMaxListLine);
        }
        log.WriteLine(CleanText(line, kMaxListLine));
        const bool isResponse = line.find(protocol::kResponseWord) != std::string::npos;
        if (!isResponse && line.find(protocol::kMessageWord) == std::string::npos)
        {
            continue;
        }
        GTokenizer tokens;
        tokens.Init(line);
        // The first token is passed over; the value is the one after it.
        tokens.NextToken();
        std::string field = tokens.NextString();
        // The file is read in binary, so a line ending in CR LF still has its CR here, and a
        // response that kept it would not equal kTrue.
        while (!field.empty() && (field.back() == '\r' || field.back() == '\n'))
        {
            field.pop_back();
        }
        if (isResponse)
        {
            answer.response = field;
        }
        else
        {
            answer.message = CleanText(field);
            // Written only when the answer has a message line, so an older message stays readable
            // after later requests without one, until ClearServerMessage. The lock is held just
            // for the copy and not while the file is read.
            std::lock_guard lock(resultsMutex_);
            serverMessage_ = answer.message;
        }
    }
    // Closed before the removal, since some systems refuse to delete a file that is still open.
    in.close();
    RemoveFileIfPresent(answerFile);
    return answer;
}

bool SIM_Server::ResponseIsTrue(const std::string& answerFile)
{
    return ReadResponse(answerFile).response == protocol::kTrue;
}

// A server out of reach and a server that says no both come out as false. A caller that must tell
// them apart uses Ask.
bool SIM_Server::AskTrue(const std::string& path)
{
    const std::optional<Answer> answer = Ask(path);
    return answer && answer->response == protocol::kTrue;
}

// AddChallenge and GetNewCampaignChallengeId both set this id, so it has to be read before the
// next of either replaces it. It is returned as a copy because another request may change the
// member once the lock is gone.
std::string SIM_Server::GetLastChallengeId() const
{
    std::lock_guard lock(resultsMutex_);
    return lastChallengeId_;
}

std::string SIM_Server::GetServerMessage() const
{
    std::lock_guard lock(resultsMutex_);
    return serverMessage_;
}

void SIM_Server::ClearServerMessage()
{
    std::lock_guard lock(resultsMutex_);
    serverMessage_.clear();
}

// Gives the stored id, or makes and stores one. The lock is held from the read to the write, so a
// second caller finds the id the first one stored.
std::string SIM_Server::GetAccountId() const
{
    // Two first requests at once must not each make an id of their own.
    std::lock_guard lock(accountMutex_);
    const std::string path = WebFile(kAccountIdFile);
    std::string id;
    const bool ok = platform::ReadPlainFile(path, 256, id) == platform::PlainFileRead::Read;
    while (!id.empty() && (id.back() == '\n' || id.back() == '\r'))
    {
        id.pop_back();
    }
    // Only exactly 32 lowercase hex digits count. A file with another length or an uppercase digit
    // is treated like a missing one, and a new id is written over it.
    if (ok && id.size() == kAccountIdBytes * 2 &&
        id.find_first_not_of("0123456789abcdef") == std::string::npos)
    {
        return id;
    }
    // An id that could not be kept would make the server a new account at each request.
    const std::string store = WebFileToWrite(kAccountIdFile);
    if (store.empty())
    {
        return {};
    }
    std::random_device device;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string fresh;
    for (std::size_t i = 0; i < kAccountIdBytes; ++i)
    {
        // Only the low byte of each draw is used, its high half written first: 0xA7 becomes a7.
        const unsigned byte = device() & 0xFF;
        fresh += kHex[byte >> 4];
        fresh += kHex[byte & 0xF];
    }
    std::error_code ec;
    fs::create_directories(fs::path(store).parent_path(), ec);
    // Mode 0600 lets only the file's owner read and write it, where the system has such modes.
    if (!platform::WriteFileAtomically(store, fresh, 0600))
    {
        GetDebugLog().WriteLine("SIM_SERVER: could not store the account id");
    }
    return fresh;
}

// Reads as far as the first line break, which stays part of the result, and at most 255 bytes. A
// missing file gives an empty name with no sign of failure, and requests then go out with an empty
// user name.
std::string SIM_Server::ReadUserName() const
{
    std::ifstream in(WebFile(kUserNameFile), std::ios::binary);
    if (!in)
    {
        return {};
    }
    std::string name;
    char c = 0;
    while (name.size() < 255 && in.get(c))
    {
        name += c;
        if (c == '\n')
        {
            break;
        }
    }
    return name;
}

// Looks only at whether the file is there, so an empty file counts as a stored name. An error
// while looking counts as none.
bool SIM_Server::IsUserNameStored() const
{
    std::error_code ec;
    return fs::is_regular_file(WebFile(kUserNameFile), ec);
}

bool SIM_Server::WriteUserName(const std::string& name) const
{
    const std::string path = WebFileToWrite(kUserNameFile);
    if (path.empty())
    {
        return false;
    }
    std::error_code ec;
    // The outcome is not looked at: without the folder the write below fails, and its result is
    // what the caller gets.
    fs::create_directories(fs::path(path).parent_path(), ec);
    return platform::WriteFileAtomically(path, name);
}

bool SIM_Server::GetChallengeHistory(const std::string& challengeId)
{
    using S = protocol::GetChallengeHistory;
    if (!IsValidId(challengeId))
    {
        GetDebugLog().WriteLine("SIM_SERVER: challenge id is not a number, history not asked");
        return false;
    }
    // The id passed the digit test above, so it goes into the query without Encode. This request
    // names neither the user nor the account.
    return FetchList(ScriptQuery(S::kScript) + Parameter(S::kChallenge, challengeId),
                     WebFileToWrite(kChallengeHistoryFile), true);
}

// True means that an answer came, whatever it says; the caller finds the script's verdict in
// answer, which stays untouched when the server was not reached.
bool SIM_Server::SendOnlineMessage(const std::string& message, const std::string& recipient,
                                   Answer* answer)
{
    using S = protocol::SendMessage;
    const std::optional<Answer> got =
        Ask(ScriptQuery(S::kScript) + Parameter(S::kUserName, Encode(ReadUserName())) +
            Parameter(S::kAccount, Encode(GetAccountId())) +
            Parameter(S::kRecipient, Encode(recipient)) + Parameter(S::kText, Encode(message)));
    if (got && answer != nullptr)
    {
        *answer = *got;
    }
    return got.has_value();
}

// True as soon as the server answers, without a look at the response. SIM_OnlineMessageManager
// builds serverReached on this, for DeleteMessage as well.
bool SIM_Server::BlockSender(const std::string& sender)
{
    using S = protocol::BlockMessage;
    return Ask(ScriptQuery(S::kScript) + Parameter(S::kUserName, Encode(ReadUserName())) +
               Parameter(S::kAccount, Encode(GetAccountId())) +
               Parameter(S::kBlocked, Encode(sender)))
        .has_value();
}

bool SIM_Server::DeleteMessage(int messageId)
{
    using S = protocol::DeleteMessage;
    return Ask(ScriptQuery(S::kScript) + Parameter(S::kUserName, Encode(ReadUserName())) +
               Parameter(S::kAccount, Encode(GetAccountId())) +
               Parameter(S::kMessage, std::to_string(messageId)))
        .has_value();
}

// The old answer is deleted first, so after a failed request the message manager cannot read the
// previous messages again as new ones.
bool SIM_Server::GetMyMessages(int lastMessageId)
{
    using S = protocol::GetMyMessages;
    return FetchList(ScriptQuery(S::kScript) + Parameter(S::kUserName, Encode(ReadUserName())) +
                         Parameter(S::kAccount, Encode(GetAccountId())) +
                         Parameter(S::kLastMessage, std::to_string(lastMessageId)),
                     WebFileToWrite(kMessagesFile), true);
}

// As with the other calls that end in has_value(), true means the server answered and not that it
// took the challenge. The two flags travel as 1 and 0.
bool SIM_Server::AddCampaignChallenge(const std::string& challengeId, const std::string& race,
                                      int cost, bool hasFighters, bool hasCruisers)
{
    using S = protocol::AddCampaignChallenge;
    return Ask(ScriptQuery(S::kScript) + Parameter(S::kUserName, Encode(ReadUserName())) +
               Parameter(S::kAccount, Encode(GetAccountId())) +
               Parameter(S::kChallenge, Encode(challengeId)) + Parameter(S::kRace, Encode(race)) +
               Parameter(S::kCost, std::to_string(cost)) +
               Parameter(S::kFighters, hasFighters ? "1" : "0") +
               Parameter(S::kCruisers, hasCruisers ? "1" : "0"))
        .has_value();
}

// Both bounds are cut to whole numbers, so a range of 99.9 to 250.5 is asked for as 99 to 250. The
// previous list is not deleted before the request.
bool SIM_Server::GetCampaignOpponentList(const std::string& playerRace, float minCost,
                                         float maxCost)
{
    using S = protocol::GetCampaignOpponentList;
    return FetchList(ScriptQuery(S::kScript) + Parameter(S::kUserName, Encode(ReadUserName())) +
                         Parameter(S::kAccount, Encode(GetAccountId())) +
                         Parameter(S::kPlayerRace, Encode(playerRace)) +
                         Parameter(S::kMinCost, std::to_string(TruncateCost(minCost))) +
                         Parameter(S::kMaxCost, std::to_string(TruncateCost(maxCost))),
                     WebFileToWrite(kOpponentListFile), false);
}

// The list goes to the path the caller gives, not to a fixed file of the web folder. An empty path
// returns false without a request.
bool SIM_Server::GetMyChallenges(int topChallengeId, const std::string& localListPath)
{
    using S = protocol::GetMyChallenges;
    return FetchList(ScriptQuery(S::kScript) + Parameter(S::kUserName, Encode(ReadUserName())) +
                         Parameter(S::kAccount, Encode(GetAccountId())) +
                         Parameter(S::kTopChallenge, std::to_string(topChallengeId)),
                     localListPath, false);
}

// Registers the challenge and keeps the id the server gives it, which GetLastChallengeId then
// returns. The challenge file itself is not sent here; PostChallenge is a call of its own.
bool SIM_Server::AddChallenge(const std::string& recipient, const std::string& taunt,
                              const std::string& scenarioName, const std::string& parentId)
{
    using S = protocol::AddChallenge;
    std::string race;
    // With no race chosen, the request still goes out with an empty race.
    if (const SIM_Race* chosen = GetOptions().GetChosenRace())
    {
        race = chosen->guiname;
    }
    const std::string path =
        ScriptQuery(S::kScript) + Parameter(S::kAccount, Encode(GetAccountId())) +
        Parameter(S::kUserName, Encode(ReadUserName())) +
        Parameter(S::kRecipient, Encode(recipient)) + Parameter(S::kTaunt, Encode(taunt)) +
        Parameter(S::kMap, Encode(scenarioName)) + Parameter(S::kRace, Encode(race)) +
        Parameter(S::kParent, Encode(parentId));
    const std::optional<Answer> answer = Ask(path);
    if (!answer)
    {
        return false;
    }
    const std::string& result = answer->response;
    if (result == protocol::kFalse)
    {
        VLT_WARNING("Failed to post challenge");
        return false;
    }
    // The id names the upload and later the challenge's files: only digits will do.
    if (!IsValidId(result))
    {
        GetDebugLog().WriteLine("SIM_SERVER: the server gave no usable challenge id");
        return false;
    }
    // Reached only with a usable id. After a failure the member still holds the id of an earlier
    // success, so callers must go by the return value before they read it.
    std::lock_guard lock(resultsMutex_);
    lastChallengeId_ = result;
    return true;
}

bool SIM_Server::ApplyUserName(const std::string& name)
{
    using S = protocol::SetUserName;
    // The search only finds out whether the name is blank. A name with spaces around it is sent as
    // given, without trimming.
    const std::size_t first = name.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
    {
        GetDebugLog().WriteLine("SIM_SERVER: Attempt to apply blank username");
        return false;
    }
    if (name.size() > kMaxUserNameLength)
    {
        GetDebugLog().WriteLine("SIM_SERVER: Attempt to register username > 128 characters");
        return false;
    }
    // Carries the name being applied, not the stored one as other requests do. Nothing is stored
    // here either; that takes a call to WriteUserName.
    const std::string path = ScriptQuery(S::kScript) +
                             Parameter(S::kAccount, Encode(GetAccountId())) +
                             Parameter(S::kUserName, Encode(name));
    // The path holds the account id, so only its redacted form is logged.
    GetDebugLog().WriteLine(SIM_Internet::RedactQuery(path));
    return AskTrue(path);
}

// Victory, attempt and deletion take the same three parameters and differ only in the script. The
// id is not tested here; SIM_ChallengeReporter does so before it reports.
std::string SIM_Server::ChallengeCallPath(std::string_view script,
                                          const std::string& challengeId) const
{
    using S = protocol::ChallengeCall;
    return ScriptQuery(script) + Parameter(S::kAccount, Encode(GetAccountId())) +
           Parameter(S::kUserName, Encode(ReadUserName())) +
           Parameter(S::kChallenge, Encode(challengeId));
}

bool SIM_Server::ReportChallengeVictory(const std::string& challengeId)
{
    return AskTrue(ChallengeCallPath(protocol::ChallengeVictory::kScript, challengeId));
}

bool SIM_Server::ReportChallengeAttempt(const std::string& challengeId)
{
    return AskTrue(ChallengeCallPath(protocol::ChallengeAttempt::kScript, challengeId));
}

bool SIM_Server::DeleteChallenge(const std::string& challengeId)
{
    return AskTrue(ChallengeCallPath(protocol::DeleteChallenge::kScript, challengeId));
}

// Sends the game's version number and gives back the server's yes or no. Nothing is downloaded by
// this call.
bool SIM_Server::GetLatestPatch()
{
    using S = protocol::GetLatestPatch;
    return AskTrue(ScriptQuery(S::kScript) + Parameter(S::kAccount, Encode(GetAccountId())) +
                   Parameter(S::kUserName, Encode(ReadUserName())) +
                   Parameter(S::kVersion, std::to_string(kGameVersionNumber)));
}

// Returns whether the server answered, and copies the answer out only then. The two ratings are
// sent as they come, with no range test here.
bool SIM_Server::RateChallenge(const std::string& challengeId, int difficulty, int enjoyment,
                               Answer* answer)
{
    using S = protocol::RateChallenge;
    const std::optional<Answer> got =
        Ask(ScriptQuery(S::kScript) + Parameter(S::kAccount, Encode(GetAccountId())) +
            Parameter(S::kUserName, Encode(ReadUserName())) +
            Parameter(S::kChallenge, Encode(challengeId)) +
            Parameter(S::kDifficulty, std::to_string(difficulty)) +
            Parameter(S::kEnjoyment, std::to_string(enjoyment)));
    if (got && answer != nullptr)
    {
        *answer = *got;
    }
    return got.has_value();
}

void SIM_Server::AddSurvivalScore(int score, const std::string& scenarioName,
                                  const std::string& race)
{
    using S = protocol::AddSurvivalScore;
    // Worked out from the same score that is sent below, so the two must change together. The
    // score itself goes out with a comma after it, 1500 as "1500,".
    const std::int32_t check = SurvivalCheckValue(score, SurvivalCheckKey());
    // The result is dropped, so the caller does not learn whether the score arrived. A message
    // line in the answer still reaches GetServerMessage.
    Ask(ScriptQuery(S::kScript) + Parameter(S::kAccount, Encode(GetAccountId())) +
        Parameter(S::kUserName, Encode(ReadUserName())) + Parameter(S::kMap, Encode(scenarioName)) +
        Parameter(S::kRace, Encode(race)) + Parameter(S::kScore, std::to_string(score) + ",") +
        Parameter(S::kCheck, std::to_string(check)));
}

// The last table downloaded is not deleted first, and it may be that of another scenario. Only a
// true result says that the file holds the scores asked for.
bool SIM_Server::GetSurvivalScores(const std::string& scenarioName)
{
    using S = protocol::GetSurvivalScores;
    return FetchList(ScriptQuery(S::kScript) + Parameter(S::kUserName, Encode(ReadUserName())) +
                         Parameter(S::kAccount, Encode(GetAccountId())) +
                         Parameter(S::kMap, Encode(scenarioName)),
                     WebFileToWrite(kHighScoresFile), false);
}

// Stores the new id in the same member as AddChallenge. On failure that member keeps its earlier
// value.
bool SIM_Server::GetNewCampaignChallengeId()
{
    using S = protocol::GetNewCampaignChallengeId;
    const std::optional<Answer> answer =
        Ask(ScriptQuery(S::kScript) + Parameter(S::kUserName, Encode(ReadUserName())) +
            Parameter(S::kAccount, Encode(GetAccountId())));
    if (!answer)
    {
        return false;
    }
    const std::string& result = answer->response;
    if (!IsValidId(result))
    {
        GetDebugLog().WriteLine("SIM_SERVER: the server gave no usable campaign challenge id");
        return false;
    }
    std::lock_guard lock(resultsMutex_);
    lastChallengeId_ = result;
    return true;
}

// Sent without looking at the answer: an unreachable server costs only this report, and the caller
// is not told.
void SIM_Server::AddCampaignEnding(const std::string& outcome, int turns,
                                   const std::string& difficulty, const std::string& race,
                                   const std::string& version)
{
    using S = protocol::AddCampaignEnding;
    Ask(ScriptQuery(S::kScript) + Parameter(S::kUserName, Encode(ReadUserName())) +
        Parameter(S::kAccount, Encode(GetAccountId())) + Parameter(S::kOutcome, Encode(outcome)) +
        Parameter(S::kTurns, std::to_string(turns)) +
        Parameter(S::kDifficulty, Encode(difficulty)) + Parameter(S::kRace, Encode(race)) +
        Parameter(S::kVersion, Encode(version)));
}

bool SIM_Server::AddCampaignChallengeOutcome(const std::string& challengeId,
                                             const std::string& outcome)
{
    using S = protocol::AddCampaignChallengeOutcome;
    return Ask(ScriptQuery(S::kScript) + Parameter(S::kUserName, Encode(ReadUserName())) +
               Parameter(S::kAccount, Encode(GetAccountId())) +
               Parameter(S::kChallenge, Encode(challengeId)) +
               Parameter(S::kOutcome, Encode(outcome)))
        .has_value();
}

// Works like GetChallengeHistory but with a script and a file of its own, so neither list
// overwrites the other.
bool SIM_Server::GetCampaignChallengeHistory(const std::string& challengeId)
{
    using S = protocol::GetCampaignChallengeHistory;
    if (!IsValidId(challengeId))
    {
        GetDebugLog().WriteLine("SIM_SERVER: challenge id is not a number, history not asked");
        return false;
    }
    return FetchList(ScriptQuery(S::kScript) + Parameter(S::kChallenge, challengeId),
                     WebFileToWrite(kCampaignOutcomesFile), true);
}

bool SIM_Server::CheckChallenge(const std::string& challengeId)
{
    using S = protocol::CheckChallenge;
    // A server out of reach must not keep the player from a challenge already downloaded.
    const std::optional<Answer> answer =
        Ask(ScriptQuery(S::kScript) + Parameter(S::kUserName, Encode(ReadUserName())) +
            Parameter(S::kAccount, Encode(GetAccountId())) +
            Parameter(S::kChallenge, Encode(challengeId)));
    // No answer counts as yes. Once the server has answered, anything other than kTrue gives
    // false, an answer without a response line included.
    return !answer || answer->response == protocol::kTrue;
}

// Lays out the upload as a name field of fixed size followed by the file, so the file starts at
// offset kNameFieldSize whatever the name. A name of 4 bytes is followed by kNameFieldSize - 4
// zeros. A longer name is cut, and one that fills the field leaves no zero after it.
std::string SIM_Server::BuildUploadBody(std::string_view name, std::string_view fileBytes)
{
    if (fileBytes.empty())
    {
        return {};
    }
    std::string body(kNameFieldSize, '\0');
    body.replace(0, std::min(name.size(), kNameFieldSize), name.substr(0, kNameFieldSize));
    body.append(fileBytes);
    return body;
}

bool SIM_Server::UploadFile(const std::string& scriptPath, const std::string& localPath,
                            const std::string& name, bool* tooLarge)
{
    // Serves both refusals for size, the local limit and the server's own. It returns false so
    // that its callers can return its result directly.
    const auto refusedAsTooLarge = [&](const std::string& why)
    {
        GetDebugLog().WriteLine("SIM_SERVER: Not uploaded, the file is too large" + why + ": " +
                                localPath);
        if (tooLarge != nullptr)
        {
            *tooLarge = true;
        }
        return false;
    };
    // Cleared at the start so that a failure of another kind does not leave the caller with a true
    // from an earlier upload.
    if (tooLarge != nullptr)
    {
        *tooLarge = false;
    }
    // The file is the player's, but never a link or a FIFO the upload would follow or wait on.
    std::string bytes;
    const platform::PlainFileRead read =
        platform::ReadPlainFile(localPath, static_cast<std::int64_t>(kFileLimit), bytes);
    if (read == platform::PlainFileRead::TooLarge)
    {
        return refusedAsTooLarge(" (over " + std::to_string(kFileLimit) + " bytes)");
    }
    if (read != platform::PlainFileRead::Read)
    {
        GetDebugLog().WriteLine("SIM_SERVER: Failed to read local file");
        return false;
    }
    // Tested here because BuildUploadBody turns an empty file into an empty body, without even the
    // name field.
    if (bytes.empty())
    {
        GetDebugLog().WriteLine("SIM_SERVER: Failed to get local file size");
        return false;
    }
    const std::string body = BuildUploadBody(name, bytes);
    if (internet_.CopyFileToServer(scriptPath, body.data(), body.size()))
    {
        return true;
    }
    // Asked for straight after the failed post, before another request can change it. Only this
    // status sets tooLarge; other failures return a plain false.
    if (SIM_Internet::LastErrorCode() == protocol::kUploadTooLargeStatus)
    {
        return refusedAsTooLarge(" for the server (" + std::to_string(bytes.size()) + " bytes)");
    }
    return false;
}

bool SIM_Server::PostThumbnail(const std::string& localPath, const std::string& name,
                               bool* tooLarge)
{
    // The name travels in the body's name field and not in the query, so the path is the script
    // alone.
    return UploadFile("/" + ScriptPath(protocol::kPostThumbnail), localPath, name, tooLarge);
}

bool SIM_Server::PostChallenge(const std::string& localPath, const std::string& name,
                               bool* tooLarge)
{
    return UploadFile("/" + ScriptPath(protocol::kPostChallenge), localPath, name, tooLarge);
}

bool SIM_Server::DownloadThumbnail(const std::string& challengeId)
{
    if (!IsValidId(challengeId))
    {
        GetDebugLog().WriteLine("SIM_SERVER: thumbnail id is not a number, not downloaded");
        return false;
    }
    const std::string localPath = WebFileToWrite(ThumbnailFileName(challengeId));
    if (localPath.empty())
    {
        return false;
    }
    const std::string serverPath =
        ServerFilePath(protocol::kThumbnailFolder, challengeId, protocol::kThumbnailExtension);
    // A challenge without a thumbnail ends here with false, before anything is written to the
    // local path.
    if (!internet_.RemoteFileExists(serverPath))
    {
        return false;
    }
    return Fetch(serverPath, localPath, kFileLimit);
}

bool SIM_Server::DownloadChallengeFile(const std::string& challengeId)
{
    if (!IsValidId(challengeId))
    {
        GetDebugLog().WriteLine("SIM_SERVER: challenge id is not a number, not downloaded");
        return false;
    }
    // The same file name that GetChallengeFilePath gives, so a download is found there afterwards.
    const std::string localPath = WebFileToWrite(ChallengeFileName(challengeId));
    if (localPath.empty())
    {
        return false;
    }
    std::error_code ec;
    fs::create_directories(fs::path(localPath).parent_path(), ec);
    if (!Fetch(ServerFilePath(protocol::kChallengeFileFolder, challengeId,
                              protocol::kChallengeFileExtension),
               localPath, kFileLimit))
    {
        GetDebugLog().WriteLine("SIM_SERVER: Download VLT file failed");
        return false;
    }
    return true;
}

// The one server object the game shares, built on the first call. C++ makes that first call safe
// between threads; after it the mutexes guard the shared members.
SIM_Server& GetServer()
{
    static SIM_Server server(GetInternet());
    return server;
}
