/*
 * Exercises the local challenge list: reading and writing one list line, and keeping the list file
 * in step with a server whose replies are canned. A test writes the list file, sets a reply with
 * Answer, calls Refresh or DeleteChallenge, then compares the records, the request sent and the
 * file's bytes. Both calls work on the list at ListPath, so what a test writes there before the
 * call is what gets merged or deleted from.
 */
#include "CannedServerFixture.h"

#include "online/SIM_ChallengeDatabase.h"

using testsupport::ReadFile;
using testsupport::WriteFile;

namespace
{
// Builds a list line in the exact form FormatLine writes, so it can serve as input and as expected
// output. The closing comma matters: it makes an empty 14th field, and a line of 13 is refused.
// The five counters begin with the flag, victories and acceptances, and end with the enjoyment
// rating.
std::string Line(const std::string& id, const std::string& taunt = "Come, then",
                 const std::string& counters = "0,1,2,3.50,4.25",
                 const std::string& date = "2026-12-5")
{
    return "##," + id + ",Ann,all,\"" + taunt + "\"," + counters + ",\"skirmish_convoy\"," + date +
           ",\"Terran\",\n";
}

class SIM_ChallengeDatabaseTest : public CannedServerFixture
{
protected:
    void SetUp() override
    {
        CannedServerFixture::SetUp();
        database_ = std::make_unique<SIM_ChallengeDatabase>(*server_, root_);
    }
    std::unique_ptr<SIM_ChallengeDatabase> database_;
};

TEST_F(SIM_ChallengeDatabaseTest, RefreshAsksForWhatIsNewerThanTheLocalList)
{
    Answer({200, ""});
    ASSERT_TRUE(database_->Refresh());
    EXPECT_NE(LastTarget().find("&topchalid=0"), std::string::npos);
    // The highest id stands in the middle, so taking the first or the last line's id would ask for
    // 17 or 96 instead of 205. The file is written after the database was built, so Refresh has to
    // read it again.
    WriteFile(database_->ListPath(), Line("17") + Line("205") + Line("96"));
    ASSERT_TRUE(database_->Refresh());
    EXPECT_NE(LastTarget().find("&topchalid=205"), std::string::npos);
    EXPECT_EQ(database_->Records().size(), 3u);
}

TEST_F(SIM_ChallengeDatabaseTest, CountersMergeByExactId)
{
    WriteFile(database_->ListPath(), Line("17", "mine, all mine") + Line("96"));
    // Ids are compared as text, so "017" is a new record beside "17". For the known "17" the five
    // counters come from the server, while the local taunt and date stay: the year remains 26, not
    // 30.
    Answer({200, Line("17", "theirs", "1,9,12,1.00,2.00", "2030-1-1") + Line("017") + Line("300") +
                     "<html>oops</html>\n"});
    ASSERT_TRUE(database_->Refresh());
    const auto& records = database_->Records();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].taunt, "mine, all mine");
    EXPECT_EQ(records[0].year, 26);
    EXPECT_EQ(records[0].victories, 9);
    EXPECT_EQ(records[0].acceptances, 12);
    EXPECT_TRUE(records[0].flag);
    EXPECT_FLOAT_EQ(records[0].enjoymentRating, 2.0f);
    EXPECT_EQ(records[2].id, "017");
    EXPECT_EQ(records[3].id, "300");
    // What was merged is what the file now holds; the error page left nothing.
    EXPECT_EQ(ReadFile(database_->ListPath()), Line("17", "mine, all mine", "1,9,12,1.00,2.00") +
                                                   Line("96") + Line("017") + Line("300"));
}

TEST_F(SIM_ChallengeDatabaseTest, FailedRefreshKeepsTheOldList)
{
    const std::string old = Line("17") + Line("96");
    WriteFile(database_->ListPath(), old);
    Answer({500, Line("400")});
    EXPECT_FALSE(database_->Refresh());
    EXPECT_EQ(database_->Records().size(), 2u);
    EXPECT_EQ(ReadFile(database_->ListPath()), old);
    // Status 200 and a well-formed line are not enough here: with the third value set the refresh
    // still fails, and challenge 400 must not reach the file.
    Answer({200, Line("400"), true});
    EXPECT_FALSE(database_->Refresh());
    EXPECT_EQ(ReadFile(database_->ListPath()), old);
}

struct RoundTripCase
{
    std::string in;
    std::string out;
};

// A record read and written back keeps the number and date forms of the list.
TEST(SIM_ChallengeRecordTest, ReadAndWrittenBack)
{
    // The year is held as an offset from 2000 and written as "20" followed by that number without
    // padding. So 2010 is held as 10 and gives "2010", while 2009 is held as 9 and gives "209",
    // which must read back as 9 again. An empty date gives zeros.
    const RoundTripCase cases[] = {
        {"2010-11-30", "2010-11-30"},
        {"2010-05-03", "2010-5-3"},
        {"2009-05-03", "209-5-3"},
        {"209-5-3", "209-5-3"},
        {"", "200-0-0"},
        {"200-0-0", "200-0-0"},
        {"9-5-3", "209-5-3"},
    };
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.in);
        auto record = SIM_ChallengeRecord::Parse(Line("5", "a, b", "0,1,2,3.456,1", test.in));
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(record->FormatLine(), Line("5", "a, b", "0,1,2,3.46,1.00", test.out));
        auto again = SIM_ChallengeRecord::Parse(record->FormatLine());
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(again->year, record->year);
        EXPECT_EQ(again->taunt, "a, b");
    }
}

TEST(SIM_ChallengeRecordTest, LinesThatAreNotChallenges)
{
    const std::string bad[] = {
        "",
        "<html><body>500</body></html>",
        "#,5,Ann,all,\"t\",0,0,0,0,0,\"m\",2010-1-1,\"r\",",
        "##,5,Ann,all,\"t\",0,0,0,0,0,\"m\",2010-1-1,\"r\"",    // 13 fields
        "##,5,Ann,all,\"t\",0,0,0,0,0,\"m\",2010-1-1,\"r\",,x", // 15 fields
        "##,../x,Ann,all,\"t\",0,0,0,0,0,\"m\",2010-1-1,\"r\",",
        "##,12a,Ann,all,\"t\",0,0,0,0,0,\"m\",2010-1-1,\"r\",",
        "##,1234567890123,Ann,all,\"t\",0,0,0,0,0,\"m\",2010-1-1,\"r\",",
        "##,5,Ann,all,\"t\"x\",0,0,0,0,0,\"m\",2010-1-1,\"r\",",
        "##,5,Ann,all,\"t,0,0,0,0,0,\"m\",2010-1-1,\"r\",",
        "##,5,Ann,all,\"t\",0,zero,0,0,0,\"m\",2010-1-1,\"r\",",
        "##,5,Ann,all,\"t\",0,0,0,nan,0,\"m\",2010-1-1,\"r\",",
        "##,5,Ann,all,\"t\",0,0,0,0,0,\"m\",2010-1,\"r\",",
        "##,5,Ann,all,\"t\",0,0,0,0,0,\"m\",2010-1-1,\"r\",../7",
        "##,5,A\"nn,all,\"t\",0,0,0,0,0,\"m\",2010-1-1,\"r\",",
    };
    for (const std::string& line : bad)
    {
        SCOPED_TRACE(line);
        EXPECT_FALSE(SIM_ChallengeRecord::Parse(line).has_value());
    }
    // The last field may hold a number, and a line end of CR and LF does not count against the
    // line.
    EXPECT_TRUE(
        SIM_ChallengeRecord::Parse("##,5,Ann,all,\"t\",0,0,0,0,0,\"m\",2010-1-1,\"r\",12\r\n")
            .has_value());
}

TEST_F(SIM_ChallengeDatabaseTest, LocalFileIsTestedOnce)
{
    auto record = SIM_ChallengeRecord::Parse(Line("5"));
    ASSERT_TRUE(record.has_value());
    EXPECT_FALSE(record->HasLocalFile(root_ + "/web/challenges/5.vlt"));
    WriteFile(root_ + "/web/challenges/5.vlt", "x");
    // The record remembers its first answer, so a file that arrives later is noticed only by a
    // newly parsed record.
    EXPECT_FALSE(record->HasLocalFile(root_ + "/web/challenges/5.vlt"));
    auto fresh = SIM_ChallengeRecord::Parse(Line("5"));
    EXPECT_TRUE(fresh->HasLocalFile(root_ + "/web/challenges/5.vlt"));
}

TEST_F(SIM_ChallengeDatabaseTest, DeleteNeedsTheServersYesAndALocalRecord)
{
    WriteFile(database_->ListPath(), Line("17") + Line("96"));
    Answer({200, "response,false\n"});
    EXPECT_FALSE(database_->DeleteChallenge("17"));
    Answer({200, "response,true\n"});
    // The server agrees, but no local record has id 18, so the result is still false. Deleting 17
    // afterwards works because the refused attempt above left its record in place.
    EXPECT_FALSE(database_->DeleteChallenge("18"));
    EXPECT_TRUE(database_->DeleteChallenge("17"));
    EXPECT_EQ(ReadFile(database_->ListPath()), Line("96"));
}
} // namespace
