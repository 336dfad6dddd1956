#include "platform/Shell.h"

#include <gtest/gtest.h>

namespace
{
TEST(ShellTest, PercentEncodeKeepsOnlyUnreservedCharacters)
{
    EXPECT_EQ(platform::PercentEncode("AZaz09-_.~"), "AZaz09-_.~");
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
} // namespace
