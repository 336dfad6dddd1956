/*
 * Checks percent-encoding, the command that opens an address, and the starting of programs.
 * Failures come back as a false or null result with a text in error, so error is cleared before it
 * is used again. The process tests need sh and true on the search path.
 */
#include "platform/Shell.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
TEST(ShellTest, PercentEncodeKeepsOnlyUnreservedCharacters)
{
    EXPECT_EQ(platform::PercentEncode("AZaz09-_.~"), "AZaz09-_.~");
    // The last two bytes are one UTF-8 letter; each byte is escaped by itself, in upper-case hex.
    EXPECT_EQ(platform::PercentEncode("/:@+\xC3\xA9"), "%2F%3A%40%2B%C3%A9");
    EXPECT_EQ(platform::PercentEncode(""), "");
}

TEST(ShellTest, OpenCommandIsAnArgumentVector)
{
    using Argv = std::vector<std::string>;
    EXPECT_EQ(platform::OpenWithSystemCommand("http://example.invalid/a b;rm -rf x"),
              (Argv{"xdg-open", "http://example.invalid/a b;rm -rf x"}));
    // A leading dash cannot pass for an option.
    EXPECT_EQ(platform::OpenWithSystemCommand("--help"), (Argv{"xdg-open", "./--help"}));
}

TEST(ShellTest, SpawnReportsWhatCannotBeStarted)
{
    std::string error;
    EXPECT_FALSE(platform::SpawnDetached({}, error));
    EXPECT_FALSE(error.empty());
    error.clear();
    EXPECT_FALSE(platform::SpawnDetached({"veltrane-no-such-program-xyz"}, error));
    EXPECT_FALSE(error.empty());
    error.clear();
    EXPECT_TRUE(platform::SpawnDetached({"true"}, error)) << error;
}

// A started program is asked about without waiting; once it has ended its exit status is known.
TEST(ShellTest, AStartedProgramTellsHowItEnded)
{
    struct Case
    {
        std::vector<std::string> argv;
        // The exit code, or -1 when a signal ended the program: in the last case the shell kills
        // itself through $$.
        int status;
    };
    for (const Case& c :
         {Case{{"sh", "-c", "exit 3"}, 3}, Case{{"true"}, 0}, Case{{"sh", "-c", "kill -9 $$"}, -1}})
    {
        std::string error;
        auto program = platform::StartedProgram::Start(c.argv, error);
        ASSERT_NE(program, nullptr) << error;
        // HasEnded does not block, so poll it, for ten seconds at most.
        for (int i = 0; i < 1000 && !program->HasEnded(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(program->HasEnded()) << c.argv.back();
        EXPECT_EQ(program->ExitStatus(), c.status) << c.argv.back();
    }
    std::string error;
    EXPECT_EQ(platform::StartedProgram::Start({"veltrane-no-such-program-xyz"}, error), nullptr);
    EXPECT_FALSE(error.empty());
}
} // namespace
