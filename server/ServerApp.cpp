#include "ServerApp.h"

#include "engine/OnlineId.h"
#include "online/ServerProtocol.h"
#include "online/SurvivalCheck.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string_view>
#include <type_traits>

namespace vserver
{
namespace
{
namespace fs = std::filesystem;

// Names, and the other short texts of a list line.
constexpr std::size_t kMaxName = protocol::kMaxUserNameLength;
constexpr std::size_t kMaxText = 500;
constexpr std::size_t kMaxUpload = 2 * 1024 * 1024;
constexpr const char* kWelcomeBox = "*welcome*";
constexpr const char* kNotStored = "The server could not store that; try again later";

// Thumbnails are the game's 256 x 256 JPEG renders of a deployment.
constexpr int kThumbnailSide = 256;
constexpr std::size_t kMaxThumbnail = 256 * 1024;

// Answers are bounded. The inbox pages on by itself, as the client asks for the messages
// above the highest id it has; the challenge list, the histories and the opponents keep their
// newest lines.
constexpr int kMessagePage = 200;
constexpr int kChallengePage = 500;
constexpr int kHistoryLines = 200;
constexpr int kOpponentLines = 200;
// The dearest campaign fleet the opponent list carries.
constexpr std::int64_t kMaxCampaignCost = 100000000;

// What one account may add: reports per challenge and day, challenge ids waiting for their
// upload, challenge ids a day.
constexpr int kReportsPerDay = 10;
constexpr int kMaxUnfilledPerAccount = 10;
constexpr int kMaxIssuedPerDay = 200;
// Uploads from an id's own address that name another id of its thousand: guesses at it. This
// many, and the id is forgotten rather than ever filled by a guess.
constexpr int kMaxWrongUploads = 3;
constexpr std::int64_t kDayMs = 24 * 60 * 60 * 1000;

std::int64_t NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::string Response(std::string_view value)
{
    return protocol::ResponseLine(value);
}

std::string Refusal(std::string_view message)
{
    return protocol::MessageLine(message) + Response(protocol::kFalse);
}

// The answer once the store has (or has not) taken a change.
std::string Stored(bool stored)
{
    return stored ? Response(protocol::kTrue) : Refusal(kNotStored);
}

// The last three digits of a new challenge id, which nobody can tell from the ids around it.
std::int64_t IdSecret()
{
    std::random_device device;
    return std::uniform_int_distribution<std::int64_t>(0, 999)(device);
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

// Account ids are the client's random hex; anything else, and anything short enough to
// guess, is refused.
bool IsAccountId(const std::string& text)
{
    if (text.size() < ServerApp::kMinAccountIdLength || text.size() > 64)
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

// "all" addresses every player, so no player may be called so, or anything like it.
bool IsEverybody(const std::string& name)
{
    return protocol::LookOfName(name) == "all";
}

// The id of "<folder><id><extension>", or "" when the name is not of that form.
std::string FileId(const std::string& name, std::string_view folder, std::string_view extension)
{
    if (name.size() <= folder.size() + extension.size() || name.rfind(folder, 0) != 0 ||
        name.compare(name.size() - extension.size(), extension.size(), extension) != 0)
    {
        return {};
    }
    std::string id = name.substr(folder.size(), name.size() - folder.size() - extension.size());
    return IsOnlineId(id) ? id : std::string();
}

// "<script>.php", as a script is named below the script folder.
std::string ScriptName(std::string_view script)
{
    return std::string(script) + std::string(protocol::kScriptExtension);
}

// "<a-z, 0-9, _>.php"
bool IsScriptName(const std::string& name)
{
    const std::size_t stem = name.size() - protocol::kScriptExtension.size();
    return name.size() > protocol::kScriptExtension.size() &&
           name.compare(stem, std::string::npos, protocol::kScriptExtension) == 0 &&
           name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") == stem;
}

// A JPEG (start and end markers, its segments in order) whose frame is the thumbnail's size.
bool IsThumbnail(const std::string& bytes)
{
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
    if (bytes.size() < 4 || bytes.size() > kMaxThumbnail || byte(0) != 0xFF || byte(1) != 0xD8 ||
        byte(bytes.size() - 2) != 0xFF || byte(bytes.size() - 1) != 0xD9)
    {
        return false;
    }
    std::size_t at = 2;
    while (at + 4 <= bytes.size())
    {
        if (byte(at) != 0xFF)
        {
            return false;
        }
        const unsigned marker = byte(at + 1);
        if (marker == 0xFF)
        {
            ++at;
            continue;
        }
        const std::size_t length = byte(at + 2) * 256u + byte(at + 3);
        if (length < 2 || at + 2 + length > bytes.size())
        {
            return false;
        }
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame)
        {
            if (length < 7)
            {
                return false;
            }
            const int height = byte(at + 5) * 256 + byte(at + 6);
            const int width = byte(at + 7) * 256 + byte(at + 8);
            return width == kThumbnailSide && height == kThumbnailSide;
        }
        if (marker == 0xDA)
        {
            return false; // a scan before any frame
        }
        at += 2 + length;
    }
    return false;
}

std::int64_t ToId(const std::string& text)
{
    return IsOnlineId(text) ? std::stoll(text) : 0;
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

// A count from the query in its plain form (no sign, no leading zero) from 1 to most; 0 for
// anything else.
std::int64_t ToPlainCount(const std::string& text, std::int64_t most)
{
    const std::int64_t count = ToNumber(text);
    return count > 0 && count <= most && std::to_string(count) == text ? count : 0;
}

std::string ReadFileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The content packs challenges may name, and what each adds, for its page.
struct ContentPack
{
    const char* name;
    const char* title;
    const char* adds;
};
constexpr ContentPack kContentPacks[] = {
    {"vlt_shroud", "The Shroud",
     "Ships and parts of the captains who hold the Shroud expanse, a nebula where sensors go "
     "blind: hulls built to fight at close quarters, and the modules that let them find a "
     "target in the murk."},
    {"vlt_deepspace", "Deep Space",
     "Long-range hulls and the weapons and engines of fleets that fight far from any port."},
};

// A small page of plain HTML about a pack: what it adds, and that this release has it not.
HttpResponse ContentPage(const std::string& pack)
{
    if (!protocol::IsPackName(pack))
    {
        return {404, "text/plain", "not found\n"};
    }
    std::string title = "The content pack " + pack;
    std::string adds = "Ships and parts that this release of Veltrane does not have.";
    for (const ContentPack& known : kContentPacks)
    {
        if (pack == known.name)
        {
            title = known.title;
            adds = known.adds;
        }
    }
    return {200, "text/html; charset=utf-8",
            "<!DOCTYPE html>\n<html lang=\"en\">\n<head><meta charset=\"utf-8\"><title>Veltrane "
            "content pack: " +
                title + "</title></head>\n<body>\n<h1>" + title +
                "</h1>\n<p>What it adds: " + adds +
                "</p>\n<p>This pack is not part of this release of Veltrane, and it cannot be "
                "had yet. A challenge that needs it cannot be fought until it is installed; every "
                "other challenge can.</p>\n<p>Pack name: " +
                pack + "</p>\n</body>\n</html>\n"};
}

// The page the main menu's banner opens: what the maker's other game is.
HttpResponse SisterGamePage()
{
    return {200, "text/html; charset=utf-8",
            "<!DOCTYPE html>\n<html lang=\"en\">\n<head><meta charset=\"utf-8\"><title>Kelvarra"
            "</title></head>\n<body>\n<h1>Kelvarra</h1>\n<p>Kelvarra is the other game from the "
            "makers of Veltrane: a world at the edge of a dim amber sun, and the people who hold "
            "on there.</p>\n<p>It is not out yet. This page will say where to get it once it "
            "is.</p>\n</body>\n</html>\n"};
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
std::string TraceLine(const HttpRequest& request)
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
        const bool account =
            std::find(std::begin(protocol::kAccountKeys), std::end(protocol::kAccountKeys), key) !=
            std::end(protocol::kAccountKeys);
        if (equals != std::string::npos && account)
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
    : store_(store), settings_(std::move(settings)),
      sending_((fs::path(settings_.dataFolder) / "sending").string())
{
    AddScripts();
}

bool ServerApp::Mend()
{
    std::lock_guard lock(storeMutex_);
    return store_.MendOwners(kMinAccountIdLength);
}

std::vector<std::string> ServerApp::ReadGameRaces(const std::string& gameFolder)
{
    const auto trimmed = [](const std::string& text)
    {
        const std::size_t first = text.find_first_not_of(" \t\r");
        return first == std::string::npos
                   ? std::string()
                   : text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
    };
    std::vector<std::string> races;
    std::error_code ec;
    for (const fs::directory_entry& entry :
         fs::directory_iterator(fs::path(gameFolder) / "data" / "races", ec))
    {
        if (!entry.is_regular_file(ec) || entry.path().extension() != ".txt" ||
            entry.file_size(ec) > 256 * 1024)
        {
            continue;
        }
        std::ifstream in(entry.path());
        std::string section;
        for (std::string line; std::getline(in, line);)
        {
            line = trimmed(line);
            if (line.size() >= 2 && line.front() == '[' && line.back() == ']')
            {
                section = line.substr(1, line.size() - 2);
                continue;
            }
            const std::size_t equals = line.find('=');
            if (section == "config" && equals != std::string::npos &&
                trimmed(line.substr(0, equals)) == "name")
            {
                const std::string name = trimmed(line.substr(equals + 1));
                if (IsCleanName(name))
                {
                    races.push_back(name);
                }
                break;
            }
        }
    }
    std::sort(races.begin(), races.end());
    races.erase(std::unique(races.begin(), races.end()), races.end());
    return races;
}

void ServerApp::Trace(const HttpRequest& request)
{
    if (settings_.traceFile.empty())
    {
        return;
    }
    // Written out before the answer, so the line is there once the client has its answer.
    const std::string line = TraceLine(request) + "\n";
    std::lock_guard lock(traceMutex_);
    if (!trace_.is_open())
    {
        trace_.open(settings_.traceFile, std::ios::app);
    }
    trace_ << line;
    trace_.flush();
}

HttpResponse ServerApp::Handle(const HttpRequest& request)
{
    Trace(request);
    // The game asks for its paths below the root.
    static const std::string scriptFolder = "/" + std::string(protocol::kScriptFolder);
    static const std::string patchFolder = "/" + std::string(protocol::kPatchFolder);
    static const std::string postChallenge = ScriptName(protocol::kPostChallenge);
    static const std::string postThumbnail = ScriptName(protocol::kPostThumbnail);
    const bool get = request.method == "GET" || request.method == "HEAD";
    const std::string& path = request.path;
    if (path.rfind(scriptFolder, 0) == 0)
    {
        const std::string name = path.substr(scriptFolder.size());
        if (request.method == "POST" && name == postChallenge)
        {
            return Upload(request, "vlt");
        }
        if (request.method == "POST" && name == postThumbnail)
        {
            return Upload(request, "jpg");
        }
        const std::string challengeId =
            FileId(name, protocol::kChallengeFileFolder, protocol::kChallengeFileExtension);
        if (get && !challengeId.empty())
        {
            return ServeFile(ToId(challengeId), "vlt", "application/octet-stream");
        }
        const std::string thumbnailId =
            FileId(name, protocol::kThumbnailFolder, protocol::kThumbnailExtension);
        if (get && !thumbnailId.empty())
        {
            return ServeFile(ToId(thumbnailId), "jpg", "image/jpeg");
        }
        if (get && IsScriptName(name))
        {
            const auto script =
                scripts_.find(name.substr(0, name.size() - protocol::kScriptExtension.size()));
            if (script == scripts_.end())
            {
                return {404, "text/plain", "no such script\n"};
            }
            std::lock_guard lock(storeMutex_);
            return script->second(request);
        }
    }
    if (get && path.rfind(patchFolder, 0) == 0)
    {
        return ServePatch(path.substr(patchFolder.size()));
    }
    static const std::string contentPage = "/" + std::string(protocol::kContentPage);
    if (get && path == contentPage)
    {
        return ContentPage(request.Param("content"));
    }
    static const std::string sisterGamePage = "/" + std::string(protocol::kSisterGamePage);
    if (get && path == sisterGamePage)
    {
        return SisterGamePage();
    }
    return {404, "text/plain", "not found\n"};
}

HttpResponse ServerApp::Upload(const HttpRequest& request, const std::string& kind)
{
    const std::string& body = request.body;
    std::string name;
    constexpr std::size_t field = protocol::kUploadNameFieldSize;
    if (body.size() > field)
    {
        name = body.substr(0, field);
        name = name.substr(0, name.find('\0'));
    }
    const std::string bytes = body.size() > field ? body.substr(field) : std::string();
    const std::int64_t now = NowMs();
    std::lock_guard lock(storeMutex_);
    // The upload names no account: it is taken only from the address its id was issued to,
    // within the window after the id was issued.
    store_.ExpireUnfilled(now - settings_.uploadWindowMs);
    const std::int64_t id = ToId(name);
    const auto challenge = id > 0 ? store_.GetChallenge(id) : std::nullopt;
    const bool fresh = challenge && !challenge->deleted && !challenge->issuedTo.empty() &&
                       challenge->issuedTo == request.remoteAddress &&
                       challenge->issuedAt >= now - settings_.uploadWindowMs;
    // A post the server failed is not held against its poster: its id waits no more, so it
    // neither counts among his waiting ids nor takes a late upload.
    const auto failed = [&](int status, const char* why)
    {
        if (fresh && kind == "vlt" && !challenge->filled)
        {
            store_.ForgetUnfilled(id);
        }
        return HttpResponse{status, "text/plain", Refusal(why)};
    };
    if (request.bodyCut)
    {
        return failed(503, "The server is busy; try again later");
    }
    if (!fresh && id > 0)
    {
        const auto target = store_.UnfilledOfThousand(id);
        if (target && target->id != id && target->issuedTo == request.remoteAddress &&
            store_.CountWrongUpload(target->id) >= kMaxWrongUploads)
        {
            store_.ForgetUnfilled(target->id);
        }
    }
    bool open = false;
    if (fresh && kind == "vlt")
    {
        open = !challenge->filled && !bytes.empty() && bytes.size() <= kMaxUpload;
    }
    else if (fresh && kind == "jpg")
    {
        open = !store_.LoadFile(id, kind) && IsThumbnail(bytes);
    }
    if (!open)
    {
        return {403, "text/plain", Refusal("Upload refused")};
    }
    const bool stored =
        kind == "vlt" ? store_.FillChallenge(id, bytes) : store_.StoreFile(id, kind, bytes);
    sending_.Forget(kind + ":" + std::to_string(id));
    if (!stored)
    {
        return failed(507, kNotStored);
    }
    return {200, "text/plain", Response(protocol::kTrue)};
}

// A file's answer is sent from the file the store's bytes were written to, so that answers
// left unread or read slowly hold none of it in the server's memory.
HttpResponse ServerApp::ServeFile(std::int64_t id, const std::string& kind, const char* type)
{
    std::lock_guard lock(storeMutex_);
    const auto challenge = id > 0 ? store_.GetChallenge(id) : std::nullopt;
    if (!challenge || challenge->deleted)
    {
        return {404, "text/plain", "not found\n"};
    }
    SharedFiles::Found found =
        sending_.Open(kind + ":" + std::to_string(id), [&] { return store_.LoadFile(id, kind); });
    return Sent(std::move(found), type);
}

// Patches are the host's files, not the players': served from the data folder by a name
// that cannot leave it.
HttpResponse ServerApp::ServePatch(const std::string& name)
{
    const bool safe = !name.empty() && name.size() <= 64 && name[0] != '.' &&
                      name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                             "0123456789._-") == std::string::npos;
    if (!safe)
    {
        return {404, "text/plain", "not found\n"};
    }
    // Opened for this answer alone: a file the host renames into its place meanwhile is sent
    // to the next asker, and this one still gets the file it asked for, whole.
    OpenFile opened = OpenFile::Read((fs::path(settings_.dataFolder) / "patches" / name).string());
    if (!opened.IsOpen())
    {
        return {404, "text/plain", "not found\n"};
    }
    return {200, "application/octet-stream", std::move(opened)};
}

HttpResponse ServerApp::Sent(SharedFiles::Found found, const char* type)
{
    if (found.unwritable)
    {
        // Not load: the folder the file is sent from cannot take it (the log says why).
        return {503, "text/plain", Refusal("The server cannot send this file now")};
    }
    if (found.busy)
    {
        return {503, "text/plain", Refusal("The server is busy; try again later")};
    }
    if (!found.file.IsOpen())
    {
        return {404, "text/plain", "not found\n"};
    }
    return {200, type, std::move(found.file)};
}

template <class S, class Handler> void ServerApp::AddScript(Handler handler)
{
    scripts_[std::string(S::kScript)] = [handler](const HttpRequest& r)
    {
        auto answer = handler(r, S{});
        if constexpr (std::is_same_v<decltype(answer), HttpResponse>)
        {
            return answer;
        }
        else
        {
            return HttpResponse{200, "text/plain", std::move(answer)};
        }
    };
}

template <class S, class Handler> void ServerApp::AddSignedScript(Handler handler)
{
    AddScript<S>(
        [this, handler](const HttpRequest& r, S key)
        {
            const Caller caller = Identify(r.Param(S::kUserName), r.Param(S::kAccount));
            return caller.ok ? handler(r, key, caller) : caller.refusal;
        });
}

void ServerApp::AddScripts()
{
    AddAccountScripts();
    AddMessageScripts();
    AddChallengeScripts();
    AddCampaignScripts();
    AddScoreScripts();
    AddFileScripts();
}

// Who is asking: the name must be free of tricks and, once taken, carry its own id.
ServerApp::Caller ServerApp::Identify(const std::string& name, const std::string& account)
{
    if (!IsAccountId(account))
    {
        return {false, name, {}, Refusal("Missing account id")};
    }
    if (!IsCleanName(name))
    {
        return {false, name, {}, Refusal("Set a user name first")};
    }
    const auto owner = store_.AccountOfName(name);
    if (!owner)
    {
        return {false, name, {}, Refusal("Unknown user name")};
    }
    if (*owner != account)
    {
        return {false, name, {}, Refusal("That user name belongs to another account")};
    }
    return {true, name, account, {}};
}

// A new challenge id for the account, issued to the address that asked; refused while the
// account already has too many waiting for their upload or has had its day's share.
std::string ServerApp::Issue(ChallengeRow row, const HttpRequest& r)
{
    const std::int64_t now = NowMs();
    store_.ExpireUnfilled(now - settings_.uploadWindowMs);
    if (store_.CountUnfilled(row.senderId) >= kMaxUnfilledPerAccount)
    {
        return Refusal("Too many challenges wait for their upload");
    }
    if (store_.CountIssuedSince(row.senderId, now - kDayMs) >= kMaxIssuedPerDay)
    {
        return Refusal("That is enough new challenges for today");
    }
    row.issuedAt = now;
    row.issuedTo = r.remoteAddress;
    // The upload names only the id, so the id is what ties it to its poster: a thousand of
    // its own, and three digits drawn at random within it, so that an id issued just before
    // or after one's own says nothing of it.
    row.id = (store_.HighestChallengeId() / 1000 + 1) * 1000 + IdSecret();
    const std::int64_t id = store_.AddChallenge(row);
    return id > 0 ? Response(std::to_string(id)) : Refusal(kNotStored);
}

// A victory or an attempt at a challenge, at most a few a day per player and challenge.
std::string ServerApp::Report(const std::string& challengeId, const Caller& caller, bool victory)
{
    const auto challenge = store_.GetChallenge(ToId(challengeId));
    if (!challenge || challenge->deleted)
    {
        return Refusal("No such challenge");
    }
    // Counted by account, so a new name starts no new count.
    if (store_.CountReportsToday(challenge->id, caller.account, false) >= kReportsPerDay)
    {
        return Refusal("Enough reports on that challenge for today");
    }
    return Stored(store_.RecordReport(challenge->id, caller.account, caller.name, victory, {}));
}

// The account: a name bound to the client's account id.
void ServerApp::AddAccountScripts()
{
    AddScript<protocol::SetUserName>(
        [this](const HttpRequest& r, auto key)
        {
            const std::string account = r.Param(key.kAccount);
            const std::string name = r.Param(key.kUserName);
            if (!IsAccountId(account))
            {
                return Refusal("Missing account id");
            }
            if (!IsCleanName(name))
            {
                return Refusal("Names are 1 to 128 characters without quotes, commas or stars");
            }
            if (protocol::LookOfName(name).empty())
            {
                return Refusal("A name must show in the game: it has no letter the game draws");
            }
            if (IsEverybody(name))
            {
                return Refusal("That name is already taken");
            }
            const auto owner = store_.AccountOfName(name);
            if (owner && *owner != account)
            {
                return Refusal("That name is already taken");
            }
            // A name another holds in another letter case, with blanks around it, with bytes
            // the game draws as nothing or with bytes it draws with the same glyph ("}" and
            // the pound sign) would pose as that player; such pairs stored before stay as they
            // are, each name still its holder's to give again.
            if (!owner && store_.AccountOfLookAlike(name, account))
            {
                return Refusal("That name is already taken");
            }
            const bool fresh = !store_.NameOfAccount(account).has_value();
            if (!owner && !store_.BindName(account, name))
            {
                return store_.AccountOfName(name) ? Refusal("That name is already taken")
                                                  : Refusal(kNotStored);
            }
            if (fresh)
            {
                for (const MessageRow& welcome : store_.MessagesFor(kWelcomeBox, 0, kMessagePage))
                {
                    if (!store_.AddMessage(welcome.sender, name, welcome.text))
                    {
                        std::cerr << "veltrane-server: a welcome message was not stored\n";
                    }
                }
            }
            return Response(protocol::kTrue);
        });
}

// Messages between players.
void ServerApp::AddMessageScripts()
{
    AddSignedScript<protocol::SendMessage>(
        [this](const HttpRequest& r, auto key, const Caller& caller)
        {
            const std::string to = r.Param(key.kRecipient);
            const std::string text = r.Param(key.kText);
            if (!IsCleanName(to) || !store_.AccountOfName(to))
            {
                return Refusal("No player of that name");
            }
            if (text.empty() || !IsCleanText(text, kMaxText))
            {
                return Refusal("Messages are 1 to 500 characters without quotes or line breaks");
            }
            // A blocked sender is not told: the message simply never arrives.
            if (!store_.IsBlocked(to, caller.name) && !store_.AddMessage(caller.name, to, text))
            {
                return Refusal(kNotStored);
            }
            return Response(protocol::kTrue);
        });

    AddSignedScript<protocol::BlockMessage>(
        [this](const HttpRequest& r, auto key, const Caller& caller)
        {
            const std::string blocked = r.Param(key.kBlocked);
            if (!IsCleanName(blocked))
            {
                return Refusal("No player of that name");
            }
            return Stored(store_.Block(caller.name, blocked));
        });

    AddSignedScript<protocol::DeleteMessage>(
        [this](const HttpRequest& r, auto key, const Caller& caller)
        {
            const std::int64_t id = ToId(r.Param(key.kMessage));
            return Response(store_.DeleteMessage(caller.name, id) ? protocol::kTrue
                                                                  : protocol::kFalse);
        });

    AddSignedScript<protocol::GetMyMessages>(
        [this](const HttpRequest& r, auto key, const Caller& caller)
        {
            // A page at a time: the client asks again from the highest id it has.
            std::string out;
            for (const MessageRow& m :
                 store_.MessagesFor(caller.name, ToNumber(r.Param(key.kLastMessage)), kMessagePage))
            {
                out += "##," + std::to_string(m.id) + "," + m.date + ",msg," + m.sender + ",\"" +
                       m.text + "\"\n";
            }
            return out;
        });
}

// What the client's list lacks, from the highest id it holds.
HttpResponse ServerApp::ChallengeList(const HttpRequest& request)
{
    using Keys = protocol::GetMyChallenges;
    const std::string name = request.Param(Keys::kUserName);
    const Caller caller = Identify(name, request.Param(Keys::kAccount));
    if (!caller.ok && !name.empty())
    {
        return {200, "text/plain", caller.refusal};
    }
    // Its place in the fills is kept under its account id, also for a player without a name
    // (who is shown the open challenges only).
    const std::string account =
        IsAccountId(request.Param(Keys::kAccount)) ? request.Param(Keys::kAccount) : "";
    const std::string listName = caller.ok ? caller.name : "";
    const ChallengePage page = store_.ChallengesFor(
        listName, account, ToNumber(request.Param(Keys::kTopChallenge)), kChallengePage);
    HttpResponse answer{200, "text/plain", std::string()};
    for (const ChallengeRow& c : page.rows)
    {
        answer.body += ChallengeLine(c);
    }
    // The list moves on only once the page has gone out whole: a page cut off (a dropped
    // link, a game that quit or gave up waiting) comes again to the next refresh from the same
    // top, where the place after it would pass it by for good. Handed over whole is as far as
    // the server can tell: the last bytes may still be lost in the network or the client's
    // system (a reset after the hand-over, a game that quits while they are in flight), and then
    // that page is passed by. A page with a new top is safe even so: a list without it asks
    // from its old top, which finds no place kept and starts again from that challenge's fill.
    // A HEAD request carries no page. A list that stays where it was needs nothing kept.
    if (page.moved && request.method != "HEAD")
    {
        answer.delivered = [this, account, listName, place = page.place]
        {
            std::lock_guard lock(storeMutex_);
            store_.KeepListPlace(account, listName, place);
        };
    }
    return answer;
}

// Challenges: the list, the issue of new ones, reports, ratings and histories.
void ServerApp::AddChallengeScripts()
{
    AddScript<protocol::GetMyChallenges>([this](const HttpRequest& r, auto)
                                         { return ChallengeList(r); });

    AddSignedScript<protocol::AddChallenge>(
        [this](const HttpRequest& r, auto key, const Caller& caller)
        {
            ChallengeRow row;
            row.senderId = caller.account;
            row.sender = caller.name;
            row.recipient = r.Param(key.kRecipient);
            row.taunt = r.Param(key.kTaunt);
            row.map = r.Param(key.kMap);
            row.race = r.Param(key.kRace);
            row.parent = r.Param(key.kParent);
            row.packs = "vlt_base";
            if (row.recipient != "all" &&
                (!IsCleanName(row.recipient) || !store_.AccountOfName(row.recipient)))
            {
                return Refusal("No player of that name");
            }
            if (!IsCleanText(row.taunt, kMaxText) || !IsCleanText(row.map, kMaxName) ||
                row.map.empty() || !IsCleanText(row.race, kMaxName) ||
                (!row.parent.empty() && !IsOnlineId(row.parent)))
            {
                return Refusal("The challenge holds a text the list cannot carry");
            }
            return Issue(row, r);
        });

    AddSignedScript<protocol::ChallengeVictory>(
        [this](const HttpRequest& r, auto key, const Caller& caller)
        { return Report(r.Param(key.kChallenge), caller, true); });
    AddSignedScript<protocol::ChallengeAttempt>(
        [this](const HttpRequest& r, auto key, const Caller& caller)
        { return Report(r.Param(key.kChallenge), caller, false); });

    AddSignedScript<protocol::DeleteChallenge>(
        [this](const HttpRequest& r, auto key, const Caller& caller)
        {
            const auto challenge = store_.GetChallenge(ToId(r.Param(key.kChallenge)));
            if (!challenge)
            {
                return Refusal("No such challenge");
            }
            // An open challenge is addressed to everybody, which is nobody's to delete.
            const bool own =
                challenge->senderId == caller.account ||
                (!IsEverybody(challenge->recipient) && challenge->recipient == caller.name);
            if (!own)
            {
                return Refusal("Only its sender or recipient may delete a challenge");
            }
            if (!store_.SetChallengeFlag(challenge->id, "deleted", 1))
            {
                return Stored(false);
            }
            // Its copies being sent are never sent again: they go now, not at the next start.
            const std::string id = std::to_string(challenge->id);
            sending_.Forget("vlt:" + id);
            sending_.Forget("jpg:" + id);
            return Stored(true);
        });

    AddScript<protocol::CheckChallenge>(
        [this](const HttpRequest& r, auto key)
        {
            const auto challenge = store_.GetChallenge(ToId(r.Param(key.kChallenge)));
            return Response(challenge && challenge->filled && !challenge->deleted
                                ? protocol::kTrue
                                : protocol::kFalse);
        });

    AddScript<protocol::GetChallengeHistory>(
        [this](const HttpRequest& r, auto key)
        {
            // The newest lines: the history panel has no paging and shows them all.
            std::string out;
            for (const HistoryRow& h :
                 store_.History(ToId(r.Param(key.kChallenge)), false, kHistoryLines))
            {
                out += "##," + h.date + "," + h.name + "," + h.outcome + "\n";
            }
            return out;
        });

    AddSignedScript<protocol::RateChallenge>(
        [this](const HttpRequest& r, auto key, const Caller& caller)
        {
            const auto challenge = store_.GetChallenge(ToId(r.Param(key.kChallenge)));
            const std::int64_t dif = ToNumber(r.Param(key.kDifficulty));
            const std::int64_t enj = ToNumber(r.Param(key.kEnjoyment));
            if (!challenge || challenge->deleted || dif < 0 || dif > 5 || enj < 0 || enj > 5)
            {
                return Refusal("Ratings are 0 to 5 for a challenge that exists");
            }
            return Stored(store_.RateChallenge(challenge->id, caller.name, static_cast<int>(dif),
                                               static_cast<int>(enj)));
        });
}

// The campaign's challenges, opponents, outcomes and endings.
void ServerApp::AddCampaignScripts()
{
    AddSignedScript<protocol::GetNewCampaignChallengeId>(
        [this](const HttpRequest& r, auto key, const Caller& caller)
        {
            ChallengeRow row;
            row.senderId = caller.account;
            row.sender = caller.name;
            row.recipient = "all";
            row.map = "campaign";
            row.packs = "vlt_base";
            row.campaign = 1;
            return Issue(row, r);
        });

    // The uploaded fleet becomes an opponent only with its race and cost, which the opponent
    // list is chosen by; the client counts them by the game's rules. They are told once, with
    // the upload: a fleet is never relabelled once players may have been offered it. Until
    // then (and for a client that sends none) the row is never offered.
    AddSignedScript<protocol::AddCampaignChallenge>(
        [this](const HttpRequest& r, auto key, const Caller& caller)
        {
            const auto challenge = store_.GetChallenge(ToId(r.Param(key.kChallenge)));
            if (!challenge || challenge->senderId != caller.account || challenge->deleted ||
                !challenge->filled || challenge->campaign == 0)
            {
                return Refusal("No such challenge of yours");
            }
            if (!challenge->race.empty() || challenge->cost != 0 ||
                challenge->issuedAt < NowMs() - settings_.uploadWindowMs)
            {
                return Refusal("A campaign fleet is described only as it is uploaded");
            }
            const std::string race = r.Param(key.kRace);
            const std::int64_t cost = ToPlainCount(r.Param(key.kCost), kMaxCampaignCost);
            const std::string fighters = r.Param(key.kFighters);
            const std::string cruisers = r.Param(key.kCruisers);
            const auto isFlag = [](const std::string& text) { return text == "0" || text == "1"; };
            if (race.empty() || cost == 0 || !isFlag(fighters) || !isFlag(cruisers))
            {
                return Refusal("A campaign fleet names its race, cost and ship classes");
            }
            if (std::find(settings_.races.begin(), settings_.races.end(), race) ==
                settings_.races.end())
            {
                return Refusal("The game has no race of that name");
            }
            return Stored(store_.SetCampaignMakeup(challenge->id, race, static_cast<int>(cost),
                                                   fighters == "1" ? 1 : 0,
                                                   cruisers == "1" ? 1 : 0));
        });

    AddScript<protocol::GetCampaignOpponentList>(
        [this](const HttpRequest& r, auto key)
        {
            std::string out;
            const std::string name = r.Param(key.kUserName);
            for (const ChallengeRow& c : store_.CampaignOpponents(
                     name, static_cast<int>(ToNumber(r.Param(key.kMinCost))),
                     static_cast<int>(ToNumber(r.Param(key.kMaxCost))), kOpponentLines))
            {
                out += "##," + std::to_string(c.id) + ",\"" + c.packs + "\"," +
                       std::to_string(c.hasFighters) + "," + std::to_string(c.hasCruisers) + "," +
                       c.race + "\n";
            }
            return out;
        });

    AddSignedScript<protocol::AddCampaignChallengeOutcome>(
        [this](const HttpRequest& r, auto key, const Caller& caller)
        {
            const auto challenge = store_.GetChallenge(ToId(r.Param(key.kChallenge)));
            const std::string outcome = r.Param(key.kOutcome);
            // Only a campaign challenge that still stands has campaign outcomes.
            if (!challenge || challenge->deleted || challenge->campaign == 0 || outcome.empty() ||
                !IsCleanText(outcome, 32) || outcome.find(',') != std::string::npos)
            {
                return Refusal("Outcome refused");
            }
            if (store_.CountReportsToday(challenge->id, caller.account, true) >= kReportsPerDay)
            {
                return Refusal("Enough reports on that challenge for today");
            }
            return Stored(
                store_.AddHistory(challenge->id, caller.account, caller.name, outcome, true, {}));
        });

    AddSignedScript<protocol::AddCampaignEnding>(
        [this](const HttpRequest& r, auto key, const Caller& caller)
        {
            const std::string outcome = r.Param(key.kOutcome);
            const std::string diff = r.Param(key.kDifficulty);
            const std::string race = r.Param(key.kRace);
            const std::string version = r.Param(key.kVersion);
            for (const std::string* text : {&outcome, &diff, &race, &version})
            {
                if (!IsCleanText(*text, kMaxName))
                {
                    return Refusal("Ending refused");
                }
            }
            return Stored(store_.AddCampaignEnding(caller.name, outcome,
                                                   static_cast<int>(ToNumber(r.Param(key.kTurns))),
                                                   diff, race, version));
        });

    AddScript<protocol::GetCampaignChallengeHistory>(
        [this](const HttpRequest& r, auto key)
        {
            const auto challenge = store_.GetChallenge(ToId(r.Param(key.kChallenge)));
            if (!challenge)
            {
                return std::string();
            }
            std::string out = "#creator," + challenge->sender + "\n";
            for (const HistoryRow& h : store_.History(challenge->id, true, kHistoryLines))
            {
                out += "##," + h.outcome + "," + h.name + "\n";
            }
            return out;
        });
}

// Survival scores.
void ServerApp::AddScoreScripts()
{
    AddSignedScript<protocol::AddSurvivalScore>(
        [this](const HttpRequest& r, auto key, const Caller& caller)
        {
            std::string scoreText = r.Param(key.kScore);
            if (!scoreText.empty() && scoreText.back() == ',')
            {
                scoreText.pop_back();
            }
            const std::int64_t score = ToPlainCount(scoreText, 2147483647);
            const std::string map = r.Param(key.kMap);
            const std::string race = r.Param(key.kRace);
            if (score == 0 ||
                ToNumber(r.Param(key.kCheck)) != SurvivalCheckValue(score, settings_.survivalKey))
            {
                return Refusal("Score refused");
            }
            if (map.empty() || !IsCleanText(map, kMaxName) || !IsCleanText(race, kMaxName))
            {
                return Refusal("Score refused");
            }
            return Stored(store_.AddScore(map, caller.name, race, score));
        });

    AddScript<protocol::GetSurvivalScores>(
        [this](const HttpRequest& r, auto key)
        {
            std::string out;
            for (const ScoreRow& s : store_.Scores(r.Param(key.kMap), 100))
            {
                out += "##," + s.name + "," + std::to_string(s.score) + ",\"" + s.race + "\"\n";
            }
            return out;
        });
}

// The files the host offers: patches.
void ServerApp::AddFileScripts()
{
    AddScript<protocol::GetLatestPatch>(
        [this](const HttpRequest& r, auto key)
        {
            // The host puts "<version> <file name>" into patches/latest.txt beside the file and
            // its signature.
            std::ifstream in(fs::path(settings_.dataFolder) / "patches" / "latest.txt");
            std::int64_t version = 0;
            std::string file;
            if (!(in >> version >> file) || version <= ToNumber(r.Param(key.kVersion)) ||
                !IsCleanName(file) || file.find('/') != std::string::npos)
            {
                return Response(protocol::kFalse);
            }
            return protocol::MessageLine(std::string(protocol::kPatchFolder) + file) +
                   Response(protocol::kTrue);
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
            ok = store_.AddMessage(fields[1], kWelcomeBox, fields[2]) && ok;
        }
        else if (kind == "challenge" || kind == "public")
        {
            // A public line carries its date where a campaign line carries its flag.
            const bool isPublic = kind == "public";
            ChallengeRow row;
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
            // retaliations and messages can reach him while nobody can post as him or take
            // his challenges.
            if (!store_.AccountOfName(row.sender))
            {
                ok = store_.BindName(UnknownAccountId(), row.sender) && ok;
            }
            row.senderId = store_.AccountOfName(row.sender).value_or("-");
            last = store_.AddChallenge(row);
            ok = last > 0 && store_.StoreFile(last, "vlt", ReadFileBytes(vlt)) && ok;
            if (jpgName != "-")
            {
                ok = store_.StoreFile(last, "jpg", ReadFileBytes(fs::path(seedFolder) / jpgName)) &&
                     ok;
            }
        }
        else if (kind == "history" && last != 0)
        {
            // The seed's reporters are nobody's accounts.
            ok = store_.RecordReport(last, "-", fields[2], fields[3] == "Victory", fields[1]) && ok;
        }
        else if (kind == "rating" && last != 0)
        {
            ok = store_.RateChallenge(last, fields[1], static_cast<int>(ToNumber(fields[2])),
                                      static_cast<int>(ToNumber(fields[3]))) &&
                 ok;
        }
        else if (kind == "score")
        {
            ok = store_.AddScore(fields[1], fields[2], fields[3], ToNumber(fields[4])) && ok;
        }
        else
        {
            ok = false;
        }
    }
    return ok;
}
} // namespace vserver
