// Where a player's challenge list stands is kept by the server's store only when it is told
// the page went out, and written only when it moves: most refreshes find nothing new.
#include "SqliteStore.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <string>

namespace
{
class SqliteStoreListPlaceTest : public ::testing::Test
{
protected:
    std::int64_t AddFilled(const std::string& taunt)
    {
        vserver::ChallengeRow row;
        row.senderId = "-";
        row.sender = "someone";
        row.recipient = "all";
        row.taunt = taunt;
        row.map = "skirmish_convoy";
        row.packs = "vlt_base";
        row.filled = 1;
        return store_.AddChallenge(row);
    }
    // How many times a cursor was written: each write takes the next use count.
    std::int64_t CursorWrites()
    {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open((dir_ / "store.sqlite").c_str(), &db), SQLITE_OK);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT COALESCE(MAX(used), 0) FROM list_cursors", -1, &s, nullptr);
        const std::int64_t writes = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : -1;
        sqlite3_finalize(s);
        sqlite3_close(db);
        return writes;
    }

    testsupport::TempDir dir_;
    vserver::SqliteStore store_{dir_ / "store.sqlite"};
    const std::string account_ = "0123456789abcdef0123456789abcdef";
};

TEST_F(SqliteStoreListPlaceTest, APlaceIsKeptWhenToldAndWrittenOnlyWhenItMoves)
{
    ASSERT_TRUE(store_.IsOpen());
    const std::int64_t top = AddFilled("top");
    const vserver::ChallengePage first = store_.ChallengesFor("cal", account_, 0, 500);
    ASSERT_EQ(first.rows.size(), 1u);
    EXPECT_EQ(first.place.top, top);
    EXPECT_TRUE(first.moved);
    // Answering keeps nothing.
    EXPECT_EQ(CursorWrites(), 0);
    store_.KeepListPlace(account_, "cal", first.place);
    EXPECT_EQ(CursorWrites(), 1);

    // Refreshes that find nothing new leave the cursor as it is.
    for (int refresh = 0; refresh < 20; ++refresh)
    {
        const vserver::ChallengePage again = store_.ChallengesFor("cal", account_, top, 500);
        EXPECT_TRUE(again.rows.empty());
        EXPECT_EQ(again.place, first.place);
        EXPECT_FALSE(again.moved);
        store_.KeepListPlace(account_, "cal", again.place);
    }
    EXPECT_EQ(CursorWrites(), 1);

    // A new challenge moves the place: answering it still keeps nothing, being told it went
    // out writes it once.
    const std::int64_t late = AddFilled("late");
    const vserver::ChallengePage next = store_.ChallengesFor("cal", account_, top, 500);
    ASSERT_EQ(next.rows.size(), 1u);
    EXPECT_EQ(next.rows.front().id, late);
    EXPECT_NE(next.place, first.place);
    EXPECT_TRUE(next.moved);
    EXPECT_EQ(CursorWrites(), 1);
    store_.KeepListPlace(account_, "cal", next.place);
    store_.KeepListPlace(account_, "cal", next.place);
    EXPECT_EQ(CursorWrites(), 2);
}
} // namespace
