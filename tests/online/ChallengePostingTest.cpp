/*
 * Checks how a challenge is composed, posted, answered, rated and listed, from the parsing rules
 * up to the dialogs talking to a running test server. The first part is table-driven and feeds
 * literal text to static parse, sort and sizing functions. The second part uses a fixture that
 * puts one fleet on the shared deployment screen, opens a window, sets its fields and calls its
 * handlers directly. Results are read in three places: the window's own members, the server's
 * request trace and the files left under the user folder. Many window members are checked only
 * after a Render, so the order of action, Render and check matters.
 */
#include "OnlineServerFixture.h"
#include "StarterDataSupport.h"

#include "app/APP_ContentPackage.h"
#include "app/SIM_Options.h"
#include "battle/SIM_ChallengeBattle.h"
#include "battle/SIM_DeployedFleet.h"
#include "battle/SIM_DeployedShip.h"
#include "battle/SIM_ShipOrders.h"
#include "battleui/GUI_BattleScreenHooks.h"
#include "data/SIM_Race.h"
#include "data/SIM_Scenario.h"
#include "engine/D3DEngine.h"
#include "engine/LibTextChunk.h"
#include "engine/LibTextRecorder.h"
#include "engine/LibTextRenderer.h"
#include "engine/StringTable.h"
#include "fleet/GUI_ChallengePostHook.h"
#include "fleet/GUI_DeploymentGUI.h"
#include "fleet/GUI_DeploymentMap.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_CheckButton.h"
#include "gui/GUI_PleaseWait.h"
#include "gui/GUI_ScrollingWindow.h"
#include "gui/GUI_TextEditWindow.h"
#include "gui/GUI_WindowManager.h"
#include "online/GUI_ChallengeHistory.h"
#include "online/GUI_ChallengeHistoryEntry.h"
#include "online/GUI_ChallengePostingAnswers.h"
#include "online/GUI_HighScoreEntry.h"
#include "online/GUI_HighScoreTable.h"
#include "online/GUI_NewChallengeEntry.h"
#include "online/SIM_ChallengeFile.h"
#include "platform/ImageFile.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

using testsupport::ReadFile;
using testsupport::WriteFile;

namespace
{
namespace fs = std::filesystem;

// ---- pure rules -------------------------------------------------------------------------

struct HeightCase
{
    // Number of installed content packages, counting the base one. The fixture test below passes
    // the size of the whole package list for it.
    int packs;
    int height;
};

class NewChallengeHeightTest : public ::testing::TestWithParam<HeightCase>
{
};

// The expected heights are literals rather than a copy of the formula, so a change to the layout
// sums shows up here.
TEST_P(NewChallengeHeightTest, IsTwoHundredSixtyOrThirtyFivePerPack)
{
    EXPECT_EQ(GUI_NewChallengeEntry::DialogHeight(GetParam().packs), GetParam().height);
}

// From two packs on the height is 233 + 35 per pack: 2 gives 303, 3 gives 338, 5 gives 408. Zero
// and one both stay at 260, although the same sum would give 268 for one pack, so the single-pack
// case has to be kept apart from the formula.
INSTANTIATE_TEST_SUITE_P(Packs, NewChallengeHeightTest,
                         ::testing::Values(HeightCase{0, 260}, HeightCase{1, 260},
                                           HeightCase{2, 303}, HeightCase{3, 338},
                                           HeightCase{5, 408}));

struct TauntCase
{
    const char* taunt;
    bool accepted;
};

class TauntRuleTest : public ::testing::TestWithParam<TauntCase>
{
};

// The taunt travels as a quoted field on one line of the challenge list, so a double quote or a
// line break would end the field or the line early. Commas, ampersands, percent signs and
// apostrophes do no such harm and must pass, and so must an empty taunt.
TEST_P(TauntRuleTest, RefusesWhatTheListCannotCarry)
{
    EXPECT_EQ(GUI_NewChallengeEntry::IsTauntAcceptable(GetParam().taunt), GetParam().accepted);
}

INSTANTIATE_TEST_SUITE_P(Taunts, TauntRuleTest,
                         ::testing::Values(TauntCase{"Come & get it, 100%", true},
                                           TauntCase{"", true}, TauntCase{"it's fine", true},
                                           TauntCase{"a \"quoted\" word", false},
                                           TauntCase{"two\nlines", false},
                                           TauntCase{"carriage\rreturn", false}));

// ---- history parse and sort ------------------------------------------------------------

std::vector<std::string> Column(const std::vector<SIM_ChallengeHistoryEntry>& entries, int column)
{
    // Picks one field from each entry so that a whole column can be compared at once. Column 0 is
    // the date, 1 the name, and any other number falls through to the outcome.
    std::vector<std::string> out;
    for (const auto& e : entries)
        out.push_back(column == 0 ? e.date : column == 1 ? e.name : e.outcome);
    return out;
}

// The text mixes good lines with ones the parser must skip: markup, noise, and a line starting
// with "# ," instead of "##,". It also checks that a trailing carriage return and the quotes
// around a field are removed.
TEST(ChallengeHistoryParseTest, TakesMarkedLinesInFileOrder)
{
    const auto entries = GUI_ChallengeHistory::ParseHistory(
        "<html>\n##,2010-3-9,Bea,Victory\r\nnoise,1,2,3\n##,2010-11-2,Ann Lee,Attempt\n"
        "# ,x,y,z\n##,2009-12-1,Cal,\"Attempt\"\n##\n");
    // The bare "##" at the end still counts as an entry, with every field empty, which makes four
    // entries and not three.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(Column(entries, 0),
              (std::vector<std::string>{"2010-3-9", "2010-11-2", "2009-12-1", ""}));
    EXPECT_EQ(Column(entries, 1), (std::vector<std::string>{"Bea", "Ann Lee", "Cal", ""}));
    EXPECT_EQ(Column(entries, 2), (std::vector<std::string>{"Victory", "Attempt", "Attempt", ""}));
}

// One sort request and the names expected afterwards, from the top row down. The name field
// doubles as the suffix of the generated test name, so it must be unique and hold only letters,
// digits and underscores.
struct HistorySortCase
{
    const char* name;
    int column;
    bool reverse;
    std::vector<std::string> expected;
};

class ChallengeHistorySortTest : public ::testing::TestWithParam<HistorySortCase>
{
};

// The four rows include two with the same date and three with the same outcome, so that ties occur
// and their order can be seen.
TEST_P(ChallengeHistorySortTest, IsStableAndByteWise)
{
    auto entries = GUI_ChallengeHistory::ParseHistory(
        "##,2010-3-9,bea,Victory\n##,2010-11-2,Ann,Attempt\n##,2009-12-1,Cal,Attempt\n"
        "##,2010-3-9,ann,Attempt\n");
    // Sorting works in place on the parsed entries. The reversed date case expects the two rows
    // with equal dates swapped as well, so reversing means turning the whole sorted list round,
    // not sorting stably with the opposite comparison. The name case expects capitals before small
    // letters, because bytes are compared.
    GUI_ChallengeHistory::SortEntries(entries, GetParam().column, GetParam().reverse);
    EXPECT_EQ(Column(entries, 1), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Columns, ChallengeHistorySortTest,
    ::testing::Values(
        // "2010-11-2" sorts before "2010-3-9" as text; equal dates keep their order.
        HistorySortCase{"date", 0, false, {"Cal", "Ann", "bea", "ann"}},
        HistorySortCase{"date_reversed", 0, true, {"ann", "bea", "Ann", "Cal"}},
        HistorySortCase{"name", 1, false, {"Ann", "Cal", "ann", "bea"}},
        HistorySortCase{"outcome", 2, false, {"Ann", "Cal", "ann", "bea"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Needs the GUI fixture, unlike the parse tests, because measuring the width of a date takes a
// working text renderer and its font.
class HistoryDateTest : public guitest::GuiFixture,
                        public ::testing::WithParamInterface<const char*>
{
};

// Every history row writes the server's date as it is, so one list reads one way; a wide one
// is drawn in smaller letters that keep it in its column, still large enough to read.
TEST_P(HistoryDateTest, AHistoryRowShowsTheServersDateInsideItsColumn)
{
    SIM_ChallengeHistoryEntry entry;
    entry.date = GetParam();
    entry.name = "Ann";
    entry.outcome = "Victory";
    // The row gets the address of a local entry, so the entry is declared first and outlives the
    // row.
    GUI_ChallengeHistoryEntry row(&entry);
    EXPECT_EQ(row.date, entry.date);
    EXPECT_GE(row.dateSize, 12.0f);
    EXPECT_LE(row.dateSize, 16.0f);
    LibTextRenderer& text = GetTextRenderer();
    // The width has to be measured in the size the row chose for itself. Measuring at 16 would
    // make a wide date look too long for the column although the row draws it smaller.
    text.SetFont("zekton16.dds", row.dateSize);
    EXPECT_LE(static_cast<float>(text.GetTextWidth(row.date)),
              GUI_ChallengeHistoryEntry::kDateRoom);
    text.SetFont("zekton16.dds", 16.0f);
}

// The list has dates with and without leading zeros and a word that is no date at all, since the
// text is shown as received and must not depend on being a valid date.
INSTANTIATE_TEST_SUITE_P(Dates, HistoryDateTest,
                         ::testing::Values("2026-11-02", "2010-3-9", "2026-12-17", "2026-1-1",
                                           "yesterday"));

// ---- score parse -----------------------------------------------------------------------

TEST(HighScoreParseTest, KeepsTheServersOrderAndReadsScoresAsNumbers)
{
    const auto scores = GUI_HighScoreTable::ParseScores(
        "##,Ann,950,\"federation\"\nnot a score\n##,Bea,1234567,\"korrath, elite\"\n"
        "##,Cal,12x,vhael\n");
    ASSERT_EQ(scores.size(), 3u);
    EXPECT_EQ(scores[0].name, "Ann");
    EXPECT_EQ(scores[0].score, 950);
    EXPECT_EQ(scores[1].score, 1234567);
    EXPECT_EQ(scores[1].detail, "korrath, elite");
    EXPECT_EQ(scores[2].score, 12);
}

// The last argument is the current player's name, and a row is highlighted when it equals the
// row's name exactly, including case. Two empty names are equal too, but must not highlight, or a
// player without a name would see nameless rows marked as their own.
TEST(HighScoreEntryTest, ShowsThousandsAndHighlightsTheExactName)
{
    GUI_HighScoreEntry big(1, "Ann Lee", 1234567, "federation", "Ann Lee");
    EXPECT_EQ(big.scoreText, "1,234,567");
    EXPECT_EQ(big.rankText, "1");
    EXPECT_TRUE(big.highlighted);
    GUI_HighScoreEntry small(12, "ann lee", 950, "federation", "Ann Lee");
    EXPECT_EQ(small.scoreText, "950");
    EXPECT_FALSE(small.highlighted);
    GUI_HighScoreEntry nobody(3, "", 5, "", "");
    EXPECT_FALSE(nobody.highlighted);
}

// ---- the screens against the real server -------------------------------------------------

class ChallengePostingTest : public OnlineServerFixture
{
protected:
    // The base fixture comes first because the user folder and the server connection used below
    // come from it. An ASSERT that fails here skips the test body, but TearDown still runs, so
    // TearDown must cope with a half-finished set-up.
    void SetUp() override
    {
        OnlineServerFixture::SetUp();
        data_ = std::make_unique<testsupport::StarterData>(UserRoot());
        // The two folders are where downloaded lists and challenge files go. They are made up
        // front so that the tests can write into them directly.
        fs::create_directories(UserRoot() + "/web/challenges");
        fs::create_directories(UserRoot() + "/web/challengedata");
        GetServer().WriteUserName("Ann Lee");
        // The name must be accepted by the server before any posting, since requests and list
        // lines are later compared with it as the sender.
        ASSERT_TRUE(GetServer().ApplyUserName("Ann Lee"));
        GetD3DEngine().CreateGameRenderTargets();
        scenario_ = testsupport::StarterData::FindScenario("skirmish_convoy");
        ASSERT_NE(scenario_, nullptr);
        GUI_DeploymentGUI& deployment = GetDeploymentGUI();
        deployment.SetScenario(scenario_);
        deployment.playerFleet = std::make_unique<SIM_DeployedFleet>();
        auto ship = std::make_unique<SIM_DeployedShip>();
        ship->name = "Warden";
        ship->design = "ai_fed_line";
        ship->x = 300.0f;
        ship->y = 400.0f;
        ship->shipid = 1;
        // One ship is enough for a fleet that can be posted. It has id 1, so tests that add more
        // ships start at 2.
        deployment.playerFleet->AddShip(std::move(ship));
        GUI_DeploymentMap& map = GetDeploymentMap();
        // The map gets the same scenario as the deployment screen, and a fixed area so that its
        // size does not depend on an earlier test.
        map.SetScenario(scenario_);
        map.SetArea(200, 100, 800, 600);
    }
    // The deployment screen, the map and the window manager are shared by all tests in the
    // process, so whatever SetUp or a test put into them has to be taken out again. Windows go
    // first, while the scenario and fleet they may show still exist. The scenario pointers are
    // cleared before the starter data and the server are released.
    void TearDown() override
    {
        GetWindowManager().DeleteAllWindows();
        // The pointer is null when SetUp stopped before finding the scenario. Otherwise the
        // challenge id and author are blanked, because the scenario object is shared and a posted
        // id would carry over into the next test.
        if (scenario_ != nullptr)
        {
            scenario_->SetChallengeId("");
            scenario_->SetChallengeAuthor("");
        }
        GUI_DeploymentGUI& deployment = GetDeploymentGUI();
        deployment.playerFleet.reset();
        deployment.SetScenario(nullptr);
        GetDeploymentMap().SetScenario(nullptr);
        data_.reset();
        OnlineServerFixture::TearDown();
    }
    std::vector<std::string> Requests() const { return server_->Requests(); }
    // The lines of the trace after the first n, with account ids masked.
    std::vector<std::string> RequestsAfter(std::size_t n) const
    {
        std::vector<std::string> lines = Requests();
        std::vector<std::string> out;
        // The pattern is not tied to the start of a parameter, so "&sen=17&use=x" becomes
        // "&sen=*&use=x", but "&vltid=4321" also becomes "&vltid=*" because it ends in "id=". A
        // test that cares about such a value has to read the unmasked trace.
        const std::regex account("(sen|id|userid|rater)=[^&]*");
        for (std::size_t i = n; i < lines.size(); ++i)
            out.push_back(std::regex_replace(lines[i], account, "$1=*"));
        return out;
    }
    // Builds the race text the way it appears in a request, encoded by the server class itself, so
    // the expected line holds whichever race is chosen. With no race chosen it is empty.
    std::string ChosenRaceText() const
    {
        const SIM_Race* race = GetOptions().GetChosenRace();
        return race != nullptr ? SIM_Server::Encode(race->guiname) : std::string();
    }

    // A challenge accepted on the convoy's field, as the challenge file makes it.
    static std::shared_ptr<SIM_ChallengeBattle>
    Accepted(const SIM_Scenario& field, const std::string& id, const std::string& author)
    {
        // A new scenario is filled from the field rather than marking the field itself, so the
        // shared scenario does not pick up the challenge's id and author. Ownership of it passes
        // to the battle on return.
        auto scenario = std::make_unique<SIM_Scenario>();
        scenario->name = field.name;
        scenario->guiname = field.guiname;
        scenario->backdrop = field.backdrop;
        scenario->mapsizex = field.mapsizex;
        scenario->mapsizey = field.mapsizey;
        scenario->fleetcostlimit = field.fleetcostlimit;
        scenario->pilotlimit = field.pilotlimit;
        scenario->playerDeployment = field.playerDeployment;
        scenario->generated = true;
        scenario->SetChallengeId(id);
        scenario->SetChallengeAuthor(author);
        return std::make_shared<SIM_ChallengeBattle>(
            std::move(scenario), std::make_unique<SIM_DeployedFleet>(),
            SIM_ChallengeBattle::Record{id, author, "Ann Lee", "Come and try"},
            std::vector<SIM_ShipDesign*>{});
    }

    // Owns the starter data for the length of one test and is released near the end of TearDown,
    // after the shared screens have let go of their scenario.
    std::unique_ptr<testsupport::StarterData> data_;
    // Borrowed from the starter data lookup and not deleted here. It stays null until SetUp has
    // found the scenario.
    SIM_Scenario* scenario_ = nullptr;
};

TEST_F(ChallengePostingTest, TheDialogIsSizedForTheInstalledPacks)
{
    const auto& packs = GetContentPackages().Packages();
    GUI_NewChallengeEntry* dialog = OpenNewChallengeWindow();
    EXPECT_EQ(dialog->height, GUI_NewChallengeEntry::DialogHeight(static_cast<int>(packs.size())));
    EXPECT_EQ(dialog->width, 600);
    // One package needs no choice, so there are no boxes. With more, every package but one gets a
    // box: three packages give two boxes.
    EXPECT_EQ(dialog->packBoxes.size(), packs.size() > 1 ? packs.size() - 1 : 0u);
    EXPECT_TRUE(dialog->modal);
    EXPECT_NE(dialog->allBox, nullptr);
    // The taunt starts at its first word.
    EXPECT_EQ(dialog->tauntEntry->GetText(), "Think you can break this fleet? Prove it.");
    // A second open replaces the first.
    GUI_NewChallengeEntry* second = OpenNewChallengeWindow();
    EXPECT_EQ(GUI_NewChallengeEntry::Live(), second);
}

TEST_F(ChallengePostingTest, TheSendToAllLabelStaysInsideItsBoxAndTheDialog)
{
    GUI_NewChallengeEntry* dialog = OpenNewChallengeWindow();
    // The frame is drawn once before measuring, so that the label box and client rectangle read
    // below are those of a drawn dialog.
    Render();
    ASSERT_NE(dialog->allBox, nullptr);
    const GUI_CheckButton& all = *dialog->allBox;
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    const int labelWidth = text.GetTextWidth(all.label);
    // A width of zero would let the two limits below pass without proving anything, for example
    // with an empty label.
    ASSERT_GT(labelWidth, 0);
    // The label is written 10 px into its box and must end before the box and the frame do.
    const int labelRight = all.labelBox.left + 10 + labelWidth;
    EXPECT_LE(labelRight, all.labelBox.right - 4) << all.label;
    EXPECT_LE(labelRight, dialog->clientRect.right - 4) << all.label;
}

// Walks through the button's states. Without a recipient it is off, with the box for all captains
// ticked it is on and the name field is hidden, and with the box cleared again a typed name turns
// it on. Each step needs a Render before the button is read.
TEST_F(ChallengePostingTest, SubmitWaitsForARecipientAndIsDisabledForGoodAfterAPost)
{
    GUI_NewChallengeEntry* dialog = OpenNewChallengeWindow();
    Render();
    EXPECT_FALSE(dialog->submitButton->enabled);
    dialog->OnAllToggled();
    Render();
    EXPECT_TRUE(dialog->submitButton->enabled);
    EXPECT_TRUE(dialog->allBox->ticked);
    EXPECT_FALSE(dialog->enemyEntry->visible);
    dialog->OnAllToggled();
    // The captain must be known to the server before the post, otherwise it would be refused and
    // the dialog would stay open for another try.
    Captain("Bea");
    dialog->enemyEntry->SetText("Bea");
    Render();
    EXPECT_TRUE(dialog->submitButton->enabled);
    EXPECT_TRUE(dialog->enemyEntry->visible);
    dialog->Submit();
    EXPECT_TRUE(dialog->posted);
    // The name is still in the field here, so the button being off can only come from the posted
    // state.
    Render();
    EXPECT_FALSE(dialog->submitButton->enabled);
}

// A refusal must leave posted false, since that flag is what keeps the button off. The second half
// proves it by switching to all captains and posting from the same dialog.
TEST_F(ChallengePostingTest, ARefusedPostShowsTheServersWordsAndMayBeSentAgain)
{
    GUI_NewChallengeEntry* dialog = OpenNewChallengeWindow();
    dialog->enemyEntry->SetText("Nobody Here");
    dialog->Submit();
    EXPECT_FALSE(dialog->posted);
    EXPECT_EQ(dialog->statusText, "No player of that name");
    EXPECT_EQ(dialog->statusColour, GUI_NewChallengeEntry::kRefusedColour);
    Render();
    EXPECT_TRUE(dialog->submitButton->enabled);
    dialog->OnAllToggled();
    dialog->Submit();
    EXPECT_TRUE(dialog->posted);
}

// Compares the number of requests before and after, so it also catches a taunt that is refused in
// the dialog after something has already gone out.
TEST_F(ChallengePostingTest, ATauntTheListCannotCarrySendsNothing)
{
    GUI_NewChallengeEntry* dialog = OpenNewChallengeWindow();
    dialog->OnAllToggled();
    dialog->tauntEntry->SetText("say \"hello\"");
    const std::size_t before = Requests().size();
    dialog->Submit();
    EXPECT_FALSE(dialog->posted);
    EXPECT_EQ(dialog->statusText, GetString("CHALLENGE_STATUS_BAD_TAUNT"));
    EXPECT_EQ(dialog->statusColour, GUI_NewChallengeEntry::kRefusedColour);
    EXPECT_EQ(Requests().size(), before);
}

TEST_F(ChallengePostingTest, APostSendsTheExactRequestsAndASecondCaptainSeesIt)
{
    // Registers the recipient and keeps that captain's own connection, which later plays the other
    // player's side of the exchange.
    SIM_Server& bea = Captain("Bea Moss");
    GUI_NewChallengeEntry* dialog = OpenNewChallengeWindow();
    dialog->enemyEntry->SetText("Bea Moss");
    dialog->tauntEntry->SetText("Come & get it, 100%");
    const std::size_t before = Requests().size();
    dialog->Submit();
    ASSERT_TRUE(dialog->posted);
    EXPECT_EQ(dialog->statusText, GetString("CHALLENGE_STATUS_POSTED"));
    EXPECT_EQ(dialog->statusColour, GUI_NewChallengeEntry::kPostedColour);
    // The server hands out the id during registration. The two uploads and the thumbnail's file
    // name depend on it, so it is checked before being used in any path.
    const std::string id = GetServer().GetLastChallengeId();
    ASSERT_TRUE(SIM_Server::IsValidId(id));
    const std::vector<std::string> sent = RequestsAfter(before);
    ASSERT_EQ(sent.size(), 3u);
    // The whole line is compared, so the order of the parameters counts as well. The taunt shows
    // the encoding: space becomes %20, ampersand %26, comma %2C and percent %25. The parent is
    // empty because this is a new challenge and not an answer to one.
    EXPECT_EQ(sent[0], "GET /veltrane/server/addchal136.php?&sen=*&use=Ann%20Lee&rec=Bea%20Moss"
                       "&tau=Come%20%26%20get%20it%2C%20100%25&map=skirmish_convoy&race=" +
                           ChosenRaceText() + "&parent=");
    EXPECT_EQ(sent[1], "POST /veltrane/server/postchallenge.php");
    EXPECT_EQ(sent[2], "POST /veltrane/server/postthumbnail.php");

    // Our own thumbnail: a whole 256 x 256 picture under its final name.
    const std::string thumbnail =
        GetServer().UserFolder() + "/" + GUI_NewChallengeEntry::OwnThumbnailName(id);
    std::string error;
    const auto image = platform::DecodeImageFile(thumbnail, error);
    ASSERT_TRUE(image.has_value()) << error;
    EXPECT_EQ(image->width, 256);
    EXPECT_EQ(image->height, 256);
    EXPECT_FALSE(fs::exists(thumbnail + ".part"));

    // Another captain finds it in the list, with its file and its thumbnail.
    fs::create_directories(UserRoot() + "/captains/Bea Moss/web/challenges");
    const std::string list = UserRoot() + "/captains/Bea Moss/web/challenges/challengelist.txt";
    ASSERT_TRUE(bea.GetMyChallenges(0, list));
    // The taunt comes back decoded and in quotes, which is what allows its comma to stay inside
    // one field. The id in the line ties it to the post made above.
    EXPECT_NE(ReadFile(list).find("##," + id + ",Ann Lee,Bea Moss,\"Come & get it, 100%\","),
              std::string::npos);
    fs::create_directories(UserRoot() + "/captains/Bea Moss/web/challengedata");
    ASSERT_TRUE(bea.DownloadThumbnail(id));
    // Both downloads are compared byte for byte with the files on the posting side, so any change
    // on the way up or down is noticed.
    EXPECT_EQ(ReadFile(bea.GetThumbnailPath(id)), ReadFile(thumbnail));
    ASSERT_TRUE(bea.DownloadChallengeFile(id));
    EXPECT_EQ(ReadFile(bea.GetChallengeFilePath(id)),
              ReadFile(GetChallengeFile().GetLastWrittenPath()));
}

// A fleet whose file is past the server's 2 MiB is registered, but its upload is answered
// "too large", and the dialog says so rather than only that the upload failed. (No fleet the
// game's screens make comes near that size: the orders here carry names no behaviour has.)
TEST_F(ChallengePostingTest, AFleetTooLargeForTheServerIsSaidToBe)
{
    SIM_DeployedFleet& fleet = *GetDeploymentGUI().playerFleet;
    // Forty ships with names of about 2000 bytes per order add roughly 80,000 bytes for each order
    // slot, so 27 slots or more carry the file past 2,097,152 bytes.
    for (int i = 0; i < 40; ++i)
    {
        auto ship = std::make_unique<SIM_DeployedShip>();
        ship->name = "Bulk " + std::to_string(i);
        ship->design = "ai_fed_line";
        ship->x = 300.0f + static_cast<float>(i);
        ship->y = 400.0f;
        ship->shipid = 2 + i;
        for (int o = 0; o < SIM_ChallengeFile::kMaxOrders; ++o)
        {
            auto order = std::make_unique<SIM_ShipOrder>();
            order->behaviourName = std::to_string(o) + std::string(2000, 'B');
            ship->orders->AppendOrder(std::move(order));
        }
        fleet.AddShip(std::move(ship));
    }
    GUI_NewChallengeEntry* dialog = OpenNewChallengeWindow();
    dialog->OnAllToggled();
    const std::size_t before = Requests().size();
    dialog->Submit();
    // Makes sure that the file really is over the limit, here by more than 64 bytes. If the order
    // limit or the file format shrank, the test would stop here instead of failing on the messages
    // below.
    ASSERT_GT(fs::file_size(GetChallengeFile().GetLastWrittenPath()), 2u * 1024 * 1024 + 64);
    // Registration alone counts as posted. The challenge already exists on the server, so the
    // button must stay off even though the fleet did not arrive.
    EXPECT_TRUE(dialog->posted);
    EXPECT_EQ(dialog->statusText, GetString("CHALLENGE_STATUS_TOO_LARGE"));
    EXPECT_NE(dialog->statusText.find("Registered, but the fleet is too large to upload."),
              std::string::npos);
    EXPECT_EQ(dialog->statusColour, GUI_NewChallengeEntry::kUploadFailedColour);
    // Refused from its head, the upload never reached the server's scripts; the picture, being
    // small, still went up.
    const std::vector<std::string> sent = RequestsAfter(before);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NE(sent[0].find("addchal136.php"), std::string::npos);
    EXPECT_EQ(sent[1], "POST /veltrane/server/postthumbnail.php");
    EXPECT_NE(DebugLogText().find("SIM_SERVER: Not uploaded, the file is too large for the server"),
              std::string::npos);
    Render();
    EXPECT_FALSE(dialog->submitButton->enabled);
    // The words fit their box, drawn 10 in from its left.
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    EXPECT_LE(10 + static_cast<int>(text.GetTextWidth(dialog->statusText)),
              dialog->statusRect.right - dialog->statusRect.left);
}

// The typed name does not belong to any captain. The post succeeds only if the choice of all
// captains wins over the text left in the hidden field.
TEST_F(ChallengePostingTest, AnOpenChallengeGoesToAll)
{
    GUI_NewChallengeEntry* dialog = OpenNewChallengeWindow();
    dialog->enemyEntry->SetText("ignored");
    dialog->OnAllToggled();
    const std::size_t before = Requests().size();
    dialog->Submit();
    ASSERT_TRUE(dialog->posted);
    const std::vector<std::string> sent = RequestsAfter(before);
    ASSERT_FALSE(sent.empty());
    EXPECT_NE(sent[0].find("&rec=all&"), std::string::npos);
    EXPECT_NE(sent[0].find("&tau=Think%20you%20can%20break%20this%20fleet%3F%20Prove%20it.&"),
              std::string::npos)
        << sent[0];
}

// Blanks at both ends are dropped while those between words stay and are sent as %20.
TEST_F(ChallengePostingTest, BlanksAroundATypedTauntAreNotSent)
{
    GUI_NewChallengeEntry* dialog = OpenNewChallengeWindow();
    dialog->OnAllToggled();
    dialog->tauntEntry->SetText("   Hold the line.  ");
    const std::size_t before = Requests().size();
    dialog->Submit();
    ASSERT_TRUE(dialog->posted);
    const std::vector<std::string> sent = RequestsAfter(before);
    ASSERT_FALSE(sent.empty());
    EXPECT_NE(sent[0].find("&tau=Hold%20the%20line.&"), std::string::npos) << sent[0];
}

TEST_F(ChallengePostingTest, ARetaliationAnswersTheAuthorWithTheChallengeAsParent)
{
    // The author has to exist on the server, because a retaliation is addressed to that name and
    // an unknown one is refused.
    Captain("Cal Brisk");
    GUI_NewChallengeEntry* dialog =
        OpenRetaliationWindow(Accepted(*scenario_, "4321", "Cal Brisk"));
    // There is no box for all captains in a retaliation, so code handling this dialog must expect
    // a null pointer here.
    EXPECT_EQ(dialog->allBox, nullptr);
    EXPECT_TRUE(dialog->retaliation);
    EXPECT_EQ(dialog->enemyEntry->GetText(), "Cal Brisk");
    // The retaliation is offered to the winner, so the taunt speaks as the one who won.
    EXPECT_EQ(dialog->tauntEntry->GetText(), "I broke your challenge 4321. Now try to break mine.");
    const std::size_t before = Requests().size();
    dialog->Submit();
    ASSERT_TRUE(dialog->posted);
    const std::vector<std::string> sent = RequestsAfter(before);
    ASSERT_FALSE(sent.empty());
    EXPECT_NE(sent[0].find("&rec=Cal%20Brisk&"), std::string::npos);
    // The text "&parent=4321" is 12 characters long, so this also checks that parent is the last
    // parameter and nothing follows the id.
    EXPECT_EQ(sent[0].substr(sent[0].size() - 12), "&parent=4321");
}

// A retaliation's box has one opponent, the author in its enemy field: nothing else in it
// asks for one (its status line once read as a second field to type an opponent into).
TEST_F(ChallengePostingTest, ARetaliationsBoxNamesItsOpponentOnce)
{
    GUI_NewChallengeEntry* dialog =
        OpenRetaliationWindow(Accepted(*scenario_, "4321", "Cal Brisk"));
    Render();
    LibTextRenderer& text = GetTextRenderer();
    LibTextRecorder recorder;
    // The recorder is a local object, so it is attached just for this one Draw and taken off
    // straight after. Left in place, the shared renderer would keep a pointer to it beyond the end
    // of the test.
    text.SetRecorder(&recorder);
    dialog->Draw();
    text.SetRecorder(nullptr);
    int named = 0;
    std::vector<std::string> asking;
    for (const auto& chunk : recorder.chunks)
    {
        // Counts pieces of text that are exactly the name. A sentence that merely contains it does
        // not add to the count, and is looked at by the wording check below instead.
        named += chunk->text == "Cal Brisk" ? 1 : 0;
        if (chunk->text.find("opponent") != std::string::npos ||
            chunk->text.find("every captain") != std::string::npos)
            asking.push_back(chunk->text);
    }
    EXPECT_EQ(named, 1);
    EXPECT_TRUE(asking.empty()) << testing::PrintToString(asking);
    EXPECT_EQ(dialog->statusText, GetString("CHALLENGE_STATUS_WAITING"));
}

// The post-mortem's rating and its line to the author are the online answers' own: nothing
// before them in the chain talks to the server.
TEST_F(ChallengePostingTest, ARatingAndAMessageFromThePostMortemReachTheServer)
{
    Captain("Cal Brisk");
    // The null hooks stand at the end of the chain, so a request in the trace must come from the
    // answers object itself.
    GUI_ChallengePostingAnswers answers(NullBattleScreenHooks());
    const std::size_t before = Requests().size();
    answers.RateChallenge("4321", 4, 2);
    const GUI_BattleScreenHooks::MessageAnswer answer =
        answers.SendOnlineMessage("good fight & well met", "Cal Brisk");
    EXPECT_TRUE(answer.sent);
    const std::vector<std::string> sent = RequestsAfter(before);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_NE(sent[0].find("ratechallenge.php?"), std::string::npos);
    // Reads the unmasked trace, because the masking would have turned the challenge id in "vltid="
    // into a star. The index is the same as for sent[0], as that list starts at the same place.
    EXPECT_NE(Requests()[before].find("&vltid=4321&dif=4&enj=2"), std::string::npos) << sent[0];
    EXPECT_NE(sent[1].find("sendmessage.php?"), std::string::npos);
    EXPECT_NE(sent[1].find("&msgto=Cal%20Brisk&msg=good%20fight%20%26%20well%20met"),
              std::string::npos)
        << sent[1];
}

// A line the server refuses comes back with the server's own words, for the post-mortem to
// show; a line to a server that cannot be reached comes back without any.
TEST_F(ChallengePostingTest, ARefusedMessageSaysWhy)
{
    Captain("Cal Brisk");
    GUI_ChallengePostingAnswers answers(NullBattleScreenHooks());
    const GUI_BattleScreenHooks::MessageAnswer refused =
        answers.SendOnlineMessage("anyone there?", "Nobody Of That Name");
    EXPECT_FALSE(refused.sent);
    EXPECT_EQ(refused.reason, "No player of that name");
}

// A rating says what became of it: taken, refused with the server's words, or lost on the
// way with none.
TEST_F(ChallengePostingTest, ARatingSaysWhatTheServerMadeOfIt)
{
    // The challenge belongs to another captain and is put on the server with a small file, so that
    // there is a real id for the player to rate.
    SIM_Server& cal = Captain("Cal Brisk");
    ASSERT_TRUE(cal.AddChallenge("all", "rate me", "skirmish_convoy", ""));
    const std::string id = cal.GetLastChallengeId();
    WriteFile(UserRoot() + "/cal.vlt", "fleet");
    ASSERT_TRUE(cal.PostChallenge(UserRoot() + "/cal.vlt", id));
    GUI_ChallengePostingAnswers answers(NullBattleScreenHooks());
    const GUI_BattleScreenHooks::MessageAnswer taken = answers.RateChallenge(id, 4, 2);
    EXPECT_TRUE(taken.sent);
    const GUI_BattleScreenHooks::MessageAnswer refused = answers.RateChallenge("99999999", 4, 2);
    EXPECT_FALSE(refused.sent);
    EXPECT_EQ(refused.reason, "Ratings are 0 to 5 for a challenge that exists");
    // Stopping the server makes the third rating fail on the way. The empty reason is what tells
    // this apart from a refusal, which carries the server's words.
    server_->Stop();
    const GUI_BattleScreenHooks::MessageAnswer lost = answers.RateChallenge(id, 4, 2);
    EXPECT_FALSE(lost.sent);
    EXPECT_EQ(lost.reason, "");
}

TEST_F(ChallengePostingTest, TheDeploymentsPostOpensTheDialogThroughItsHook)
{
    // Install returns the hooks it replaces. They are kept and put back at the end, as the hook
    // slot is shared with other tests.
    GUI_BattleScreenHooks* before = BattleScreenHooks().Install(nullptr);
    GUI_ChallengePostingAnswers answers(NullBattleScreenHooks());
    // Connects the deployment screen's post hook to the answers for the rest of the test. The
    // object is declared after the answers, so it is undone before they are destroyed.
    ScopedHook<GUI_ChallengePostHook> post(ChallengePostHook(), answers);
    ChallengePostHook()->OpenNewChallenge();
    ASSERT_NE(GUI_NewChallengeEntry::Live(), nullptr);
    EXPECT_FALSE(GUI_NewChallengeEntry::Live()->retaliation);
    // The post-mortem's retaliation reaches the dialog only for the challenge just fought,
    // the one the deployment screen holds.
    GetDeploymentGUI().SetChallenge(Accepted(*scenario_, "77", "Cal"));
    // The id differs from the held challenge, so the dialog already open must stay as it is. The
    // matching id then replaces it with a retaliation.
    answers.OpenRetaliation("78");
    EXPECT_FALSE(GUI_NewChallengeEntry::Live()->retaliation);
    answers.OpenRetaliation("77");
    ASSERT_NE(GUI_NewChallengeEntry::Live(), nullptr);
    EXPECT_TRUE(GUI_NewChallengeEntry::Live()->retaliation);
    ASSERT_NE(GUI_NewChallengeEntry::Live()->RetaliationTarget(), nullptr);
    // Compares addresses: the dialog must work on the very challenge the deployment screen holds,
    // not on an equal copy.
    EXPECT_EQ(GUI_NewChallengeEntry::Live()->RetaliationTarget(),
              GetDeploymentGUI().Challenge().get());
    EXPECT_EQ(GUI_NewChallengeEntry::Live()->enemyEntry->GetText(), "Cal");
    GetWindowManager().DeleteAllWindows();
    BattleScreenHooks().Install(before);
}

TEST_F(ChallengePostingTest, TheHistoryDownloadsBehindTheWaitBoxAndFillsItsRows)
{
    SIM_Server& bea = Captain("Bea");
    ASSERT_TRUE(GetServer().AddChallenge("all", "history", "skirmish_convoy", ""));
    const std::string id = GetServer().GetLastChallengeId();
    WriteFile(UserRoot() + "/up.vlt", "fleet");
    ASSERT_TRUE(GetServer().PostChallenge(UserRoot() + "/up.vlt", id));
    // The attempt is reported before the victory, and the row order checked below follows from
    // that.
    ASSERT_TRUE(bea.ReportChallengeAttempt(id));
    ASSERT_TRUE(bea.ReportChallengeVictory(id));

    GUI_ChallengeHistory* history = OpenChallengeHistory(id);
    EXPECT_NE(GUI_PleaseWait::Current(), nullptr);
    // The download runs on its own thread, so the test polls for up to 400 times 10 ms, about 4
    // seconds, and leaves early once it is done.
    for (int i = 0; i < 400 && !history->DownloadDone(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(history->DownloadDone());
    // The wait box, the worker and the rows are checked after a frame has been drawn, since the
    // finished download still has to be taken over by the window.
    Render();
    EXPECT_FALSE(history->WorkerRunning());
    EXPECT_EQ(GUI_PleaseWait::Current(), nullptr);
    ASSERT_EQ(history->entries.size(), 2u);
    EXPECT_EQ(history->entries[0].name, "Bea");
    EXPECT_EQ(history->entries[0].outcome, "Attempt");
    EXPECT_EQ(history->entries[1].outcome, "Victory");
    // Two filled rows, the rest fillers down to the bottom; nothing to scroll.
    EXPECT_EQ(history->shownCount, 2);
    ASSERT_GT(history->rows.size(), 2u);
    EXPECT_NE(history->rows[1]->entry, nullptr);
    EXPECT_EQ(history->rows[2]->entry, nullptr);
    EXPECT_EQ(history->scroll->maxFirstLine, 0);

    // The first click on the date header reverses; a new column keeps the direction.
    history->SortByColumn(GUI_ChallengeHistory::Date);
    EXPECT_TRUE(history->reverse);
    history->SortByColumn(GUI_ChallengeHistory::Outcome);
    EXPECT_TRUE(history->reverse);
    EXPECT_EQ(history->entries[0].outcome, "Victory");
}

// An id that is not a plain number must end in an empty list with the wait box closed, and not
// leave the player waiting.
TEST_F(ChallengePostingTest, AHistoryWithABadIdListsNothing)
{
    GUI_ChallengeHistory* history = OpenChallengeHistory("../9");
    for (int i = 0; i < 400 && !history->DownloadDone(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    Render();
    EXPECT_EQ(GUI_PleaseWait::Current(), nullptr);
    EXPECT_TRUE(history->entries.empty());
    EXPECT_EQ(history->shownCount, 0);
}

TEST_F(ChallengePostingTest, ScoresAreRankedByTheirPlaceInTheServersList)
{
    SIM_Scenario survival;
    survival.name = "survival_ranked";
    survival.guiname = "Ranked";
    // The scores run from 1000 to 30000 in steps of 1000. The 15 scores from 16000 upwards beat
    // the player's 15500, which puts the player at rank 16, or index 15, out of 31 lines.
    for (int i = 0; i < 30; ++i)
    {
        SIM_Server& captain = Captain("cap" + std::to_string(i));
        captain.AddSurvivalScore(1000 * (i + 1), survival.name, "federation");
    }
    GetServer().AddSurvivalScore(15500, survival.name, "federation");
    GUI_HighScoreTable* table = OpenHighScoreTable(survival);
    ASSERT_EQ(table->scores.size(), 31u);
    EXPECT_TRUE(table->modal);
    // The server's order, best first; our own line has rank 16 and is the only one tinted.
    EXPECT_EQ(table->scores[0].score, 30000);
    EXPECT_EQ(table->scores[15].name, "Ann Lee");
    int highlighted = 0;
    for (const GUI_HighScoreEntry* row : table->rows)
    {
        if (row->highlighted)
        {
            ++highlighted;
            EXPECT_EQ(row->rankText, "16");
            EXPECT_EQ(row->scoreText, "15,500");
        }
    }
    EXPECT_EQ(highlighted, 1);
    const int shown = table->shownCount;
    ASSERT_GT(shown, 0);
    // The last scroll position shows the final full page. With 10 rows visible, for example, it
    // would be 21, the top row would have rank 22 and the bottom row rank 31.
    EXPECT_EQ(table->scroll->maxFirstLine, 31 - shown);
    table->scroll->firstLine = table->scroll->maxFirstLine;
    // Setting the position alone does not announce it. The flag marks the scroll as moved, and the
    // following Render then fills the rows from the new position.
    table->scroll->changed = true;
    Render();
    ASSERT_FALSE(table->rows.empty());
    EXPECT_EQ(table->rows.front()->rankText, std::to_string(31 - shown + 1));
    EXPECT_EQ(table->rows.back()->rankText, "31");
}

// The answers are given only the scenario's name, both for sending the score and for opening the
// table. The table must still end up with the same scenario object, which is why addresses are
// compared.
TEST_F(ChallengePostingTest, ASurvivalPostMortemsScoreReachesTheServerAndItsTable)
{
    SIM_Scenario& survival = *testsupport::StarterData::FindScenario("survival_siege");
    GetDeploymentGUI().SetScenario(&survival);
    GUI_ChallengePostingAnswers answers(NullBattleScreenHooks());
    answers.SubmitSurvivalScore(4321987, survival.name);
    answers.OpenHighScoreTable(survival.name);
    GUI_HighScoreTable* table = GUI_HighScoreTable::Live();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(&table->scenario, &survival);
    // The best score tops the server's table, and so it is ranked first and tinted.
    ASSERT_FALSE(table->rows.empty());
    EXPECT_EQ(table->rows.front()->name, "Ann Lee");
    EXPECT_EQ(table->rows.front()->rankText, "1");
    EXPECT_EQ(table->rows.front()->scoreText, "4,321,987");
    EXPECT_TRUE(table->rows.front()->highlighted);
}

TEST_F(ChallengePostingTest, AScoreTableWithoutAServerIsEmpty)
{
    // The server goes away before the table is opened, so the request has nobody to answer it. The
    // window must still open, with no scores and no rows.
    server_.reset();
    SIM_Scenario survival;
    survival.name = "survival_offline";
    GUI_HighScoreTable* table = OpenHighScoreTable(survival);
    EXPECT_TRUE(table->scores.empty());
    EXPECT_TRUE(table->rows.empty());
}
} // namespace
