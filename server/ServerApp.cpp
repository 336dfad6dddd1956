#include "ServerApp.h"

#include "online/OnlineId.h"
#include "online/SurvivalCheck.h"

#include <httplib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <sstream>

namespace vserver
{
namespace
{
namespace fs = std::filesystem;

constexpr std::size_t kMaxName = 128;
constexpr std::size_t kMaxText = 500;
constexpr std::size_t kMaxUpload = 2 * 1024 * 1024;
constexpr const char* kWelcomeBox = "*welcome*";

std::string Response(const std::string& value)
{
    return "response," + value + "\n";
}

std::string Refusal(const std::string& message)
{
    return "message," + message + "\n" + Response("false");
}

bool IsId(const std::string& text)
{
    return IsOnlineId(text);
}

// A fresh account id nobody has been given: 32 random hex digits.
std::string UnknownAccountId()
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device device;
    std::string id;
    for (int i = 0; i < 32; ++i)
    {
        id += kHex[device() % 16];
    }
    return id;
}

// Account ids are the client's random hex; anything else is refused.
bool IsAccountId(const std::string& text)
{
    if (text.empty() || text.size() > 64)
    {
        return false;
    }
    for (char c : text)
    {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
        {
            return false;
        }
    }
    return true;
}

// A text the list formats can carry back unchanged: no quote, no line break, no control
// character, within its length.
bool IsCleanText(const std::string& text, std::size_t limit)
{
    if (text.size() > limit)
    {
        return false;
    }
    for (unsigned char c : text)
    {
        if (c < 0x20 || c == 0x7F || c == '"')
        {
            return false;
        }
    }
    return true;
}

// Names stand unquoted in the lists, so they hold no comma either.
bool IsCleanName(const std::string& name)
{
    return !name.empty() && IsCleanText(name, kMaxName) &&
           name.find_first_of(",*") == std::string::npos &&
           name.find_first_not_of(' ') != std::string::npos;
}

std::string Param(const httplib::Request& request, const char* key)
{
    return request.has_param(key) ? request.get_param_value(key) : std::string();
}

std::int64_t ToId(const std::string& text)
{
    return IsId(text) ? std::stoll(text) : 0;
}

// A number from the query, 0 when it is not one.
std::int64_t ToNumber(const std::string& text)
{
    if (text.empty() || text.size() > 18)
    {
        return 0;
    }
    std::size_t start = text[0] == '-' ? 1 : 0;
    if (start == text.size() || text.find_first_not_of("0123456789", start) != std::string::npos)
    {
        return 0;
    }
    return std::stoll(text);
}

std::string ReadFileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string TwoDecimals(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::string ChallengeLine(const ChallengeRow& r)
{
    return "##," + std::to_string(r.id) + "," + r.sender + "," + r.recipient + ",\"" + r.taunt +
           "\",0," + std::to_string(r.victories) + "," + std::to_string(r.attempts) + "," +
           TwoDecimals(r.difficulty) + "," + TwoDecimals(r.enjoyment) + ",\"" + r.map + "\"," +
           r.date + ",\"" + r.race + "\"," + r.parent + "\n";
}

// Turns the raw request line into a log line with every account id blanked.
std::string TraceLine(const httplib::Request& request)
{
    std::string target = request.target;
    const std::size_t question = target.find('?');
    if (question == std::string::npos)
    {
        return request.method + " " + target;
    }
    std::string out = target.substr(0, question + 1);
    std::string query = target.substr(question + 1);
    std::size_t start = 0;
    bool first = true;
    while (start <= query.size())
    {
        std::size_t amp = query.find('&', start);
        if (amp == std::string::npos)
        {
            amp = query.size();
        }
        std::string piece = query.substr(start, amp - start);
        const std::size_t equals = piece.find('=');
        const std::string key = piece.substr(0, equals);
        if (equals != std::string::npos &&
            (key == "id" || key == "userid" || key == "sen" || key == "rater"))
        {
            piece = key + "=*";
        }
        if (!first)
        {
            out += '&';
        }
        out += piece;
        first = false;
        start = amp + 1;
    }
    return request.method + " " + out;
}
} // namespace

ServerApp::ServerApp(ServerStore& store, ServerSettings settings)
    : store_(store), settings_(std::move(settings))
{
}

void ServerApp::Install(httplib::Server& server)
{
    auto traceMutex = std::make_shared<std::mutex>();
    // The store is one SQLite connection: requests take it one at a time.
    auto storeMutex = std::make_shared<std::mutex>();
    server.set_payload_max_length(kMaxUpload + 64);
    if (!settings_.traceFile.empty())
    {
        const std::string file = settings_.traceFile;
        // Written before the answer, so the line is there once the client has its answer.
        server.set_pre_routing_handler(
            [file, traceMutex](const httplib::Request& request, httplib::Response&)
            {
                std::lock_guard lock(*traceMutex);
                std::ofstream out(file, std::ios::app);
                out << TraceLine(request) << "\n";
                return httplib::Server::HandlerResponse::Unhandled;
            });
    }

    using Handler = std::function<std::string(const httplib::Request&)>;
    std::map<std::string, Handler> scripts;

    // Who is asking: the name must be free of tricks and, once taken, carry its own id.
    struct Caller
    {
        bool ok = false;
        std::string name;
        std::string refusal;
    };
    auto identify = [this](const std::string& name, const std::string& account) -> Caller
    {
        if (!IsAccountId(account))
        {
            return {false, name, Refusal("Missing account id")};
        }
        if (!IsCleanName(name))
        {
            return {false, name, Refusal("Set a user name first")};
        }
        const auto owner = store_.AccountOfName(name);
        if (!owner)
        {
            return {false, name, Refusal("Unknown user name")};
        }
        if (*owner != account)
        {
            return {false, name, Refusal("That user name belongs to another account")};
        }
        return {true, name, {}};
    };

    scripts["setusername"] = [this](const httplib::Request& r)
    {
        const std::string account = Param(r, "id");
        const std::string name = Param(r, "username");
        if (!IsAccountId(account))
        {
            return Refusal("Missing account id");
        }
        if (!IsCleanName(name))
        {
            return Refusal("Names are 1 to 128 characters without quotes, commas or stars");
        }
        const auto owner = store_.AccountOfName(name);
        if (owner && *owner != account)
        {
            return Refusal("That name is already taken");
        }
        const bool fresh = !store_.NameOfAccount(account).has_value();
        if (!owner && !store_.BindName(account, name))
        {
            return Refusal("That name is already taken");
        }
        if (fresh)
        {
            for (const MessageRow& welcome : store_.MessagesFor(kWelcomeBox, 0))
            {
                store_.AddMessage(welcome.sender, name, welcome.text);
            }
        }
        return Response("true");
    };

    scripts["sendmessage"] = [this, identify](const httplib::Request& r)
    {
        const Caller caller = identify(Param(r, "user"), Param(r, "id"));
        if (!caller.ok)
        {
            return caller.refusal;
        }
        const std::string to = Param(r, "msgto");
        const std::string text = Param(r, "msg");
        if (!IsCleanName(to) || !store_.AccountOfName(to))
        {
            return Refusal("No player of that name");
        }
        if (text.empty() || !IsCleanText(text, kMaxText))
        {
            return Refusal("Messages are 1 to 500 characters without quotes or line breaks");
        }
        // A blocked sender is not told: the message simply never arrives.
        if (!store_.IsBlocked(to, caller.name))
        {
            store_.AddMessage(caller.name, to, text);
        }
        return Response("true");
    };

    scripts["blockmessage"] = [this, identify](const httplib::Request& r)
    {
        const Caller caller = identify(Param(r, "user"), Param(r, "id"));
        if (!caller.ok)
        {
            return caller.refusal;
        }
        const std::string blocked = Param(r, "blockuser");
        if (!IsCleanName(blocked))
        {
            return Refusal("No player of that name");
        }
        store_.Block(caller.name, blocked);
        return Response("true");
    };

    scripts["deletemessage"] = [this, identify](const httplib::Request& r)
    {
        const Caller caller = identify(Param(r, "user"), Param(r, "id"));
        if (!caller.ok)
        {
            return caller.refusal;
        }
        const std::int64_t id = ToId(Param(r, "msgid"));
        return Response(store_.DeleteMessage(caller.name, id) ? "true" : "false");
    };

    scripts["getmymessages"] = [this, identify](const httplib::Request& r)
    {
        const Caller caller = identify(Param(r, "username"), Param(r, "id"));
        if (!caller.ok)
        {
            return caller.refusal;
        }
        std::string out;
        for (const MessageRow& m :
             store_.MessagesFor(caller.name, ToNumber(Param(r, "lastmessageid"))))
        {
            out += "##," + std::to_string(m.id) + "," + m.date + ",msg," + m.sender + ",\"" +
                   m.text + "\"\n";
        }
        return out;
    };

    scripts["getmychal136"] = [this, identify](const httplib::Request& r)
    {
        const std::string name = Param(r, "username");
        const Caller caller = identify(name, Param(r, "id"));
        if (!caller.ok && !name.empty())
        {
            return caller.refusal;
        }
        std::string out;
        for (const ChallengeRow& c :
             store_.ChallengesFor(caller.ok ? caller.name : "", ToNumber(Param(r, "topchalid"))))
        {
            out += ChallengeLine(c);
        }
        return out;
    };

    scripts["addchal136"] = [this, identify](const httplib::Request& r)
    {
        const Caller caller = identify(Param(r, "use"), Param(r, "sen"));
        if (!caller.ok)
        {
            return caller.refusal;
        }
        ChallengeRow row;
        row.senderId = Param(r, "sen");
        row.sender = caller.name;
        row.recipient = Param(r, "rec");
        row.taunt = Param(r, "tau");
        row.map = Param(r, "map");
        row.race = Param(r, "race");
        row.parent = Param(r, "parent");
        row.packs = "vlt_base";
        if (row.recipient != "all" &&
            (!IsCleanName(row.recipient) || !store_.AccountOfName(row.recipient)))
        {
            return Refusal("No player of that name");
        }
        if (!IsCleanText(row.taunt, kMaxText) || !IsCleanText(row.map, kMaxName) ||
            row.map.empty() || !IsCleanText(row.race, kMaxName) ||
            (!row.parent.empty() && !IsId(row.parent)))
        {
            return Refusal("The challenge holds a text the list cannot carry");
        }
        const std::int64_t id = store_.AddChallenge(row);
        return id > 0 ? Response(std::to_string(id)) : Response("false");
    };

    auto report = [this, identify](const httplib::Request& r, bool victory)
    {
        const Caller caller = identify(Param(r, "username"), Param(r, "userid"));
        if (!caller.ok)
        {
            return caller.refusal;
        }
        const auto challenge = store_.GetChallenge(ToId(Param(r, "vltid")));
        if (!challenge || challenge->deleted)
        {
            return Refusal("No such challenge");
        }
        store_.CountChallenge(challenge->id, victory);
        store_.AddHistory(challenge->id, caller.name, victory ? "Victory" : "Attempt", false, {});
        return Response("true");
    };
    scripts["challenge_victory"] = [report](const httplib::Request& r) { return report(r, true); };
    scripts["challenge_attempt"] = [report](const httplib::Request& r) { return report(r, false); };

    scripts["delete_challenge"] = [this, identify](const httplib::Request& r)
    {
        const Caller caller = identify(Param(r, "username"), Param(r, "userid"));
        if (!caller.ok)
        {
            return caller.refusal;
        }
        const auto challenge = store_.GetChallenge(ToId(Param(r, "vltid")));
        if (!challenge)
        {
            return Refusal("No such challenge");
        }
        const bool own =
            challenge->senderId == Param(r, "userid") || challenge->recipient == caller.name;
        if (!own)
        {
            return Refusal("Only its sender or recipient may delete a challenge");
        }
        store_.SetChallengeFlag(challenge->id, "deleted", 1);
        return Response("true");
    };

    scripts["check_challenge"] = [this](const httplib::Request& r)
    {
        const auto challenge = store_.GetChallenge(ToId(Param(r, "vltid")));
        return Response(challenge && challenge->filled && !challenge->deleted ? "true" : "false");
    };

    scripts["getchallengehistory"] = [this](const httplib::Request& r)
    {
        std::string out;
        for (const HistoryRow& h : store_.History(ToId(Param(r, "vltid")), false))
        {
            out += "##," + h.date + "," + h.name + "," + h.outcome + "\n";
        }
        return out;
    };

    scripts["ratechallenge"] = [this, identify](const httplib::Request& r)
    {
        const Caller caller = identify(Param(r, "username"), Param(r, "rater"));
        if (!caller.ok)
        {
            return caller.refusal;
        }
        const auto challenge = store_.GetChallenge(ToId(Param(r, "vltid")));
        const std::int64_t dif = ToNumber(Param(r, "dif"));
        const std::int64_t enj = ToNumber(Param(r, "enj"));
        if (!challenge || dif < 0 || dif > 5 || enj < 0 || enj > 5)
        {
            return Refusal("Ratings are 0 to 5 for a challenge that exists");
        }
        store_.RateChallenge(challenge->id, caller.name, static_cast<int>(dif),
                             static_cast<int>(enj));
        return Response("true");
    };

    scripts["add_survival_score"] = [this, identify](const httplib::Request& r)
    {
        const Caller caller = identify(Param(r, "username"), Param(r, "userid"));
        if (!caller.ok)
        {
            return caller.refusal;
        }
        std::string scoreText = Param(r, "s");
        if (!scoreText.empty() && scoreText.back() == ',')
        {
            scoreText.pop_back();
        }
        const std::int64_t score = ToNumber(scoreText);
        const std::string map = Param(r, "m");
        const std::string race = Param(r, "r");
        if (score <= 0 || score > 2147483647 || std::to_string(score) != scoreText ||
            ToNumber(Param(r, "c")) != SurvivalCheckValue(score, settings_.survivalKey))
        {
            return Refusal("Score refused");
        }
        if (map.empty() || !IsCleanText(map, kMaxName) || !IsCleanText(race, kMaxName))
        {
            return Refusal("Score refused");
        }
        store_.AddScore(map, caller.name, race, score);
        return Response("true");
    };

    scripts["getsurvivalscores"] = [this](const httplib::Request& r)
    {
        std::string out;
        for (const ScoreRow& s : store_.Scores(Param(r, "map"), 100))
        {
            out += "##," + s.name + "," + std::to_string(s.score) + ",\"" + s.race + "\"\n";
        }
        return out;
    };

    scripts["getlatestpatch"] = [this](const httplib::Request& r)
    {
        // The host puts "<version> <file name>" into patches/latest.txt beside the file and
        // its signature.
        std::ifstream in(fs::path(settings_.dataFolder) / "patches" / "latest.txt");
        std::int64_t version = 0;
        std::string file;
        if (!(in >> version >> file) || version <= ToNumber(Param(r, "version")) ||
            !IsCleanName(file) || file.find('/') != std::string::npos)
        {
            return Response("false");
        }
        return "message,veltrane/patches/" + file + "\n" + Response("true");
    };

    scripts["vlt_campaign_getnewchallengeid"] = [this, identify](const httplib::Request& r)
    {
        const Caller caller = identify(Param(r, "user"), Param(r, "id"));
        if (!caller.ok)
        {
            return caller.refusal;
        }
        ChallengeRow row;
        row.senderId = Param(r, "id");
        row.sender = caller.name;
        row.recipient = "all";
        row.map = "campaign";
        row.packs = "vlt_base";
        row.campaign = 1;
        const std::int64_t id = store_.AddChallenge(row);
        return id > 0 ? Response(std::to_string(id)) : Response("false");
    };

    scripts["vlt_campaign_addcampaignchallenge"] = [this, identify](const httplib::Request& r)
    {
        const Caller caller = identify(Param(r, "username"), Param(r, "id"));
        if (!caller.ok)
        {
            return caller.refusal;
        }
        const auto challenge = store_.GetChallenge(ToId(Param(r, "vlt")));
        if (!challenge || challenge->senderId != Param(r, "id"))
        {
            return Refusal("No such challenge of yours");
        }
        store_.SetChallengeFlag(challenge->id, "campaign", 1);
        return Response("true");
    };

    scripts["vlt_campaign_getopponentlist"] = [this](const httplib::Request& r)
    {
        std::string out;
        const std::string name = Param(r, "username");
        for (const ChallengeRow& c :
             store_.CampaignOpponents(name, static_cast<int>(ToNumber(Param(r, "mincost"))),
                                      static_cast<int>(ToNumber(Param(r, "maxcost")))))
        {
            out += "##," + std::to_string(c.id) + ",\"" + c.packs + "\"," +
                   std::to_string(c.hasFighters) + "," + std::to_string(c.hasCruisers) + "," +
                   c.race + "\n";
        }
        return out;
    };

    scripts["vlt_campaign_addchallengeoutcome"] = [this, identify](const httplib::Request& r)
    {
        const Caller caller = identify(Param(r, "user"), Param(r, "id"));
        if (!caller.ok)
        {
            return caller.refusal;
        }
        const auto challenge = store_.GetChallenge(ToId(Param(r, "vltid")));
        const std::string outcome = Param(r, "outcome");
        if (!challenge || outcome.empty() || !IsCleanText(outcome, 32) ||
            outcome.find(',') != std::string::npos)
        {
            return Refusal("Outcome refused");
        }
        store_.AddHistory(challenge->id, caller.name, outcome, true, {});
        return Response("true");
    };

    scripts["vlt_campaign_addcampaignending"] = [this, identify](const httplib::Request& r)
    {
        const Caller caller = identify(Param(r, "user"), Param(r, "id"));
        if (!caller.ok)
        {
            return caller.refusal;
        }
        const std::string outcome = Param(r, "outcome");
        const std::string diff = Param(r, "diff");
        const std::string race = Param(r, "race");
        const std::string version = Param(r, "version");
        for (const std::string* text : {&outcome, &diff, &race, &version})
        {
            if (!IsCleanText(*text, kMaxName))
            {
                return Refusal("Ending refused");
            }
        }
        store_.AddCampaignEnding(caller.name, outcome,
                                 static_cast<int>(ToNumber(Param(r, "turns"))), diff, race,
                                 version);
        return Response("true");
    };

    scripts["getcampaignchallengehistory"] = [this](const httplib::Request& r)
    {
        const auto challenge = store_.GetChallenge(ToId(Param(r, "vltid")));
        if (!challenge)
        {
            return std::string();
        }
        std::string out = "#creator," + challenge->sender + "\n";
        for (const HistoryRow& h : store_.History(challenge->id, true))
        {
            out += "##," + h.outcome + "," + h.name + "\n";
        }
        return out;
    };

    server.Get(R"(/veltrane/server/([a-z0-9_]+)\.php)",
               [scripts, storeMutex](const httplib::Request& request, httplib::Response& response)
               {
                   const auto script = scripts.find(request.matches[1].str());
                   if (script == scripts.end())
                   {
                       response.status = 404;
                       response.set_content("no such script\n", "text/plain");
                       return;
                   }
                   std::lock_guard lock(*storeMutex);
                   response.set_content(script->second(request), "text/plain");
               });

    auto upload = [this, storeMutex](const httplib::Request& request, httplib::Response& response,
                                     const std::string& kind)
    {
        const std::string& body = request.body;
        std::string name;
        if (body.size() > 32)
        {
            name = body.substr(0, 32);
            name = name.substr(0, name.find('\0'));
        }
        std::lock_guard lock(*storeMutex);
        const std::int64_t id = ToId(name);
        const auto challenge = id > 0 ? store_.GetChallenge(id) : std::nullopt;
        const bool open = challenge && !challenge->deleted &&
                          (kind == "vlt" ? !challenge->filled : !store_.LoadFile(id, kind));
        if (!open || body.size() - 32 > kMaxUpload)
        {
            response.status = 403;
            response.set_content("upload refused\n", "text/plain");
            return;
        }
        store_.StoreFile(id, kind, body.substr(32));
        if (kind == "vlt")
        {
            store_.SetChallengeFlag(id, "filled", 1);
        }
        response.set_content(Response("true"), "text/plain");
    };
    server.Post("/veltrane/server/postchallenge.php",
                [upload](const httplib::Request& request, httplib::Response& response)
                { upload(request, response, "vlt"); });
    server.Post("/veltrane/server/postthumbnail.php",
                [upload](const httplib::Request& request, httplib::Response& response)
                { upload(request, response, "jpg"); });

    auto serveFile = [this, storeMutex](const httplib::Request& request,
                                        httplib::Response& response, const std::string& kind,
                                        const char* type)
    {
        std::lock_guard lock(*storeMutex);
        const std::int64_t id = ToId(request.matches[1].str());
        const auto challenge = id > 0 ? store_.GetChallenge(id) : std::nullopt;
        const auto bytes =
            challenge && !challenge->deleted ? store_.LoadFile(id, kind) : std::nullopt;
        if (!bytes)
        {
            response.status = 404;
            response.set_content("not found\n", "text/plain");
            return;
        }
        response.set_content(*bytes, type);
    };
    server.Get(R"(/veltrane/server/challenges/([0-9]{1,12})\.vlt)",
               [serveFile](const httplib::Request& request, httplib::Response& response)
               { serveFile(request, response, "vlt", "application/octet-stream"); });
    server.Get(R"(/veltrane/server/thumbnails/([0-9]{1,12})\.jpg)",
               [serveFile](const httplib::Request& request, httplib::Response& response)
               { serveFile(request, response, "jpg", "image/jpeg"); });

    // Patches are the host's files, not the players': served from the data folder by a
    // name that cannot leave it.
    const std::string patchFolder = (fs::path(settings_.dataFolder) / "patches").string();
    server.Get(R"(/veltrane/patches/([A-Za-z0-9_-][A-Za-z0-9._-]{0,63}))",
               [patchFolder](const httplib::Request& request, httplib::Response& response)
               {
                   const fs::path file = fs::path(patchFolder) / request.matches[1].str();
                   std::error_code ec;
                   if (!fs::is_regular_file(file, ec))
                   {
                       response.status = 404;
                       response.set_content("not found\n", "text/plain");
                       return;
                   }
                   response.set_content(ReadFileBytes(file), "application/octet-stream");
               });
}

bool ServerApp::Seed(const std::string& seedFolder)
{
    // seed.txt, one record a line (fields separated by commas, the last one may hold more):
    //   welcome,<sender>,<text>
    //   challenge,<sender>,<recipient>,<map>,<race>,<packs>,<fighters>,<cruisers>,<campaign>,
    //     <cost>,<vlt file>,<thumbnail file or ->,<taunt>
    //   public,<date>,<sender>,<recipient>,<map>,<race>,<packs>,<fighters>,<cruisers>,<cost>,
    //     <vlt file>,<thumbnail file or ->,<taunt>
    //   history,<date>,<name>,<Victory or Attempt>   (of the challenge above it)
    //   rating,<rater>,<difficulty>,<enjoyment>      (of the challenge above it)
    //   score,<map>,<name>,<race>,<score>
    // The files sit beside it.
    std::ifstream in(fs::path(seedFolder) / "seed.txt");
    if (!in)
    {
        return false;
    }
    const std::map<std::string, std::size_t> fieldCounts = {{"welcome", 3}, {"challenge", 13},
                                                            {"public", 13}, {"history", 4},
                                                            {"rating", 4},  {"score", 5}};
    bool ok = true;
    std::int64_t last = 0;
    std::string line;
    while (std::getline(in, line))
    {
        if (line.empty() || line[0] == '#')
        {
            continue;
        }
        const std::string kind = line.substr(0, line.find(','));
        const auto count = fieldCounts.find(kind);
        if (count == fieldCounts.end())
        {
            ok = false;
            continue;
        }
        std::vector<std::string> fields;
        std::size_t start = 0;
        while (fields.size() + 1 < count->second)
        {
            const std::size_t comma = line.find(',', start);
            if (comma == std::string::npos)
            {
                break;
            }
            fields.push_back(line.substr(start, comma - start));
            start = comma + 1;
        }
        fields.push_back(line.substr(start));
        if (fields.size() != count->second)
        {
            ok = false;
            continue;
        }
        if (kind == "welcome")
        {
            store_.AddMessage(fields[1], kWelcomeBox, fields[2]);
        }
        else if (kind == "challenge" || kind == "public")
        {
            // A public line carries its date where a campaign line carries its flag.
            const bool isPublic = kind == "public";
            ChallengeRow row;
            row.senderId = "0";
            std::size_t f = 1;
            if (isPublic)
            {
                row.date = fields[f++];
            }
            row.sender = fields[f++];
            row.recipient = fields[f++];
            row.map = fields[f++];
            row.race = fields[f++];
            row.packs = fields[f++];
            row.hasFighters = static_cast<int>(ToNumber(fields[f++]));
            row.hasCruisers = static_cast<int>(ToNumber(fields[f++]));
            row.campaign = isPublic ? 0 : static_cast<int>(ToNumber(fields[f++]));
            row.cost = static_cast<int>(ToNumber(fields[f++]));
            const std::string vltName = fields[f++];
            const std::string jpgName = fields[f++];
            row.taunt = fields[f];
            row.filled = 1;
            const fs::path vlt = fs::path(seedFolder) / vltName;
            std::error_code ec;
            if (!fs::is_regular_file(vlt, ec))
            {
                ok = false;
                last = 0;
                continue;
            }
            // A seeded captain gets an account of his own that nobody knows, so that
            // retaliations and messages can reach him while nobody can post as him.
            if (!store_.AccountOfName(row.sender))
            {
                store_.BindName(UnknownAccountId(), row.sender);
            }
            last = store_.AddChallenge(row);
            store_.StoreFile(last, "vlt", ReadFileBytes(vlt));
            if (jpgName != "-")
            {
                store_.StoreFile(last, "jpg", ReadFileBytes(fs::path(seedFolder) / jpgName));
            }
        }
        else if (kind == "history" && last != 0)
        {
            const bool victory = fields[3] == "Victory";
            store_.CountChallenge(last, victory);
            store_.AddHistory(last, fields[2], fields[3], false, fields[1]);
        }
        else if (kind == "rating" && last != 0)
        {
            store_.RateChallenge(last, fields[1], static_cast<int>(ToNumber(fields[2])),
                                 static_cast<int>(ToNumber(fields[3])));
        }
        else if (kind == "score")
        {
            store_.AddScore(fields[1], fields[2], fields[3], ToNumber(fields[4]));
        }
        else
        {
            ok = false;
        }
    }
    return ok;
}
} // namespace vserver
