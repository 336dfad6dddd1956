// The server's rules on the texts a player sends, tried on the real veltrane-server with the
// game's own client: a text the lists cannot carry back (a quote, a line break, a control
// character, too long) is refused when it is sent, and every text the server takes reads
// back unchanged in the list another player's game makes of it.
#include "OnlineTestSupport.h"
#include "RawConnection.h"

#include "online/SIM_ChallengeDatabase.h"
#include "online/ServerProtocol.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <string>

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
    // Asks for a new challenge as the player, with every field given; the issued id, or
    // nothing when the server refused it.
    std::optional<std::string> IssueChallenge(OnlinePlayer& player, const std::string& recipient,
                                              const std::string& taunt, const std::string& map,
                                              const std::string& race, const std::string& parent)
    {
        using S = protocol::AddChallenge;
        std::string target = "/" + protocol::ScriptQuery(S::kScript);
        const auto add = [&target](std::string_view key, const std::string& value)
        { target += "&" + std::string(key) + "=" + PercentEncoded(value); };
        add(S::kAccount, player.server->GetAccountId());
        add(S::kUserName, player.server->ReadUserName());
        add(S::kRecipient, recipient);
        add(S::kTaunt, taunt);
        add(S::kMap, map);
        add(S::kRace, race);
        add(S::kParent, parent);
        const std::string answer = RawConnection::Get(process_->port(), target);
        // The answer's "response,<value>" line.
        const std::string prefix = std::string(protocol::kResponseWord) + ",";
        const std::size_t at = answer.find(prefix);
        if (at == std::string::npos)
        {
            ADD_FAILURE() << "no answer: " << answer;
            return std::nullopt;
        }
        std::string value = answer.substr(at + prefix.size());
        value = value.substr(0, value.find('\n'));
        if (!SIM_Server::IsValidId(value))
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
    cal.server->WriteUserName(c.userName);
    EXPECT_EQ(cal.server->ApplyUserName(c.userName), c.taken);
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

INSTANTIATE_TEST_SUITE_P(Names, NameTextTest,
                         ::testing::Values(NameTextCase{"Plain", "Cal Orr", true},
                                           NameTextCase{"OfTheLongest", std::string(128, 'c'),
                                                        true},
                                           NameTextCase{"WithAComma", "Cal,Orr", false},
                                           NameTextCase{"WithAStar", "Cal*", false},
                                           NameTextCase{"WithAQuote", "Cal \"Orr\"", false},
                                           NameTextCase{"WithALineBreak", "Cal\nOrr", false},
                                           NameTextCase{"WithATab", "Cal\tOrr", false},
                                           NameTextCase{"WithADelete", "Cal\x7f", false},
                                           NameTextCase{"Everybody", "aLl", false},
                                           NameTextCase{"TakenByAnother", "Bea Moss", false}),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
