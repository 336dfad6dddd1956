/*
 * Exercises the debug log through the files it leaves in the fixture's user folder. Lines written
 * between Open and Close go to debug.txt, errors go to a dated file of their own whether or not
 * the log is open, and drawing messages go to drawdebug.txt. All of it runs on the one log that
 * GetDebugLog returns, so what a test leaves open is still open for the next.
 */
#include "NothingMadeAt.h"
#include "TestSupport.h"

#include "engine/GDebugLog.h"

#include <filesystem>
#include <regex>
#include <sstream>
#include <thread>
#include <vector>

using testsupport::ReadFile;
using testsupport::WriteFile;

namespace
{
class GDebugLogTest : public testsupport::HomeFixture
{
protected:
    // The draw log belongs to the shared log and would outlast the test, so it is closed before
    // the base fixture does its own teardown.
    void TearDown() override
    {
        GetDebugLog().CloseDrawLog();
        HomeFixture::TearDown();
    }
    std::string DebugFile() const { return UserRoot() + "/debug/debug.txt"; }
    std::string DrawFile() const { return UserRoot() + "/debug/drawdebug.txt"; }
};

// A line break at the very end adds no empty last line, so the size of the result is the number of
// lines written.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
    {
        lines.push_back(line);
    }
    return lines;
}

// Opened with no folder, the log goes where its errors go, the default user root: "" + "/debug"
// would be a folder at the filesystem's root.
TEST_F(GDebugLogTest, OpenedWithNoFolderTheLogKeepsToTheDefaultRoot)
{
    const auto logWithNoFolder = []
    {
        GetDebugLog().Open("");
        GetDebugLog().WriteLine("no folder given");
        GetDebugLog().Close();
    };
    testsupport::ExpectNothingMadeAt({"/debug"}, logWithNoFolder);
    EXPECT_NE(ReadFile(DebugFile()).find("no folder given"), std::string::npos);
}

TEST_F(GDebugLogTest, OpenWritesTheBannerAndCloseTheEndMark)
{
    WriteFile(DebugFile(), "left over from the last run\n");
    GDebugLog& log = GetDebugLog();
    log.WriteLine("before open");
    log.Open(UserRoot());
    log.WriteLine("VLT Debug File.");
    log.Close();
    log.WriteLine("after close");

    auto lines = Lines(ReadFile(DebugFile()));
    // Two banner lines, the one line written while open and the end mark make 4. The text left in
    // the file, or a line written before Open or after Close, would raise the count.
    ASSERT_EQ(lines.size(), 4u) << ReadFile(DebugFile());
    EXPECT_EQ(lines[0], "----DEBUG FILE----");
    EXPECT_TRUE(std::regex_match(lines[1], std::regex("Unknown O/S build number : [0-9]+")))
        << lines[1];
    EXPECT_EQ(lines[2], "VLT Debug File.");
    EXPECT_EQ(lines[3], "END DEBUG---");
}

TEST_F(GDebugLogTest, LinesBeforeOpenAreDroppedButErrorsLand)
{
    GDebugLog& log = GetDebugLog();
    log.WriteLine("nobody reads this");
    log.LogError("first");
    log.LogError("second");
    // A dropped line does not even create the debug file, while both errors reach theirs without
    // any Open.
    EXPECT_FALSE(std::filesystem::exists(DebugFile()));

    auto lines = Lines(ReadFile(ErrorLog()));
    ASSERT_EQ(lines.size(), 2u);
    // The clock decides the date and time, so only their shape is checked; the group at the end
    // captures the message for an exact comparison.
    const std::regex dated("[0-9]{1,2}/[0-9]{1,2}/[0-9]{4} - [0-9]{1,2}::[0-9]{1,2} - (.*)");
    std::smatch match;
    ASSERT_TRUE(std::regex_match(lines[0], match, dated)) << lines[0];
    EXPECT_EQ(match[1], "first");
    ASSERT_TRUE(std::regex_match(lines[1], match, dated)) << lines[1];
    EXPECT_EQ(match[1], "second");
}

TEST_F(GDebugLogTest, ErrorsDoNotGoToTheDebugFile)
{
    GetDebugLog().Open(UserRoot());
    GetDebugLog().LogError("broken");
    GetDebugLog().Close();
    EXPECT_EQ(ReadFile(DebugFile()).find("broken"), std::string::npos);
    EXPECT_NE(ReadFile(ErrorLog()).find(" - broken\n"), std::string::npos);
}

TEST(GDebugLogFormat, ErrorLineHasNoLeadingZerosAndIsCut)
{
    struct Case
    {
        int day, month, year, hour, minute;
        std::string text, expected;
    };
    const Case cases[] = {
        {3, 1, 2011, 0, 5, "text", "3/1/2011 - 0::5 - text"},
        {31, 12, 1999, 23, 59, "late", "31/12/1999 - 23::59 - late"},
        {1, 7, 2026, 10, 0, "", "1/7/2026 - 10::0 - "},
    };
    for (const Case& c : cases)
    {
        std::tm utc{};
        utc.tm_mday = c.day;
        // std::tm counts months from 0 and years from 1900, so 3/1/2011 becomes tm_mon 0 and
        // tm_year 111.
        utc.tm_mon = c.month - 1;
        utc.tm_year = c.year - 1900;
        utc.tm_hour = c.hour;
        utc.tm_min = c.minute;
        EXPECT_EQ(GDebugLog::FormatErrorLine(utc, c.text), c.expected);
    }
    std::tm utc{};
    utc.tm_mday = 3;
    utc.tm_year = 111;
    std::string line = GDebugLog::FormatErrorLine(utc, std::string(1000, 'x'));
    // The cut applies to the whole line, not to the message: the stamp "3/1/2011 - 0::0 - " takes
    // 18 characters, which leaves room for 493 of the 1000 x's.
    EXPECT_EQ(line.size(), 511u);
    EXPECT_EQ(line.rfind("3/1/2011 - 0::0 - xxx", 0), 0u);
}

TEST_F(GDebugLogTest, UnwritableDebugFolderMakesTheLogsQuiet)
{
    // A file where the user folder should be: no folder can be made below it.
    WriteFile(home_ / "blocked", "");
    GDebugLog& log = GetDebugLog();
    // A failed Open must not stop the caller. The later calls return without throwing, and the
    // plain file in the way keeps its empty content.
    EXPECT_NO_THROW(log.Open(home_ / "blocked"));
    EXPECT_NO_THROW(log.WriteLine("dropped"));
    EXPECT_NO_THROW(log.LogError("dropped"));
    EXPECT_NO_THROW(WriteDrawDebug("dropped"));
    EXPECT_EQ(ReadFile(home_ / "blocked"), "");
}

TEST_F(GDebugLogTest, DrawLogStartsAfreshEachRun)
{
    WriteFile(DrawFile(), "old run\n");
    GetDebugLog().Open(UserRoot());
    WriteDrawDebug("texture loaded");
    WriteDrawDebug("render target made");
    // The file is read while the draw log is still open, so each line must have reached the disk
    // by the time WriteDrawDebug returns.
    EXPECT_EQ(ReadFile(DrawFile()), "texture loaded\nrender target made\n");

    // A new run (the log opened again) starts a new draw log with its first line.
    GetDebugLog().Open(UserRoot());
    // Open alone leaves the earlier drawing messages in place; they are replaced when the next one
    // is written.
    EXPECT_EQ(ReadFile(DrawFile()), "texture loaded\nrender target made\n");
    WriteDrawDebug("device reset");
    EXPECT_EQ(ReadFile(DrawFile()), "device reset\n");
}

TEST_F(GDebugLogTest, LinesFromManyThreadsStayWhole)
{
    GetDebugLog().Open(UserRoot());
    const std::string payload(200, 'p');
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        // The thread number is captured by value because the loop changes it while the threads
        // run. The payload can be a reference, since it outlives the joins below.
        threads.emplace_back(
            [t, &payload]
            {
                for (int i = 0; i < 100; ++i)
                {
                    GetDebugLog().WriteLine(std::to_string(t) + ":" + payload);
                }
            });
    }
    for (auto& thread : threads)
    {
        thread.join();
    }
    // Closing before all threads have joined would drop the lines still to come.
    GetDebugLog().Close();
    auto lines = Lines(ReadFile(DebugFile()));
    ASSERT_EQ(lines.size(), 2u + 400u + 1u);
    for (std::size_t i = 2; i < 402; ++i)
    {
        // One digit, a colon and 200 payload characters make 202; lines mixed together would have
        // other lengths.
        EXPECT_EQ(lines[i].size(), 202u) << i;
    }
}
} // namespace
