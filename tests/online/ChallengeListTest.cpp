#include <algorithm>
#include <vector>

#include "BadServer.h"
#include "OnlineServerFixture.h"

#include "app/SIM_Options.h"
#include "app/UserFolderService.h"
#include "data/SIM_Race.h"
#include "data/SIM_Scenario.h"
#include "engine/GHashTable.h"
#include "engine/LibTextRenderer.h"
#include "engine/SIM_Internet.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_CheckButton.h"
#include "gui/GUI_PleaseWait.h"
#include "gui/GUI_Rating.h"
#include "gui/GUI_ScrollingWindow.h"
#include "gui/GUI_SubtleTextButton.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"
#include "online/ChallengeNames.h"
#include "online/GUI_ChallengeDetailsData.h"
#include "online/GUI_ChallengeHistory.h"
#include "online/GUI_ChallengeList.h"
#include "online/GUI_ChallengeListClientWindow.h"
#include "online/GUI_ChallengeListWindow.h"
#include "online/GUI_ChallengeStrip.h"
#include "online/GUI_ColumnSortButton.h"
#include "online/GUI_HighScoreEntry.h"
#include "online/GUI_HighScoreTable.h"
#include "online/SIM_ChallengeDatabase.h"
#include "online/SIM_ChallengeRecord.h"
#include "online/SIM_Server.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using testsupport::ReadFile;
using testsupport::WriteFile;
using Table = GUI_ChallengeListClientWindow;

namespace
{
namespace fs = std::filesystem;

SIM_ChallengeRecord Record(const std::string& id, const std::string& sender,
                           const std::string& recipient, int year, int month, int day)
{
    SIM_ChallengeRecord record;
    record.id = id;
    record.sender = sender;
    record.recipient = recipient;
    record.year = year;
    record.month = month;
    record.day = day;
    record.taunt = "taunt " + id;
    record.map = "map " + id;
    record.race = "federation";
    return record;
}

std::vector<std::string> Ids(const std::vector<SIM_ChallengeRecord*>& records)
{
    std::vector<std::string> ids;
    for (const SIM_ChallengeRecord* record : records)
        ids.push_back(record->id);
    return ids;
}
} // namespace

// Sorting is stable and byte-wise for texts: ids are text, so "10" comes before "9".
struct SortCase
{
    const char* name;
    int column;
    std::vector<std::string> expected;
};

class ChallengeSortTest : public ::testing::TestWithParam<SortCase>
{
};

TEST_P(ChallengeSortTest, SortsStablyByTheColumnsKey)
{
    std::vector<SIM_ChallengeRecord> held = {
        Record("9", "bea", "all", 10, 3, 5), Record("10", "ann", "all", 9, 12, 1),
        Record("2", "bea", "all", 10, 3, 5), Record("31", "Cal", "all", 10, 11, 2)};
    held[0].victories = 2;
    held[1].victories = 0;
    held[2].victories = 2;
    held[3].victories = 1;
    std::vector<SIM_ChallengeRecord*> records;
    for (SIM_ChallengeRecord& record : held)
        records.push_back(&record);
    Table::SortByColumn(records, GetParam().column);
    EXPECT_EQ(Ids(records), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Columns, ChallengeSortTest,
    ::testing::Values(SortCase{"id", Table::Id, {"10", "2", "31", "9"}},
                      // Capitals sort before small letters; equal senders keep their order.
                      SortCase{"sender", Table::Sender, {"31", "10", "9", "2"}},
                      SortCase{"date", Table::Date, {"10", "9", "2", "31"}},
                      SortCase{"beaten", Table::Beaten, {"10", "31", "9", "2"}}),
    [](const ::testing::TestParamInfo<SortCase>& info) { return info.param.name; });

// Who sees a challenge: "all" exactly, the player's own name ignoring case, what the player
// posted exactly, and what is already downloaded.
struct FilterCase
{
    const char* name;
    std::array<bool, 4> on; // local, personal, posted, all
    const char* sender;
    const char* recipient;
    const char* user;
    bool listed;
};

class ChallengeFilterTest : public ::testing::TestWithParam<FilterCase>
{
};

TEST_P(ChallengeFilterTest, ListsWhatTheFiltersAsk)
{
    const FilterCase& c = GetParam();
    SIM_ChallengeRecord record = Record("7", c.sender, c.recipient, 10, 1, 1);
    record.localFileState = SIM_ChallengeRecord::kNoLocalFile;
    SIM_Internet internet;
    const SIM_Server server(internet, "/nowhere");
    EXPECT_EQ(Table::IsListed(record, c.on, c.user, server), c.listed);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, ChallengeFilterTest,
    ::testing::Values(
        FilterCase{"allMatchesExactly", {false, false, false, true}, "ann", "all", "bea", true},
        FilterCase{"allIsNotAll", {false, false, false, true}, "ann", "All", "bea", false},
        FilterCase{"personalIgnoresCase", {false, true, false, false}, "ann", "BeA", "bea", true},
        FilterCase{"personalOtherName", {false, true, false, false}, "ann", "cal", "bea", false},
        FilterCase{
            "emptyNameMatchesEmptyRecipient", {false, true, false, false}, "ann", "", "", true},
        FilterCase{"postedExact", {false, false, true, false}, "bea", "all", "bea", true},
        FilterCase{"postedCaseMatters", {false, false, true, false}, "Bea", "all", "bea", false},
        FilterCase{"localWithoutFile", {true, false, false, false}, "ann", "all", "bea", false},
        FilterCase{"allOff", {false, false, false, false}, "ann", "all", "bea", false}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return info.param.name; });

TEST(ChallengeStripTextTest, DatesAndLongTaunts)
{
    EXPECT_EQ(GUI_ChallengeStrip::DateText(10, 3, 5), "03/05/10");
    EXPECT_EQ(GUI_ChallengeStrip::DateText(9, 12, 31), "12/31/09");
    const std::string shorter(127, 't');
    EXPECT_EQ(GUI_ChallengeStrip::TauntText(shorter), shorter);
    const std::string cut(128, 'c');
    EXPECT_EQ(GUI_ChallengeStrip::TauntText(cut), cut + "...");
    EXPECT_EQ(GUI_ChallengeStrip::TauntText(cut + "more"), cut + "...");
}

namespace
{
// The list screen as the game runs it: the game's server object and transport, a user
// folder of the test's own with a stored name, and the real veltrane-server on loopback.
class ChallengeListScreenTest : public OnlineServerFixture
{
protected:
    void SetUp() override
    {
        OnlineServerFixture::SetUp();
        fs::create_directories(UserRoot() + "/web/challenges");
        GetServer().WriteUserName("bea");
        ASSERT_TRUE(GetServer().ApplyUserName("bea"));
        GetChallengeDatabase().Clear();
    }
    void TearDown() override
    {
        if (GetChallengeList().ListWindow() != nullptr)
            GetChallengeList().Deactivate();
        Navigation().SwitchMode(0, nullptr);
        GetWindowManager().DeleteAllWindows();
        GetChallengeDatabase().Clear();
        OnlineServerFixture::TearDown();
    }
    void WriteLocalList(const std::vector<SIM_ChallengeRecord>& records)
    {
        std::string text;
        for (const SIM_ChallengeRecord& record : records)
            text += record.FormatLine();
        WriteFile(UserRoot() + "/web/challenges/challengelist.txt", text);
    }
    GUI_ChallengeListWindow& OpenScreen()
    {
        // The frame switches from a mode it already runs; this fixture starts with none.
        Navigation().SwitchMode(MODE_CHALLENGELIST, &GetChallengeList());
        GetChallengeList().Activate();
        EXPECT_NE(GetChallengeList().ListWindow(), nullptr);
        return *GetChallengeList().ListWindow();
    }
};
} // namespace

TEST_F(ChallengeListScreenTest, AFirstStartShowsOnlyChallengesToEverybody)
{
    WriteLocalList({Record("1", "ann", "all", 10, 1, 1), Record("2", "ann", "bea", 10, 1, 2),
                    Record("3", "bea", "all", 10, 1, 3), Record("4", "bea", "cal", 10, 1, 4)});
    GUI_ChallengeListWindow& window = OpenScreen();
    EXPECT_FALSE(window.IsDialog());
    Table& table = *window.table;
    // The date header is marked, and the rows stand by date.
    EXPECT_TRUE(table.headers[Table::Date]->marked);
    EXPECT_EQ(Ids(table.records), (std::vector<std::string>{"1", "2", "3", "4"}));
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0]->idText, "1");
    EXPECT_EQ(table.rows[1]->idText, "3");
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(window.filterButtons[static_cast<std::size_t>(i)]->ticked) << i;
    EXPECT_TRUE(window.filterButtons[3]->ticked);

    // Posted by me: on at once, and kept in the options file.
    window.ToggleFilter(Table::Posted);
    EXPECT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(GetOptions().GetVariable("CHALLENGES_SHOWPOSTED"), 1.0f);
    EXPECT_NE(ReadFile(UserRoot() + "/config.txt").find("CHALLENGES_SHOWPOSTED = 1.00"),
              std::string::npos);
    window.ToggleFilter(Table::Posted);
    window.ToggleFilter(Table::All);
    EXPECT_TRUE(table.rows.empty());
    EXPECT_EQ(table.scroll->totalLines, 0.0f);
    window.ToggleFilter(Table::All);
}

// The options are made once a run; a case before this one (the campaign's online test, say)
// may have made them in its own folder. The filter is still kept in this case's config.txt.
TEST_F(ChallengeListScreenTest, AFilterIsKeptInThisFolderAfterAnEarlierCaseMadeTheOptions)
{
    testsupport::TempDir earlier;
    GetOptions() = SIM_Options(earlier.str());
    TearDown();
    SetUp();
    WriteLocalList({Record("3", "bea", "all", 10, 1, 3)});
    GUI_ChallengeListWindow& window = OpenScreen();
    window.ToggleFilter(Table::Posted);
    EXPECT_NE(ReadFile(UserRoot() + "/config.txt").find("CHALLENGES_SHOWPOSTED = 1.00"),
              std::string::npos);
    EXPECT_EQ(ReadFile(earlier.str() + "/config.txt").find("CHALLENGES_SHOWPOSTED = 1.00"),
              std::string::npos);
    window.ToggleFilter(Table::Posted);
}

// The kept list holds its challenges in the order they came (by id); the rows stand in the
// order the marked header says, when the screen opens and when its records are taken again.
TEST_F(ChallengeListScreenTest, TheRowsStandInTheOrderTheMarkedHeaderSays)
{
    WriteLocalList({Record("31", "ann", "all", 10, 3, 5), Record("32", "cal", "all", 9, 12, 1),
                    Record("35", "dan", "all", 10, 11, 2), Record("36", "eve", "all", 10, 1, 9)});
    Table& table = *OpenScreen().table;
    EXPECT_TRUE(table.headers[Table::Date]->marked);
    EXPECT_FALSE(table.reverse);
    EXPECT_EQ(Ids(table.records), (std::vector<std::string>{"32", "36", "31", "35"}));
    ASSERT_EQ(table.rows.size(), 4u);
    EXPECT_EQ(table.rows[0]->idText, "32");
    EXPECT_EQ(table.rows[0]->dateText, "12/01/09");
    EXPECT_EQ(table.rows[3]->idText, "35");
    // Newest first, then the records taken afresh (as a deletion does): the order stays.
    table.headers[Table::Date]->Activate();
    table.Rebuild(false);
    EXPECT_TRUE(table.headers[Table::Date]->marked);
    EXPECT_EQ(Ids(table.records), (std::vector<std::string>{"35", "31", "36", "32"}));
    EXPECT_EQ(table.rows[0]->idText, "35");
}

TEST_F(ChallengeListScreenTest, HeadersSortAndReverseCarriesOver)
{
    WriteLocalList({Record("9", "bea", "all", 10, 3, 5), Record("10", "ann", "all", 9, 12, 1),
                    Record("2", "cal", "all", 10, 11, 2)});
    Table& table = *OpenScreen().table;
    // A first click on the marked date header gives newest first.
    table.headers[Table::Date]->Activate();
    EXPECT_TRUE(table.reverse);
    EXPECT_EQ(Ids(table.records), (std::vector<std::string>{"2", "9", "10"}));
    // Another column keeps the reversed order.
    table.headers[Table::Id]->Activate();
    EXPECT_TRUE(table.headers[Table::Id]->marked);
    EXPECT_FALSE(table.headers[Table::Date]->marked);
    EXPECT_EQ(Ids(table.records), (std::vector<std::string>{"9", "2", "10"}));
    table.headers[Table::Id]->Activate();
    EXPECT_EQ(Ids(table.records), (std::vector<std::string>{"10", "2", "9"}));
    EXPECT_EQ(table.rows.front()->idText, "10");
}

TEST_F(ChallengeListScreenTest, RowsFitTheTableAndScrollOneLineAtATime)
{
    std::vector<SIM_ChallengeRecord> many;
    for (int i = 0; i < 30; ++i)
        many.push_back(Record(std::to_string(100 + i), "ann", "all", 10, 1, 1 + i % 28));
    WriteLocalList(many);
    Table& table = *OpenScreen().table;
    const std::size_t shown = table.rows.size();
    ASSERT_GT(shown, 0u);
    ASSERT_LT(shown, 30u);
    for (GUI_ChallengeStrip* row : table.rows)
        EXPECT_LT(row->rect.top, table.rect.bottom - Table::kRowHeight);
    EXPECT_EQ(table.scroll->maxFirstLine, static_cast<int>(30 - shown));
    const std::string second = table.rows[1]->idText;
    table.scroll->firstLine = 1;
    table.FillRows();
    EXPECT_EQ(table.rows.front()->idText, second);
}

TEST_F(ChallengeListScreenTest, AnEmptyMapAndLongNamesShowAsTheyFit)
{
    SIM_ChallengeRecord odd = Record("5", std::string(60, 'W'), "all", 10, 3, 5);
    odd.map.clear();
    odd.taunt = std::string(130, 'x');
    odd.difficultyRating = 2.5f;
    odd.enjoymentRating = 4.0f;
    WriteLocalList({odd});
    Table& table = *OpenScreen().table;
    ASSERT_EQ(table.rows.size(), 1u);
    GUI_ChallengeStrip& row = *table.rows.front();
    EXPECT_EQ(row.mapText, "?");
    EXPECT_EQ(row.dateText, "03/05/10");
    // The date stays inside its column, in a size still read at a glance.
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", row.dateSize);
    EXPECT_LE(static_cast<float>(text.GetTextWidth(row.dateText)), GUI_ChallengeStrip::DateRoom());
    EXPECT_GE(row.dateSize, 13.0f);
    text.SetFont("zekton16.dds", 16.0f);
    EXPECT_EQ(row.tauntText, std::string(128, 'x') + "...");
    // A cut name ends in the font's ellipsis and stays in its cell.
    const std::string ellipsis = text.Ellipsis();
    ASSERT_GT(row.senderText.size(), ellipsis.size());
    EXPECT_EQ(row.senderText.substr(row.senderText.size() - ellipsis.size()), ellipsis);
    const std::string kept = row.senderText.substr(0, row.senderText.size() - ellipsis.size());
    EXPECT_EQ(odd.sender.compare(0, kept.size(), kept), 0);
    EXPECT_LE(static_cast<float>(text.GetTextWidth(row.senderText)),
              GUI_ChallengeStrip::TextRoom(1));
    EXPECT_FLOAT_EQ(row.difficultyStars->Fill(1), 1.0f); // 2.5 of 5 stars
    EXPECT_FLOAT_EQ(row.difficultyStars->Fill(2), 0.5f);
    EXPECT_FLOAT_EQ(row.difficultyStars->Fill(3), 0.0f);
    EXPECT_FLOAT_EQ(row.enjoymentStars->Fill(3), 1.0f); // 4 of 5 stars
    EXPECT_FLOAT_EQ(row.enjoymentStars->Fill(4), 0.0f);
    EXPECT_NE(row.enjoymentStars->TooltipText(), "");
    Render();
}

TEST_F(ChallengeListScreenTest, RefreshDownloadsBehindTheWaitBoxAndListsNewestFirst)
{
    SIM_Server& ann = Captain("ann");
    for (const char* taunt : {"first", "second"})
    {
        ASSERT_TRUE(ann.AddChallenge("all", taunt, "skirmish_convoy", ""));
        const std::string id = ann.GetLastChallengeId();
        const std::string file = UserRoot() + "/captains/ann/web/challenge.vlt";
        WriteFile(file, "[fleet]\n");
        ASSERT_TRUE(ann.PostChallenge(file, id));
    }
    GUI_ChallengeListWindow& window = OpenScreen();
    Table& table = *window.table;
    EXPECT_TRUE(table.rows.empty());
    window.refreshButton->callback(reinterpret_cast<intptr_t>(&window));
    EXPECT_NE(GUI_PleaseWait::Current(), nullptr);
    // Clicks wait while the box is up.
    GetChallengeList().LeftClick();
    for (int i = 0; i < 400 && !table.DownloadDone(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(table.DownloadDone());
    table.FinishDownload();
    EXPECT_EQ(GUI_PleaseWait::Current(), nullptr);
    EXPECT_FALSE(table.WorkerRunning());
    EXPECT_TRUE(table.headers[Table::Date]->marked);
    EXPECT_TRUE(table.reverse);
    // The server's own seed challenges are listed too; ann's two are the newest.
    ASSERT_GE(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0]->record.sender, "ann");
    EXPECT_EQ(table.rows[1]->record.sender, "ann");
    // The merged list is kept for the next visit.
    EXPECT_NE(ReadFile(UserRoot() + "/web/challenges/challengelist.txt").find("second"),
              std::string::npos);
}

TEST_F(ChallengeListScreenTest, LeavingDuringADownloadWaitsForItAndClearsTheRecords)
{
    WriteLocalList({Record("1", "ann", "all", 10, 1, 1)});
    GUI_ChallengeListWindow& window = OpenScreen();
    window.table->Rebuild(true);
    GetChallengeList().Deactivate();
    EXPECT_EQ(GetChallengeList().ListWindow(), nullptr);
    EXPECT_EQ(GUI_PleaseWait::Current(), nullptr);
    EXPECT_FALSE(GetChallengeDatabase().IsLoaded());
}

// The game closes while the list's worker waits on a server that stalls or trickles: the game
// stops every request first, so leaving the screen ends at once; the local list is kept.
TEST_F(ChallengeListScreenTest, QuittingDuringARefreshFromABadServerEndsAtOnce)
{
    struct Allow
    {
        ~Allow() { GetInternet().AllowRequests(); }
    } allowAgain;
    for (const auto mode :
         {testsupport::BadServer::Mode::Stall, testsupport::BadServer::Mode::Trickle})
    {
        testsupport::BadServer bad(mode);
        ASSERT_TRUE(GetInternet().SetServer("http", "127.0.0.1", bad.port()));
        // The link's own limits would hold the worker for 15 or 30 seconds.
        GetInternet().SetTimeouts(2000, 30000);
        GetChallengeDatabase().Clear();
        WriteLocalList({Record("1", "ann", "all", 10, 1, 1)});
        GUI_ChallengeListWindow& window = OpenScreen();
        window.refreshButton->callback(reinterpret_cast<intptr_t>(&window));
        ASSERT_TRUE(bad.WaitForRequests(1, 10000));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_FALSE(window.table->DownloadDone());

        const auto quit = std::chrono::steady_clock::now();
        GetInternet().StopRequests();
        GetChallengeList().Deactivate();
        // Generous: the worker ends as soon as its request is stopped.
        EXPECT_LT(std::chrono::steady_clock::now() - quit, std::chrono::seconds(5));
        EXPECT_EQ(GUI_PleaseWait::Current(), nullptr);
        EXPECT_NE(ReadFile(UserRoot() + "/web/challenges/challengelist.txt").find("##,1,ann"),
                  std::string::npos);
        Navigation().SwitchMode(0, nullptr);
        GetInternet().AllowRequests();
    }
}

namespace
{
// A way off the list screen, as the player takes it: a click on one of its buttons.
struct LeaveCase
{
    const char* name;
    int mode;
    // The button's rectangle on the open screen.
    GUIRect (*button)(GUI_ChallengeListWindow& window);
};

class ChallengeListLeaveTest : public ChallengeListScreenTest,
                               public ::testing::WithParamInterface<LeaveCase>
{
};
} // namespace

// A row's history dialog goes with the list, whichever way the player leaves it, and whether
// or not its download has ended.
TEST_P(ChallengeListLeaveTest, LeavingTheListDeletesAnOpenHistory)
{
    const LeaveCase& c = GetParam();
    for (bool downloaded : {true, false})
    {
        WriteLocalList({Record("1", "ann", "all", 10, 1, 1)});
        GUI_ChallengeListWindow& window = OpenScreen();
        Render();
        ASSERT_EQ(window.table->rows.size(), 1u);
        const GUIRect history = window.table->rows[0]->historyButton->rect;
        MoveMouse((history.left + history.right) / 2, (history.top + history.bottom) / 2);
        PressLeft();
        GetChallengeList().LeftClick();
        ReleaseLeft();
        GUI_ChallengeHistory* dialog = GUI_ChallengeHistory::Live();
        ASSERT_NE(dialog, nullptr) << "the row's History opens the dialog";
        if (downloaded)
        {
            for (int i = 0; i < 400 && !dialog->DownloadDone(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ASSERT_TRUE(dialog->DownloadDone());
            Render();
            ASSERT_EQ(GUI_PleaseWait::Current(), nullptr);
            const GUIRect exit = c.button(window);
            MoveMouse((exit.left + exit.right) / 2, (exit.top + exit.bottom) / 2);
            PressLeft();
            GetChallengeList().LeftClick();
            ReleaseLeft();
        }
        else
        {
            // The wait box holds every click; the frame still switches (the window closes).
            Navigation().SetMode(c.mode);
        }
        EXPECT_EQ(Navigation().GetModeId(), c.mode) << downloaded;
        EXPECT_EQ(GUI_ChallengeHistory::Live(), nullptr) << downloaded;
        // The next screen's window may take the deleted dialog's address: look for the kind.
        const std::vector<GUI_WindowBase*> listed = GetWindowManager().Windows().Snapshot();
        EXPECT_TRUE(std::none_of(listed.begin(), listed.end(),
                                 [](GUI_WindowBase* window) {
                                     return dynamic_cast<GUI_ChallengeHistory*>(window) != nullptr;
                                 }))
            << downloaded;
        EXPECT_EQ(GUI_PleaseWait::Current(), nullptr) << downloaded;
        GetWindowManager().DeleteAllWindows();
        Navigation().SwitchMode(0, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Exits, ChallengeListLeaveTest,
                         ::testing::Values(LeaveCase{"MainMenu", MODE_MAINMENU,
                                                     [](GUI_ChallengeListWindow&)
                                                     {
                                                         const int H = ScreenSize().height;
                                                         return GUIRect{32, H - 32, 232, H - 12};
                                                     }},
                                           LeaveCase{"Custom", MODE_SCENARIOEDITOR,
                                                     [](GUI_ChallengeListWindow& window)
                                                     { return window.customButton->rect; }},
                                           LeaveCase{"Messages", MODE_ONLINEMESSAGES,
                                                     [](GUI_ChallengeListWindow& window)
                                                     { return window.messagesButton->rect; }}),
                         [](const ::testing::TestParamInfo<LeaveCase>& info)
                         { return info.param.name; });

TEST_F(ChallengeListScreenTest, ASecondTableLeavesTheListsRecordsAlone)
{
    WriteLocalList({Record("1", "ann", "all", 10, 1, 1), Record("2", "bea", "all", 10, 1, 2)});
    Table& table = *OpenScreen().table;
    {
        auto retaliations = std::make_unique<Table>();
        retaliations->SetRect(0, 0, 900, 300);
        retaliations->filters = {true, true, true, true};
        retaliations->SetParentFilter("1");
        retaliations->SetupColumns();
        EXPECT_TRUE(retaliations->rows.empty());
    }
    EXPECT_TRUE(GetChallengeDatabase().IsLoaded());
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[1]->record.id, "2");
}

namespace
{
// A race and a scenario of the shipped data, registered for the length of a test.
struct ShippedNames
{
    ShippedNames() { outpost.Load("data/scenarios/skirmish_outpost.txt"); }
    SIM_Race vhael{"data/races/vhael.txt"};
    SIM_Race federation{"data/races/federation.txt"};
    SIM_Scenario outpost;
};

// The middle of a cell's half (top or bottom) of a laid-out row.
std::pair<float, float> PointIn(const GUIRect& cell, bool top)
{
    const int middle = (cell.top + cell.bottom) / 2;
    return {static_cast<float>(cell.left + cell.right) / 2.0f,
            static_cast<float>(top ? (cell.top + middle) / 2 : (middle + cell.bottom) / 2)};
}
} // namespace

TEST(ChallengeNamesTest, FileNamesBecomeTheNamesTheGameShows)
{
    ShippedNames names;
    EXPECT_EQ(ChallengeNames::ScenarioName("skirmish_outpost"), "Border Outpost");
    EXPECT_EQ(ChallengeNames::ScenarioName("no_such_map"), "no_such_map");
    EXPECT_EQ(ChallengeNames::RaceName("vhael"), "Vhael Brood");
    EXPECT_EQ(ChallengeNames::RaceName("federation"), "Solar Federation");
    // The game itself posts a race's display name; it stays.
    EXPECT_EQ(ChallengeNames::RaceName("Solar Federation"), "Solar Federation");
}

// The row shows a scenario and a race by their display names, a name too wide for its cell
// ends in an ellipsis, and resting the mouse on the cell shows the whole name.
TEST_F(ChallengeListScreenTest, RowsShowDisplayNamesAndCutNamesReadWholeInATooltip)
{
    ShippedNames names;
    SIM_ChallengeRecord record = Record("38", "Ysolde Varrenhall", "all", 26, 8, 5);
    record.map = "skirmish_outpost";
    record.race = "vhael";
    SIM_ChallengeRecord other = Record("44", "Commodore Halvard Brack", "all", 26, 7, 30);
    other.race = "Solar Federation";
    WriteLocalList({record, other});
    Table& table = *OpenScreen().table;
    ASSERT_EQ(table.rows.size(), 2u);
    Render();
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    for (GUI_ChallengeStrip* row : table.rows)
    {
        const bool first = row->idText == "38";
        SCOPED_TRACE(row->idText);
        EXPECT_EQ(row->mapText, first ? "Border Outpost" : "map 44");
        EXPECT_EQ(row->raceText, first ? "Vhael Brood" : "Solar Federation");
        text.SetSize(row->mapSize);
        for (const std::string& line : row->mapLines)
            EXPECT_LE(static_cast<float>(text.GetTextWidth(line)), GUI_ChallengeStrip::TextRoom(3));
        text.SetSize(row->raceSize);
        for (const std::string& line : row->raceLines)
            EXPECT_LE(static_cast<float>(text.GetTextWidth(line)), GUI_ChallengeStrip::TextRoom(4));
        text.SetSize(16.0f);
        EXPECT_GE(row->raceSize, GUI_ChallengeStrip::kSmallestNameSize);
        EXPECT_LE(row->mapLines.size(), 2u);
        // Whole words only: "Border" and "Outpost", never "skirmish_" and "outpost".
        if (first)
        {
            EXPECT_EQ(row->mapLines, (std::vector<std::string>{"Border", "Outpost"}));
        }
        else
        {
            // Written a little smaller rather than cut.
            EXPECT_EQ(row->raceLines, (std::vector<std::string>{"Solar", "Federation"}));
            EXPECT_LT(row->raceSize, 16.0f);
        }
        for (const std::string& name : {row->senderText, row->recipientText})
            EXPECT_LE(static_cast<float>(text.GetTextWidth(name)), GUI_ChallengeStrip::TextRoom(1));
    }
    GUI_ChallengeStrip& cut = *table.rows[table.rows[0]->idText == "44" ? 0 : 1];
    ASSERT_NE(cut.senderText, "Commodore Halvard Brack");
    const auto [x, y] = PointIn(cut.cells[1], true);
    EXPECT_EQ(cut.nameTooltips.TextAt(x, y), "Commodore Halvard Brack");
    const auto [bx, by] = PointIn(cut.cells[1], false);
    EXPECT_EQ(cut.nameTooltips.TextAt(bx, by), "") << "the recipient fits";
}

// Every header's caption stays inside its cell, so neighbours never run together.
TEST_F(ChallengeListScreenTest, HeaderCaptionsStayInsideTheirCells)
{
    GetStringTable().LoadSection("data/strings.ini", false);
    Table& table = *OpenScreen().table;
    EXPECT_EQ(table.headers[Table::Beaten]->caption, "Won");
    EXPECT_EQ(table.headers[Table::Attempts]->caption, "Tries");
    LibTextRenderer& text = GetTextRenderer();
    for (GUI_ColumnSortButton* header : table.headers)
    {
        ASSERT_NE(header, nullptr);
        text.SetFont("zekton16.dds", header->CaptionSize());
        EXPECT_LE(static_cast<float>(text.GetTextWidth(header->caption)),
                  static_cast<float>(header->width) - 2.0f * GUI_ColumnSortButton::kCaptionInset)
            << header->caption;
        EXPECT_GE(header->CaptionSize(), 11.0f) << header->caption;
    }
    text.SetFont("zekton16.dds", 16.0f);
    ReleaseStringTable();
}

// The details show the map and race by their names; a value too wide for the panel is cut
// with an ellipsis and reads whole over its row.
TEST_F(ChallengeListScreenTest, DetailsShowNamesAndCutValuesReadWholeInATooltip)
{
    ShippedNames names;
    SIM_ChallengeRecord record =
        Record("38", "Ysolde Varrenhall of the Outer Reach", "all", 26, 8, 5);
    record.map = "skirmish_outpost";
    record.race = "vhael";
    auto* panel = GetWindowManager().Open<GUI_ChallengeDetailsData>();
    panel->SetRect(0.0f, 0.0f, 350.0f, 300.0f);
    panel->Fill(record);
    EXPECT_EQ(panel->values[3], "Border Outpost");
    EXPECT_EQ(panel->values[4], "Vhael Brood");
    EXPECT_EQ(panel->wholeValues[1], record.sender);
    ASSERT_NE(panel->values[1], record.sender);
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    EXPECT_LE(GUI_ChallengeDetailsData::kValueLeft + text.GetTextWidth(panel->values[1]),
              350 - GUI_ChallengeDetailsData::kValueRightRoom);
    Render();
    for (std::size_t i = 0; i < GUI_ChallengeDetailsData::kRows; ++i)
    {
        const GUIRect& row = panel->rowRects[i];
        EXPECT_EQ(panel->cutValueTooltips.TextAt(static_cast<float>(row.left + 5),
                                                 static_cast<float>(row.top + 5)),
                  i == 1 ? record.sender : std::string())
            << "only the cut value has a tooltip: " << i;
    }
}

// A survival score shows the race it was won with by its name; a long name is cut short of
// the score, and the row's tooltip holds it whole.
TEST_F(ChallengeListScreenTest, ScoreRowsShowRaceNamesAndKeepNamesOffTheScore)
{
    ShippedNames names;
    auto* row = GetWindowManager().Open<GUI_HighScoreEntry>(1, "Commodore Halvard Brack", 1234567,
                                                            "vhael", "");
    row->SetRect(100.0f, 100.0f, 489.0f, 122.0f);
    EXPECT_EQ(row->detail, "Vhael Brood");
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    row->FitTexts();
    EXPECT_EQ(row->shownDetail, "Vhael Brood");
    ASSERT_NE(row->shownName, row->name);
    const float scoreLeft =
        GUI_HighScoreEntry::kScoreRight - static_cast<float>(text.GetTextWidth(row->scoreText));
    EXPECT_LE(GUI_HighScoreEntry::kNameLeft + static_cast<float>(text.GetTextWidth(row->shownName)),
              scoreLeft - GUI_HighScoreEntry::kGap);
    EXPECT_EQ(row->cutTooltips.TextAt(150.0f, 110.0f), "Commodore Halvard Brack - Vhael Brood");

    // The longest race name, at the size the table gives its rows, is written whole.
    auto* federation =
        GetWindowManager().Open<GUI_HighScoreEntry>(2, "Ana Brisk", 133000, "federation", "");
    federation->SetRect(100.0f, 130.0f, 489.0f, 152.0f);
    text.SetFont("zekton16.dds", 16.0f);
    federation->detailSize =
        GUI_HighScoreEntry::DetailSizeFor({federation->detail}, federation->DetailRoom());
    federation->FitTexts();
    EXPECT_EQ(federation->shownDetail, "Solar Federation");
    EXPECT_LT(federation->detailSize, 16.0f);
    text.SetSize(federation->detailSize);
    EXPECT_LE(static_cast<float>(text.GetTextWidth(federation->shownDetail)),
              federation->DetailRoom());
    text.SetSize(16.0f);
    EXPECT_EQ(federation->cutTooltips.TextAt(150.0f, 140.0f), "") << "nothing was cut";
}

// The score table writes every race name in one size, the largest at which all of its races
// fit; each reads whole.
TEST_F(ChallengeListScreenTest, ScoreRowsWriteTheirRacesInOneSize)
{
    ShippedNames names;
    SIM_Race korrath{"data/races/korrath.txt"};
    GUI_HighScoreTable* table = OpenHighScoreTable(names.outpost);
    ASSERT_NE(table, nullptr);
    table->ClearScores();
    table->scores = GUI_HighScoreTable::ParseScores(
        "##,Ana Brisk,133000,federation\n##,Bo Quill,120000,vhael\n##,Cy Hale,90000,korrath\n");
    table->BuildRows();
    Render();
    ASSERT_EQ(table->rows.size(), 3u);
    LibTextRenderer& text = GetTextRenderer();
    const float size = table->rows[0]->detailSize;
    EXPECT_LT(size, 16.0f) << "Solar Federation is too wide for 16";
    EXPECT_GE(size, GUI_HighScoreEntry::kSmallestDetailSize);
    const std::vector<std::string> races = {"Solar Federation", "Vhael Brood", "Korrath Dominion"};
    for (std::size_t i = 0; i < table->rows.size(); ++i)
    {
        const GUI_HighScoreEntry& row = *table->rows[i];
        EXPECT_EQ(row.detailSize, size) << races[i];
        EXPECT_EQ(row.shownDetail, races[i]);
    }
    // One size larger, some race would not fit.
    text.SetFont("zekton16.dds", size + 1.0f);
    float widest = 0.0f;
    for (const std::string& race : races)
        widest = std::max(widest, static_cast<float>(text.GetTextWidth(race)));
    EXPECT_GT(widest, table->rows[0]->DetailRoom());
    text.SetFont("zekton16.dds", 16.0f);
}
