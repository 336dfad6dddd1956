// The server's rules on the texts a player sends, tried on the real veltrane-server with the
// game's own client: a text the lists cannot carry back (a quote, a line break, a control
// character, too long) is refused when it is sent, and every text the server takes reads
// back unchanged in the list another player's game makes of it.
#include "OnlineTestSupport.h"
#include "RawConnection.h"

#include "engine/FontGlyphs.h"
#include "engine/LibFont.h"
#include "online/SIM_ChallengeDatabase.h"
#include "online/ServerProtocol.h"
#include "online/SurvivalCheck.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

using testsupport::RawConnection;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace
{
// Every byte but letters and digits as %XX, as a hostile client may send it.
std::string PercentEncoded(const std::string& text)
{
    std::string out;
    for (unsigned char c : text)
    {
        if (std::isalnum(c) != 0)
        {
            out += static_cast<char>(c);
        }
        else
        {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

class ServerTextRulesTest : public RealServerFixture
{
protected:
    void SetUp() override
    {
        RealServerFixture::SetUp();
        ann_ = &AddPlayer("ann");
        bea_ = &AddPlayer("bea");
        ASSERT_TRUE(ann_->SignUp("Ann Lee"));
        ASSERT_TRUE(bea_->SignUp("Bea Moss"));
    }
    using Fields = std::vector<std::pair<std::string_view, std::string>>;
    // A request to the script with every field percent-encoded, as a hostile client may send
    // it; the whole answer.
    std::string Ask(std::string_view script, const Fields& fields)
    {
        std::string target = "/" + protocol::ScriptQuery(script);
        for (const auto& [key, value] : fields)
        {
            target += "&" + std::string(key) + "=" + PercentEncoded(value);
        }
        return RawConnection::Get(process_->port(), target);
    }
    // The value of the answer's "response,<value>" line, or nothing without one.
    static std::optional<std::string> ResponseOf(const std::string& answer)
    {
        const std::string prefix = std::string(protocol::kResponseWord) + ",";
        const std::size_t at = answer.find(prefix);
        if (at == std::string::npos)
        {
            return std::nullopt;
        }
        const std::string value = answer.substr(at + prefix.size());
        return value.substr(0, value.find('\n'));
    }
    static bool Taken(const std::string& answer) { return ResponseOf(answer) == "true"; }
    // Asks for a new challenge as the player, with every field given; the issued id, or
    // nothing when the server refused it.
    std::optional<std::string> IssueChallenge(OnlinePlayer& player, const std::string& recipient,
                                              const std::string& taunt, const std::string& map,
                                              const std::string& race, const std::string& parent)
    {
        using S = protocol::AddChallenge;
        const std::optional<std::string> value =
            ResponseOf(Ask(S::kScript, {{S::kAccount, player.server->GetAccountId()},
                                        {S::kUserName, player.server->ReadUserName()},
                                        {S::kRecipient, recipient},
                                        {S::kTaunt, taunt},
                                        {S::kMap, map},
                                        {S::kRace, race},
                                        {S::kParent, parent}}));
        EXPECT_TRUE(value.has_value()) << "no answer";
        if (!value || !SIM_Server::IsValidId(*value))
        {
            return std::nullopt;
        }
        return value;
    }
    // The challenge's file, uploaded as the game does once the id is issued.
    void Upload(OnlinePlayer& player, const std::string& id)
    {
        WriteFile(player.root + "/web/challenge.vlt", "a fleet");
        EXPECT_TRUE(player.server->PostChallenge(player.root + "/web/challenge.vlt", id));
    }
    // The challenges of the other player's list as the game reads it after a refresh.
    std::vector<SIM_ChallengeRecord> ListOf(OnlinePlayer& player)
    {
        SIM_ChallengeDatabase database(*player.server, player.root);
        database.LoadLocalList();
        EXPECT_TRUE(database.Refresh());
        return database.Records();
    }
    static std::optional<SIM_ChallengeRecord> Find(const std::vector<SIM_ChallengeRecord>& list,
                                                   const std::string& id)
    {
        const auto found = std::find_if(list.begin(), list.end(),
                                        [&](const SIM_ChallengeRecord& r) { return r.id == id; });
        return found == list.end() ? std::nullopt : std::optional(*found);
    }
    // The lines of the raw list answer that are not whole list lines for the game.
    static int UnreadableLines(const std::string& list)
    {
        int unreadable = 0;
        std::size_t start = 0;
        while (start < list.size())
        {
            const std::size_t end = std::min(list.find('\n', start), list.size());
            const std::string line = list.substr(start, end - start);
            unreadable += !line.empty() && !SIM_ChallengeRecord::Parse(line) ? 1 : 0;
            start = end + 1;
        }
        return unreadable;
    }

    OnlinePlayer* ann_ = nullptr;
    OnlinePlayer* bea_ = nullptr;
};

struct ChallengeTextCase
{
    const char* name;
    std::string recipient, taunt, map, race, parent;
    bool issued;
};

// A challenge open to everybody with plain fields; a case changes one of them.
ChallengeTextCase OpenChallenge(const char* name, bool issued)
{
    return {name, "all", "Come and get it", "skirmish_convoy", "Terran", "", issued};
}
constexpr auto kTauntField = &ChallengeTextCase::taunt;
constexpr auto kMapField = &ChallengeTextCase::map;
constexpr auto kRaceField = &ChallengeTextCase::race;
constexpr auto kRecipientField = &ChallengeTextCase::recipient;
constexpr auto kParentField = &ChallengeTextCase::parent;

// The plain challenge with one field changed.
ChallengeTextCase ChallengeWith(const char* name, std::string ChallengeTextCase::*field,
                                std::string value, bool issued)
{
    ChallengeTextCase c = OpenChallenge(name, issued);
    c.*field = std::move(value);
    return c;
}

class ChallengeTextTest : public ServerTextRulesTest,
                          public ::testing::WithParamInterface<ChallengeTextCase>
{
};

// A challenge the list could not carry back is refused when it is asked for; one the server
// issues reaches the other player's list with every field as it was sent, and the list holds
// no line the game cannot read.
TEST_P(ChallengeTextTest, IsRefusedOrReadsBackAsSent)
{
    const ChallengeTextCase& c = GetParam();
    const std::optional<std::string> id =
        IssueChallenge(*ann_, c.recipient, c.taunt, c.map, c.race, c.parent);
    EXPECT_EQ(id.has_value(), c.issued);
    if (id)
    {
        Upload(*ann_, *id);
    }
    const std::vector<SIM_ChallengeRecord> list = ListOf(*bea_);
    const std::string listPath = bea_->root + "/web/challenges/challengelist.txt";
    ASSERT_TRUE(bea_->server->GetMyChallenges(0, listPath));
    EXPECT_EQ(UnreadableLines(ReadFile(listPath)), 0) << ReadFile(listPath);
    if (!id)
    {
        EXPECT_EQ(std::count_if(list.begin(), list.end(),
                                [](const SIM_ChallengeRecord& r) { return r.sender == "Ann Lee"; }),
                  0);
        return;
    }
    const std::optional<SIM_ChallengeRecord> record = Find(list, *id);
    ASSERT_TRUE(record.has_value()) << ReadFile(listPath);
    EXPECT_EQ(record->sender, "Ann Lee");
    EXPECT_EQ(record->recipient, c.recipient);
    EXPECT_EQ(record->taunt, c.taunt);
    EXPECT_EQ(record->map, c.map);
    EXPECT_EQ(record->race, c.race);
    EXPECT_EQ(record->parentId, c.parent);
}

const std::string kTaunt500(500, 'x');
const std::string kText128(128, 'm');

INSTANTIATE_TEST_SUITE_P(
    Fields, ChallengeTextTest,
    ::testing::Values(OpenChallenge("Plain", true),
                      ChallengeWith("TauntWithCommaAndSigns", kTauntField, "Come, & 100%", true),
                      ChallengeWith("TauntEmpty", kTauntField, "", true),
                      ChallengeWith("TauntOf500", kTauntField, kTaunt500, true),
                      ChallengeWith("TauntOf501", kTauntField, kTaunt500 + "x", false),
                      ChallengeWith("TauntWithAQuote", kTauntField, "say \"hi\"", false),
                      ChallengeWith("TauntWithALineBreak", kTauntField, "two\nlines", false),
                      ChallengeWith("TauntWithACarriageReturn", kTauntField, "two\rlines", false),
                      ChallengeWith("TauntWithATab", kTauntField, "a\tb", false),
                      ChallengeWith("TauntWithADelete", kTauntField, "a\x7f", false),
                      ChallengeWith("MapEmpty", kMapField, "", false),
                      ChallengeWith("MapOf128", kMapField, kText128, true),
                      ChallengeWith("MapOf129", kMapField, kText128 + "m", false),
                      ChallengeWith("MapWithAQuote", kMapField, "map\"x", false),
                      ChallengeWith("MapWithALineBreak", kMapField, "map\nx", false),
                      ChallengeWith("RaceEmpty", kRaceField, "", true),
                      ChallengeWith("RaceWithAQuote", kRaceField, "Ter\"ran", false),
                      ChallengeWith("RaceOf129", kRaceField, kText128 + "r", false),
                      ChallengeWith("RecipientNamed", kRecipientField, "Bea Moss", true),
                      ChallengeWith("RecipientUnknown", kRecipientField, "Nobody", false),
                      ChallengeWith("RecipientWithAComma", kRecipientField, "Bea Moss,all", false),
                      ChallengeWith("ParentAnId", kParentField, "7", true),
                      ChallengeWith("ParentNotAnId", kParentField, "12a", false),
                      ChallengeWith("ParentTooLong", kParentField, "1234567890123", false)),
    [](const auto& info) { return std::string(info.param.name); });

struct NameTextCase
{
    const char* name;
    std::string userName;
    bool taken;
};

class NameTextTest : public ServerTextRulesTest, public ::testing::WithParamInterface<NameTextCase>
{
};

// Names stand unquoted in the lists: one that could break a list line is refused, and a
// name the server takes signs a challenge that reads back under that name.
TEST_P(NameTextTest, IsRefusedOrSignsAChallengeThatReadsBack)
{
    const NameTextCase& c = GetParam();
    OnlinePlayer& cal = AddPlayer("cal");
    // Sent as it is: the game's client refuses blank names before it asks.
    using S = protocol::SetUserName;
    EXPECT_EQ(Taken(Ask(S::kScript,
                        {{S::kAccount, cal.server->GetAccountId()}, {S::kUserName, c.userName}})),
              c.taken);
    cal.server->WriteUserName(c.userName);
    if (!c.taken)
    {
        return;
    }
    const std::optional<std::string> id =
        IssueChallenge(cal, "all", "Come and get it", "skirmish_convoy", "Terran", "");
    ASSERT_TRUE(id.has_value());
    Upload(cal, *id);
    const std::optional<SIM_ChallengeRecord> record = Find(ListOf(*bea_), *id);
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->sender, c.userName);
}

INSTANTIATE_TEST_SUITE_P(
    Names, NameTextTest,
    ::testing::Values(
        NameTextCase{"Plain", "Cal Orr", true},
        NameTextCase{"OfTheLongest", std::string(128, 'c'), true},
        NameTextCase{"WithAComma", "Cal,Orr", false}, NameTextCase{"WithAStar", "Cal*", false},
        NameTextCase{"WithAQuote", "Cal \"Orr\"", false},
        NameTextCase{"WithALineBreak", "Cal\nOrr", false},
        NameTextCase{"WithATab", "Cal\tOrr", false}, NameTextCase{"WithADelete", "Cal\x7f", false},
        NameTextCase{"Everybody", "aLl", false}, NameTextCase{"Empty", "", false},
        NameTextCase{"AllBlank", "   ", false}, NameTextCase{"TakenByAnother", "Bea Moss", false}),
    [](const auto& info) { return std::string(info.param.name); });
struct OutcomeTextCase
{
    const char* name;
    std::string outcome;
    bool taken;
};

class OutcomeTextTest : public ServerTextRulesTest,
                        public ::testing::WithParamInterface<OutcomeTextCase>
{
};

// A campaign's outcome on another player's challenge stands unquoted between commas in the
// challenge's history: one that would add a field or a line is refused, and one taken reads
// back as its own line with the player's name.
TEST_P(OutcomeTextTest, IsRefusedOrReadsBackInTheHistory)
{
    const OutcomeTextCase& c = GetParam();
    ASSERT_TRUE(ann_->server->GetNewCampaignChallengeId());
    const std::string id = ann_->server->GetLastChallengeId();
    Upload(*ann_, id);
    ASSERT_TRUE(ann_->server->AddCampaignChallenge(id, "federation", 4000, false, true));
    using S = protocol::AddCampaignChallengeOutcome;
    EXPECT_EQ(Taken(Ask(S::kScript, {{S::kUserName, "Bea Moss"},
                                     {S::kAccount, bea_->server->GetAccountId()},
                                     {S::kChallenge, id},
                                     {S::kOutcome, c.outcome}})),
              c.taken);
    ASSERT_TRUE(ann_->server->GetCampaignChallengeHistory(id));
    const std::string history = ReadFile(ann_->server->GetCampaignOutcomesPath());
    EXPECT_EQ(history, "#creator,Ann Lee\n" + (c.taken ? "##," + c.outcome + ",Bea Moss\n" : ""));
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, OutcomeTextTest,
    ::testing::Values(OutcomeTextCase{"Victory", "Victory", true},
                      OutcomeTextCase{"Retreat", "retreat", true},
                      OutcomeTextCase{"OfThirtyTwo", std::string(32, 'o'), true},
                      OutcomeTextCase{"OfThirtyThree", std::string(33, 'o'), false},
                      OutcomeTextCase{"Empty", "", false},
                      OutcomeTextCase{"WithAComma", "Victory,Eve", false},
                      OutcomeTextCase{"WithALineBreak", "Victory\n##,Defeat", false},
                      OutcomeTextCase{"WithAQuote", "\"Victory\"", false}),
    [](const auto& info) { return std::string(info.param.name); });

struct ScoreTextCase
{
    const char* name;
    std::string score;  // as sent
    std::int64_t value; // the number it means, which the check value signs
    bool taken;
};

class ScoreTextTest : public ServerTextRulesTest,
                      public ::testing::WithParamInterface<ScoreTextCase>
{
};

// A survival score is taken only in its plain form, with the game's trailing comma or
// without, from 1 to the largest 32-bit number, with the check value of that number.
TEST_P(ScoreTextTest, IsTakenOnlyInItsPlainForm)
{
    const ScoreTextCase& c = GetParam();
    using S = protocol::AddSurvivalScore;
    const std::int32_t check = SurvivalCheckValue(c.value, kDefaultSurvivalCheckKey);
    EXPECT_EQ(Taken(Ask(S::kScript, {{S::kAccount, ann_->server->GetAccountId()},
                                     {S::kUserName, "Ann Lee"},
                                     {S::kMap, "Last Stand"},
                                     {S::kRace, "Terran"},
                                     {S::kScore, c.score},
                                     {S::kCheck, std::to_string(check)}})),
              c.taken);
    ASSERT_TRUE(bea_->server->GetSurvivalScores("Last Stand"));
    EXPECT_EQ(ReadFile(bea_->server->GetHighScoresPath()),
              c.taken ? "##,Ann Lee," + std::to_string(c.value) + ",\"Terran\"\n" : "");
}

INSTANTIATE_TEST_SUITE_P(
    Scores, ScoreTextTest,
    ::testing::Values(ScoreTextCase{"Plain", "12000", 12000, true},
                      ScoreTextCase{"WithTheGamesComma", "12000,", 12000, true},
                      ScoreTextCase{"TheLargest", "2147483647", 2147483647, true},
                      ScoreTextCase{"BeyondTheLargest", "2147483648", 2147483648LL, false},
                      ScoreTextCase{"LeadingZero", "012000", 12000, false},
                      ScoreTextCase{"Zero", "0", 0, false},
                      ScoreTextCase{"BelowZero", "-5", -5, false},
                      ScoreTextCase{"TwoCommas", "12000,,", 12000, false},
                      ScoreTextCase{"NotANumber", "12k", 12, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct MessageTextCase
{
    const char* name;
    std::string text;
    bool taken;
};

class MessageTextTest : public ServerTextRulesTest,
                        public ::testing::WithParamInterface<MessageTextCase>
{
};

// A message that says nothing or runs over 500 characters is refused when it is sent; one
// the server takes reaches the recipient's inbox as it was sent.
TEST_P(MessageTextTest, IsRefusedOrReachesTheInboxAsSent)
{
    const MessageTextCase& c = GetParam();
    using S = protocol::SendMessage;
    EXPECT_EQ(Taken(Ask(S::kScript, {{S::kAccount, ann_->server->GetAccountId()},
                                     {S::kUserName, "Ann Lee"},
                                     {S::kRecipient, "Bea Moss"},
                                     {S::kText, c.text}})),
              c.taken);
    ASSERT_TRUE(bea_->server->GetMyMessages(0));
    const std::string inbox = ReadFile(bea_->server->GetMessagesPath());
    // What Ann's lines of the inbox hold after her name.
    std::vector<std::string> fromAnn;
    const std::string mark = ",msg,Ann Lee,";
    for (std::size_t at = inbox.find(mark); at != std::string::npos; at = inbox.find(mark, at + 1))
    {
        const std::size_t start = at + mark.size();
        fromAnn.push_back(inbox.substr(start, inbox.find('\n', start) - start));
    }
    const std::vector<std::string> expected =
        c.taken ? std::vector<std::string>{"\"" + c.text + "\""} : std::vector<std::string>{};
    EXPECT_EQ(fromAnn, expected) << inbox;
}

INSTANTIATE_TEST_SUITE_P(Messages, MessageTextTest,
                         ::testing::Values(MessageTextCase{"Plain", "See you out there", true},
                                           MessageTextCase{"Empty", "", false},
                                           MessageTextCase{"Of500", kTaunt500, true},
                                           MessageTextCase{"Of501", kTaunt500 + "x", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct EndingTextCase
{
    const char* name;
    std::string outcome, difficulty, race, version;
    bool taken;
};

// A finished campaign as the game reports it; a case changes one of its texts.
EndingTextCase PlainEnding(const char* name, bool taken)
{
    return {name, "Victory", "Hard", "Terran", "1.36", taken};
}

EndingTextCase EndingWith(const char* name, std::string EndingTextCase::*field, std::string value,
                          bool taken)
{
    EndingTextCase c = PlainEnding(name, taken);
    c.*field = std::move(value);
    return c;
}

class EndingTextTest : public ServerTextRulesTest,
                       public ::testing::WithParamInterface<EndingTextCase>
{
protected:
    // The endings the stopped server kept: name, outcome, turns, difficulty, race, version.
    std::vector<std::vector<std::string>> KeptEndings()
    {
        std::vector<std::vector<std::string>> rows;
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(DatabasePath().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* s = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db,
                                     "SELECT name, outcome, turns, difficulty, race, version "
                                     "FROM endings",
                                     -1, &s, nullptr),
                  SQLITE_OK);
        while (sqlite3_step(s) == SQLITE_ROW)
        {
            std::vector<std::string> row;
            for (int column = 0; column < 6; ++column)
            {
                const unsigned char* text = sqlite3_column_text(s, column);
                row.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "");
            }
            rows.push_back(std::move(row));
        }
        sqlite3_finalize(s);
        sqlite3_close(db);
        return rows;
    }
};

// The server keeps a finished campaign's outcome, difficulty, race and version only when
// none holds a quote, a line break or another control character and none runs over 128
// characters; an ending it takes is kept as it was sent.
TEST_P(EndingTextTest, IsRefusedOrKeptAsSent)
{
    const EndingTextCase& c = GetParam();
    using S = protocol::AddCampaignEnding;
    EXPECT_EQ(Taken(Ask(S::kScript, {{S::kAccount, ann_->server->GetAccountId()},
                                     {S::kUserName, "Ann Lee"},
                                     {S::kOutcome, c.outcome},
                                     {S::kTurns, "12"},
                                     {S::kDifficulty, c.difficulty},
                                     {S::kRace, c.race},
                                     {S::kVersion, c.version}})),
              c.taken);
    EXPECT_EQ(process_->Stop(), 0);
    using Rows = std::vector<std::vector<std::string>>;
    const Rows expected =
        c.taken ? Rows{{"Ann Lee", c.outcome, "12", c.difficulty, c.race, c.version}} : Rows{};
    EXPECT_EQ(KeptEndings(), expected);
}

constexpr auto kOutcomeField = &EndingTextCase::outcome;
constexpr auto kDifficultyField = &EndingTextCase::difficulty;
constexpr auto kEndingRaceField = &EndingTextCase::race;
constexpr auto kVersionField = &EndingTextCase::version;

INSTANTIATE_TEST_SUITE_P(
    Endings, EndingTextTest,
    ::testing::Values(PlainEnding("Plain", true),
                      EndingWith("OutcomeWithAQuote", kOutcomeField, "\"Victory\"", false),
                      EndingWith("OutcomeWithALineBreak", kOutcomeField, "Victory\nDefeat", false),
                      EndingWith("DifficultyWithATab", kDifficultyField, "Hard\tEasy", false),
                      EndingWith("DifficultyWithAQuote", kDifficultyField, "Ha\"rd", false),
                      EndingWith("RaceWithACarriageReturn", kEndingRaceField, "Ter\rran", false),
                      EndingWith("RaceWithADelete", kEndingRaceField, "Terran\x7f", false),
                      EndingWith("VersionWithALineBreak", kVersionField, "1.36\n", false),
                      EndingWith("VersionWithAnEscape", kVersionField, "1.36\x1b", false),
                      EndingWith("RaceOf128", kEndingRaceField, kText128, true),
                      EndingWith("RaceOf129", kEndingRaceField, kText128 + "r", false)),
    [](const auto& info) { return std::string(info.param.name); });

// A number of more digits than any count the server keeps is read as none: the lists are
// answered from their start, and the server answers the next request.
TEST_F(ServerTextRulesTest, AnOverlongNumberIsReadAsNone)
{
    const std::string overlong(25, '9');
    const std::string whole = RawConnection::Get(
        process_->port(), "/" + protocol::ScriptQuery(protocol::GetMyChallenges::kScript));
    ASSERT_NE(whole.find("##,"), std::string::npos) << "the seeded challenges";
    using L = protocol::GetMyChallenges;
    EXPECT_EQ(Ask(L::kScript, {{L::kTopChallenge, overlong}}), whole);
    using O = protocol::GetCampaignOpponentList;
    const std::string opponents =
        Ask(O::kScript, {{O::kPlayerRace, "Terran"}, {O::kMinCost, "0"}, {O::kMaxCost, "0"}});
    EXPECT_EQ(Ask(O::kScript,
                  {{O::kPlayerRace, "Terran"}, {O::kMinCost, overlong}, {O::kMaxCost, overlong}}),
              opponents);
    EXPECT_TRUE(ann_->server->GetMyChallenges(0, ann_->root + "/web/challenges/list.txt"));
}

// The server tells look-alike names by the glyphs the game draws: a byte is left out exactly
// when the glyph drawn for it is empty in the game's fonts, and bytes drawn with one glyph read
// alike. Bytes up to the blank are no name's (the server refuses control characters).
class NameBytesTest : public testsupport::UserRootFixture
{
};

TEST_F(NameBytesTest, TheBytesLeftOutOfANamesLookAreThoseNoFontDraws)
{
    for (const auto& [texture, cell, size] :
         {std::tuple{"zekton16.dds", 24, 16}, std::tuple{"cwfont20.dds", 32, 20}})
    {
        SCOPED_TRACE(texture);
        LibFont font;
        font.LoadWidths(cell, std::string("data/fonts/") + texture + ".dat", texture, size);
        int drawn = 0;
        for (int byte = 0x21; byte <= 0xFF; ++byte)
        {
            const auto c = static_cast<unsigned char>(byte);
            const int glyph = fontglyphs::DrawnGlyph(c);
            const bool shows = glyph < fontglyphs::kGridGlyphs && font.Width(glyph) > 0;
            EXPECT_EQ(protocol::IsUndrawnNameByte(c), !shows) << std::hex << byte;
            drawn += shows ? 1 : 0;
        }
        // The printable ASCII, 0x7F and 0x80, 0x82 to 0x84, 0x92, 0xA3.
        EXPECT_EQ(drawn, 94 + 7);
    }
    EXPECT_EQ(protocol::LookOfName(" \xC2\xA0"
                                   "Car\xADol\xE2\x81\xA0 "),
              "carol");
    EXPECT_EQ(protocol::LookOfName("Carol\xE2\x80\x8B"), "carol\x80");
    EXPECT_EQ(protocol::LookOfName("Car ol\xA3"), "car ol\xA3");
    EXPECT_EQ(protocol::LookOfName("\xC2\xA0 \xAD"), "");
    EXPECT_EQ(protocol::LookOfName("Carol}"), protocol::LookOfName("carol\xA3"));
    EXPECT_EQ(protocol::LookOfName("Carol~"), "carol%");
    EXPECT_EQ(protocol::LookOfName("O\x92Neil"), "o'nell");
}

// Every letter reads alike in either case; the capital I is drawn as the small l, so the two
// cases of both read as one.
struct LetterLook
{
    char capital;
    char small;
    const char* look;
};

TEST(NameLookTest, EachLetterReadsTheSameInEitherCase)
{
    const LetterLook letters[] = {
        {'A', 'a', "a"}, {'B', 'b', "b"}, {'C', 'c', "c"}, {'D', 'd', "d"}, {'E', 'e', "e"},
        {'F', 'f', "f"}, {'G', 'g', "g"}, {'H', 'h', "h"}, {'I', 'i', "l"}, {'J', 'j', "j"},
        {'K', 'k', "k"}, {'L', 'l', "l"}, {'M', 'm', "m"}, {'N', 'n', "n"}, {'O', 'o', "o"},
        {'P', 'p', "p"}, {'Q', 'q', "q"}, {'R', 'r', "r"}, {'S', 's', "s"}, {'T', 't', "t"},
        {'U', 'u', "u"}, {'V', 'v', "v"}, {'W', 'w', "w"}, {'X', 'x', "x"}, {'Y', 'y', "y"},
        {'Z', 'z', "z"},
    };
    std::set<std::string> looks;
    for (const LetterLook& letter : letters)
    {
        SCOPED_TRACE(letter.capital);
        EXPECT_EQ(protocol::LookOfName(std::string(1, letter.capital)), letter.look);
        EXPECT_EQ(protocol::LookOfName(std::string(1, letter.small)), letter.look);
        looks.insert(letter.look);
    }
    EXPECT_EQ(looks.size(), 25u);
    for (const auto& [one, other] : {std::pair{"Ivan", "lvan"}, std::pair{"Alex", "AIex"},
                                     std::pair{"Bill", "BiII"}, std::pair{"Zara", "zara"}})
    {
        EXPECT_EQ(protocol::LookOfName(one), protocol::LookOfName(other)) << one;
    }
    // Digits and signs are no letters.
    EXPECT_NE(protocol::LookOfName("B1ll"), protocol::LookOfName("Bill"));
    EXPECT_NE(protocol::LookOfName("Bi|l"), protocol::LookOfName("Bill"));
}
} // namespace
