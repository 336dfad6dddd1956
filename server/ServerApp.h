#pragma once
#include "ServerStore.h"

#include "HttpServer.h"
#include "SharedFiles.h"

#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace vserver
{
struct ServerSettings
{
    std::string dataFolder;
    std::uint32_t survivalKey = 0;
    // Where a request log of raw paths goes (account ids blanked); empty for none.
    std::string traceFile;
    // How long an issued challenge id waits for its upload before it is forgotten: the game
    // uploads at once, so a stranger has little time to try anything with an id.
    std::int64_t uploadWindowMs = 2 * 60 * 1000;
    // The races of the game (their names, as a campaign save names its player's race): a
    // campaign fleet of any other race is refused.
    std::vector<std::string> races;
};

// The game's web service: the scripts under /veltrane/server/, the two uploads and the
// challenge and thumbnail files, all kept in the store.
class ServerApp
{
public:
    // Account ids are the client's random hex, of at least this many digits.
    static constexpr std::size_t kMinAccountIdLength = 16;
    // The largest upload body (the name field and the file).
    static constexpr std::size_t kMaxUploadBody = 2 * 1024 * 1024 + 64;

    ServerApp(ServerStore& store, ServerSettings settings);
    // Answers one whole request.
    HttpResponse Handle(const HttpRequest& request);
    // Loads the seed folder into an empty store; false when something in it was unusable.
    bool Seed(const std::string& seedFolder);
    // Puts right what an older server left in the store; false when that could not be stored.
    bool Mend();
    // The names of the races of the game installed in the folder (its data/races/*.txt,
    // the name of each file's [config]), sorted; none when it holds none.
    static std::vector<std::string> ReadGameRaces(const std::string& gameFolder);

private:
    using Script = std::function<HttpResponse(const HttpRequest&)>;
    // Who is asking: his name and the account id checked to own it, or the answer that
    // refuses him when he is not who he says.
    struct Caller
    {
        bool ok = false;
        std::string name;
        std::string account;
        std::string refusal;
    };

    // Registers the handler of the script S; it is given S (its keys) after the request, and
    // answers with the answer's text or with a whole answer.
    template <class S, class Handler> void AddScript(Handler handler);
    // The same for a script only a known player may call: the handler is given the checked
    // caller too.
    template <class S, class Handler> void AddSignedScript(Handler handler);
    // The scripts, a group at a time.
    void AddScripts();
    void AddAccountScripts();
    void AddMessageScripts();
    void AddChallengeScripts();
    void AddCampaignScripts();
    void AddScoreScripts();
    void AddFileScripts();

    Caller Identify(const std::string& name, const std::string& account);
    std::string Issue(ChallengeRow row, const HttpRequest& request);
    HttpResponse ChallengeList(const HttpRequest& request);
    std::string Report(const std::string& challengeId, const Caller& caller, bool victory);
    HttpResponse Upload(const HttpRequest& request, const std::string& kind);
    HttpResponse ServeFile(std::int64_t id, const std::string& kind, const char* type);
    HttpResponse ServePatch(const std::string& name);
    // A file's answer: the file opened, or why there is none.
    static HttpResponse Sent(SharedFiles::Found found, const char* type);
    void Trace(const HttpRequest& request);

    ServerStore& store_;
    ServerSettings settings_;
    std::map<std::string, Script> scripts_;
    // The store is one SQLite connection: requests take it one at a time.
    std::mutex storeMutex_;
    SharedFiles sending_;
    std::mutex traceMutex_;
    std::ofstream trace_;
};
} // namespace vserver
