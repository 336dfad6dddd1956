#include "OnlineServerFixture.h"

#include "app/GameModeId.h"
#include "app/GameNavigation.h"
#include "app/SIM_Options.h"
#include "app/UserFolderService.h"
#include "engine/LibTextRenderer.h"
#include "engine/SIM_Internet.h"
#include "engine/StringTable.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_CheckButton.h"
#include "gui/GUI_PleaseWait.h"
#include "gui/GUI_Rating.h"
#include "gui/GUI_ScrollingWindow.h"
#include "gui/GUI_WindowManager.h"
#include "online/GUI_ChallengeList.h"
#include "online/GUI_ChallengeListClientWindow.h"
#include "online/GUI_ChallengeListWindow.h"
#include "online/GUI_ChallengeStrip.h"
#include "online/GUI_ColumnSortButton.h"
#include "online/SIM_ChallengeDatabase.h"
#include "online/SIM_ChallengeRecord.h"
#include "online/SIM_Server.h"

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
    EXPECT_EQ(Table::IsListed(record, c.on, c.user, "/nowhere"), c.listed);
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
    // The date header is marked, but the rows are in the list's own order.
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
    EXPECT_LT(row.senderText.size(), odd.sender.size());
    EXPECT_EQ(odd.sender.compare(0, row.senderText.size(), row.senderText), 0);
    EXPECT_FLOAT_EQ(row.difficultyStars->ValueFraction(), 0.5f);
    EXPECT_FLOAT_EQ(row.enjoymentStars->ValueFraction(), 0.8f);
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
