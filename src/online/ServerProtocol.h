#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/FontGlyphs.h"

// What the game and its server say to each other. Both ends compile against these names, so
// a script or a key spelt differently on one side cannot build rather than failing only
// where a test runs the server. The header stands alone (with the font's glyph table it takes
// from the engine): the server takes it without the game library.
//
// A request asks a script: GET "veltrane/server/<script>.php?&<key>=<value>&...", the values
// percent-encoded, in the order the game writes them. Two scripts take an upload instead
// (POST of a name field and the file's bytes), and the files of a challenge are fetched from
// beside the scripts. A script answers either with list lines ("##,...") or in the answer
// grammar: any number of "message,<text>" lines and one "response,<value>" line.
namespace protocol
{
// Below the server's root; the game asks for paths relative to it.
inline constexpr std::string_view kScriptFolder = "veltrane/server/";
inline constexpr std::string_view kPatchFolder = "veltrane/patches/";
// The page about a content pack, on the same server: "?content=<pack name>" follows.
inline constexpr std::string_view kContentPage = "veltrane/store/content";
// The page about the maker's other game, Kelvarra, that the main menu's banner opens.
inline constexpr std::string_view kSisterGamePage = "veltrane/store/kelvarra";
inline constexpr std::size_t kMaxPackName = 64;

// A pack name as challenges carry it: 1 to 64 of letters, digits, "_", "." and "-".
inline bool IsPackName(std::string_view name)
{
    if (name.empty() || name.size() > kMaxPackName)
    {
        return false;
    }
    for (char c : name)
    {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '-';
        if (!plain)
        {
            return false;
        }
    }
    return true;
}
inline constexpr std::string_view kScriptExtension = ".php";

// "veltrane/server/<script>.php"
inline std::string ScriptPath(std::string_view script)
{
    std::string path(kScriptFolder);
    path.append(script).append(kScriptExtension);
    return path;
}

// The start of a request to a script; each parameter then adds "&<key>=<value>".
inline std::string ScriptQuery(std::string_view script)
{
    return ScriptPath(script) + "?";
}

// One parameter of a request; the value as it goes on the wire (already encoded).
inline std::string Parameter(std::string_view key, std::string_view value)
{
    std::string field = "&";
    field.append(key).append("=").append(value);
    return field;
}

// The answer grammar.
inline constexpr std::string_view kResponseWord = "response";
inline constexpr std::string_view kMessageWord = "message";
inline constexpr std::string_view kTrue = "true";
inline constexpr std::string_view kFalse = "false";

// "response,<value>", the result of a script.
inline std::string ResponseLine(std::string_view value)
{
    std::string line(kResponseWord);
    line.append(",").append(value).append("\n");
    return line;
}

// "message,<text>", a text for the player (or, from getlatestpatch, the patch's path).
inline std::string MessageLine(std::string_view text)
{
    std::string line(kMessageWord);
    line.append(",").append(text).append("\n");
    return line;
}

// A player's name, as the game lets it be typed and the server lets it be taken.
inline constexpr std::size_t kMaxUserNameLength = 128;

// The game draws text a byte at a time, each byte with the glyph FontGlyphs.h gives it. Above
// 0x7F its fonts hold only the euro sign (0x80), the three low quotes and hook of 0x82 to 0x84,
// the right single quote (0x92, drawn as "'") and the pound sign (0xA3); any other such byte (a
// lone 0xA0 or 0xAD, every byte of a UTF-8 no-break space, soft hyphen or accented letter)
// leaves no mark on the screen.
inline bool IsUndrawnNameByte(unsigned char byte)
{
    return fontglyphs::IsBlankGlyph(fontglyphs::DrawnGlyph(byte));
}

// What a glyph is called in a name's look: the byte that is drawn with it as itself, so that
// "}" reads as the pound sign it shows and "~" as the percent sign.
inline char NameOfGlyph(int glyph)
{
    switch (glyph)
    {
    case 92:
        return '\xA3';
    case 93:
        return '%';
    case 94:
        return '\x80';
    default:
        return static_cast<char>(glyph + 33);
    }
}

// How a glyph counts in a name's look: by the byte that shows it, letters in lower case.
inline char LookOfGlyph(int glyph)
{
    const char drawn = NameOfGlyph(glyph);
    return drawn >= 'A' && drawn <= 'Z' ? static_cast<char>(drawn - 'A' + 'a') : drawn;
}

// A name as it looks in the game, for telling look-alikes apart: each byte taken for the glyph
// drawn for it, glyphs the fonts draw alike taken for one ("I" for "l"), the bytes drawn as
// nothing left out, then the blanks around it, and letters in lower case. Since letter case
// counts for nothing, a fold reaches both cases: "i", "I", "l" and "L" all read as "l". Empty
// for a name that shows nothing.
inline std::string LookOfName(std::string_view name)
{
    std::string look;
    for (char c : name)
    {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == ' ')
        {
            look += ' ';
            continue;
        }
        if (IsUndrawnNameByte(byte))
        {
            continue;
        }
        char seen = LookOfGlyph(fontglyphs::DrawnGlyph(byte));
        for (const fontglyphs::GlyphsDrawnAlike& alike : fontglyphs::kGlyphsDrawnAlike)
        {
            if (seen == LookOfGlyph(alike.glyph))
            {
                seen = LookOfGlyph(alike.readAs);
            }
        }
        look += seen;
    }
    const std::size_t first = look.find_first_not_of(' ');
    if (first == std::string::npos)
    {
        return {};
    }
    return look.substr(first, look.find_last_not_of(' ') - first + 1);
}

// Each script below names its keys; kUserName and kAccount are who is asking (the name and
// the account id behind it), under whatever keys that script has always used.

// Accounts.
struct SetUserName
{
    static constexpr std::string_view kScript = "setusername";
    static constexpr std::string_view kAccount = "id", kUserName = "username";
};

// Messages.
struct SendMessage
{
    static constexpr std::string_view kScript = "sendmessage";
    static constexpr std::string_view kUserName = "user", kAccount = "id", kRecipient = "msgto",
                                      kText = "msg";
};

struct BlockMessage
{
    static constexpr std::string_view kScript = "blockmessage";
    static constexpr std::string_view kUserName = "user", kAccount = "id", kBlocked = "blockuser";
};

struct DeleteMessage
{
    static constexpr std::string_view kScript = "deletemessage";
    static constexpr std::string_view kUserName = "user", kAccount = "id", kMessage = "msgid";
};

// Lists the messages above the given id, a page at a time.
struct GetMyMessages
{
    static constexpr std::string_view kScript = "getmymessages";
    static constexpr std::string_view kUserName = "username", kAccount = "id",
                                      kLastMessage = "lastmessageid";
};

// Challenges.
// Lists the challenges above the given id; an empty name asks for the open ones only.
struct GetMyChallenges
{
    static constexpr std::string_view kScript = "getmychal136";
    static constexpr std::string_view kUserName = "username", kAccount = "id",
                                      kTopChallenge = "topchalid";
};

// Issues a challenge id (the response) for the upload that follows.
struct AddChallenge
{
    static constexpr std::string_view kScript = "addchal136";
    static constexpr std::string_view kAccount = "sen", kUserName = "use", kRecipient = "rec",
                                      kTaunt = "tau", kMap = "map", kRace = "race",
                                      kParent = "parent";
};

// The keys of the calls on one challenge by a player.
struct ChallengeCall
{
    static constexpr std::string_view kAccount = "userid", kUserName = "username",
                                      kChallenge = "vltid";
};

struct ChallengeVictory : ChallengeCall
{
    static constexpr std::string_view kScript = "challenge_victory";
};

struct ChallengeAttempt : ChallengeCall
{
    static constexpr std::string_view kScript = "challenge_attempt";
};

struct DeleteChallenge : ChallengeCall
{
    static constexpr std::string_view kScript = "delete_challenge";
};

// Whether a challenge can still be played.
struct CheckChallenge : ChallengeCall
{
    static constexpr std::string_view kScript = "check_challenge";
};

struct RateChallenge
{
    static constexpr std::string_view kScript = "ratechallenge";
    static constexpr std::string_view kAccount = "rater", kUserName = "username",
                                      kChallenge = "vltid", kDifficulty = "dif", kEnjoyment = "enj";
};

struct GetChallengeHistory
{
    static constexpr std::string_view kScript = "getchallengehistory";
    static constexpr std::string_view kChallenge = "vltid";
};

// The uploads: the body is a zero-filled name field (the issued challenge id), then the
// file's bytes.
inline constexpr std::string_view kPostChallenge = "postchallenge";
inline constexpr std::string_view kPostThumbnail = "postthumbnail";
inline constexpr std::size_t kUploadNameFieldSize = 32;
// The HTTP status of an upload larger than the server takes.
inline constexpr int kUploadTooLargeStatus = 413;

// The files of a challenge, beside the scripts: "<folder><id><extension>".
inline constexpr std::string_view kChallengeFileFolder = "challenges/";
inline constexpr std::string_view kChallengeFileExtension = ".vlt";
inline constexpr std::string_view kThumbnailFolder = "thumbnails/";
inline constexpr std::string_view kThumbnailExtension = ".jpg";

// "veltrane/server/<folder><id><extension>"
inline std::string ServerFilePath(std::string_view folder, std::string_view id,
                                  std::string_view extension)
{
    std::string path(kScriptFolder);
    path.append(folder).append(id).append(extension);
    return path;
}

// Campaign.
// Issues a campaign challenge id (the response) for the upload that follows.
struct GetNewCampaignChallengeId
{
    static constexpr std::string_view kScript = "vlt_campaign_getnewchallengeid";
    static constexpr std::string_view kUserName = "user", kAccount = "id";
};

// The fleet's race, cost and ship classes travel with it: the opponent list is chosen by them.
struct AddCampaignChallenge
{
    static constexpr std::string_view kScript = "vlt_campaign_addcampaignchallenge";
    static constexpr std::string_view kUserName = "username", kAccount = "id", kChallenge = "vlt",
                                      kRace = "race", kCost = "cost", kFighters = "fighters",
                                      kCruisers = "cruisers";
};

struct GetCampaignOpponentList
{
    static constexpr std::string_view kScript = "vlt_campaign_getopponentlist";
    static constexpr std::string_view kUserName = "username", kAccount = "id",
                                      kPlayerRace = "playerrace", kMinCost = "mincost",
                                      kMaxCost = "maxcost";
};

struct AddCampaignChallengeOutcome
{
    static constexpr std::string_view kScript = "vlt_campaign_addchallengeoutcome";
    static constexpr std::string_view kUserName = "user", kAccount = "id", kChallenge = "vltid",
                                      kOutcome = "outcome";
};

struct AddCampaignEnding
{
    static constexpr std::string_view kScript = "vlt_campaign_addcampaignending";
    static constexpr std::string_view kUserName = "user", kAccount = "id", kOutcome = "outcome",
                                      kTurns = "turns", kDifficulty = "diff", kRace = "race",
                                      kVersion = "version";
};

struct GetCampaignChallengeHistory
{
    static constexpr std::string_view kScript = "getcampaignchallengehistory";
    static constexpr std::string_view kChallenge = "vltid";
};

// Scores.
// The score travels with a trailing comma ("s=12000,") and its check value.
struct AddSurvivalScore
{
    static constexpr std::string_view kScript = "add_survival_score";
    static constexpr std::string_view kAccount = "userid", kUserName = "username", kMap = "m",
                                      kRace = "r", kScore = "s", kCheck = "c";
};

struct GetSurvivalScores
{
    static constexpr std::string_view kScript = "getsurvivalscores";
    static constexpr std::string_view kUserName = "username", kAccount = "id", kMap = "map";
};

// Files.
// Answers true with the patch's path ("veltrane/patches/<file>") as its message when a
// version newer than the given one is out.
struct GetLatestPatch
{
    static constexpr std::string_view kScript = "getlatestpatch";
    static constexpr std::string_view kAccount = "id", kUserName = "username", kVersion = "version";
};

// Every key an account id travels under, so a log can leave them out.
inline constexpr std::string_view kAccountKeys[] = {SetUserName::kAccount, ChallengeCall::kAccount,
                                                    AddChallenge::kAccount,
                                                    RateChallenge::kAccount};
} // namespace protocol
