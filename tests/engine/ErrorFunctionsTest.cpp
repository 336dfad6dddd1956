/*
 * Checks the reports for assertions, warnings and fatal errors by raising each one and then
 * looking at what is left in the error log, the debug log and the last assertion text. The debug
 * log is opened on the user root before a warning is raised and closed before its file is read
 * back. A fatal error goes through a handler held in a hook, where the fixture puts one that
 * throws, so a test that swaps it has to put it back.
 */
#include "TestSupport.h"

#include "engine/ErrorFunctions.h"
#include "engine/GDebugLog.h"

using testsupport::ReadFile;

namespace
{
class ErrorFunctionsTest : public testsupport::HomeFixture
{
};

TEST_F(ErrorFunctionsTest, PassingAssertionWritesNothing)
{
    ReportAssertFailure(true, "src/Game", 10);
    EXPECT_FALSE(std::filesystem::exists(ErrorLog()));
}

TEST_F(ErrorFunctionsTest, FailedAssertionIsLoggedAndKeptForTheReport)
{
    ReportAssertFailure(false, "src/Game", 42);
    EXPECT_EQ(GetLastAssertionText(),
              "Assertion failure:filename:src/Game,linenum:42,build:Full 1.61 Preview");
    std::string log = ReadFile(ErrorLog());
    EXPECT_NE(
        log.find(" - Assertion failure:filename:src/Game,linenum:42,build:Full 1.61 Preview\n"),
        std::string::npos)
        << log;
}

TEST_F(ErrorFunctionsTest, WarningGoesToTheDebugLogOnly)
{
    GetDebugLog().Open(UserRoot());
    LogWarning("src/Hull", 7, "Bad slot");
    GetDebugLog().Close();
    std::string log = ReadFile(UserRoot() + "/debug/debug.txt");
    EXPECT_NE(log.find("Bad slot:src/Hull 7\n\n"), std::string::npos) << log;
    EXPECT_FALSE(std::filesystem::exists(ErrorLog()));
}

TEST_F(ErrorFunctionsTest, FatalErrorLogsBeforeEnding)
{
    EXPECT_FATAL(FatalError("src/Race", 3, "Failed to find race"),
                 "Failed to find race:src/Race 3");
    EXPECT_NE(ReadFile(ErrorLog()).find("Failed to find race:src/Race 3\n"), std::string::npos);
}

TEST_F(ErrorFunctionsTest, TheNullFatalHandlerReturnsSoTheProcessEnds)
{
    GHook<FatalErrorHandler>& hook = FatalErrorHook();
    ASSERT_TRUE(hook.IsInstalled()) << "the fixture's throwing handler";
    // Install returns the handler it replaces. It is kept so that the fixture's own can go back in
    // after the null handler has been tried.
    FatalErrorHandler* fixture = hook.Install(nullptr);
    EXPECT_NO_THROW(hook->OnFatalError("the null only returns"));
    hook.Install(fixture);

    // The threadsafe style starts the test program anew and runs this test from its top in the
    // child. The null handler below is therefore installed in the child alone, and the parent
    // keeps the fixture's.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            FatalErrorHook().Install(nullptr);
            FatalError("src/Race", 3, "Failed to find race");
        },
        ::testing::ExitedWithCode(EXIT_FAILURE), "");
}

TEST_F(ErrorFunctionsTest, LongReportsAreCut)
{
    EXPECT_FATAL(FatalError("p", 1, std::string(2000, 'x')), "xxx");
    std::string log = ReadFile(ErrorLog());
    // The message has 2000 characters, yet the whole log, with whatever stands before the text,
    // stays under 530 bytes.
    EXPECT_LT(log.size(), 530u);
}
TEST_F(ErrorFunctionsTest, PositionsNameTheGamesOwnSourceNameNotTheBuildFolder)
{
    // The folders and the extension go, with either kind of slash, and "..\\src\\" is put in
    // front. A name already in that form comes back unchanged.
    EXPECT_EQ(GameSourceName("/home/builder/veltrane/src/app/Game.cpp"), "..\\src\\Game");
    EXPECT_EQ(GameSourceName("src\\data\\SIM_Race.cpp"), "..\\src\\SIM_Race");
    EXPECT_EQ(GameSourceName("..\\src\\GUI_Tutorial"), "..\\src\\GUI_Tutorial");

    GetDebugLog().Open(UserRoot());
    // This gives the line of the warning below, and line + 1 that of the assertion, so the three
    // statements must stay on consecutive lines.
    const int line = __LINE__ + 1;
    VLT_WARNING("Bad slot");
    VLT_ASSERT(false);
    GetDebugLog().Close();
    const std::string debug = ReadFile(UserRoot() + "/debug/debug.txt");
    const std::string errors = ReadFile(ErrorLog());
    EXPECT_EQ(GetLastAssertionText(),
              "Assertion failure:filename:..\\src\\ErrorFunctionsTest,linenum:" +
                  std::to_string(line + 1) + ",build:Full 1.61 Preview");
    EXPECT_NE(debug.find("Bad slot:..\\src\\ErrorFunctionsTest " + std::to_string(line) + "\n"),
              std::string::npos)
        << debug;
    EXPECT_EQ(errors.find(VELTRANE_SOURCE_DIR), std::string::npos) << errors;
    EXPECT_EQ(debug.find(VELTRANE_SOURCE_DIR), std::string::npos) << debug;
}
} // namespace
