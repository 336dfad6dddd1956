#include "SharedFiles.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace
{
using vserver::SharedFiles;

TEST(SharedFilesTest, AnswersShareOneCopyAndTheCopiesStayWithinTheCap)
{
    SharedFiles files(5);
    int loads = 0;
    const auto load = [&loads]
    {
        ++loads;
        return std::optional<std::string>("abc");
    };
    SharedFiles::Found first = files.Get("a", load);
    SharedFiles::Found second = files.Get("a", load);
    EXPECT_EQ(loads, 1);
    ASSERT_TRUE(first.bytes);
    EXPECT_EQ(first.bytes, second.bytes);
    EXPECT_EQ(*first.bytes, "abc");
    EXPECT_EQ(files.HeldBytes(), 3u);
    // Another file would take the copies past the cap.
    const SharedFiles::Found busy = files.Get("b", load);
    EXPECT_TRUE(busy.busy);
    EXPECT_FALSE(busy.bytes);
    EXPECT_EQ(files.HeldBytes(), 3u);
    // Once the answers let the copy go, there is room again.
    first = {};
    second = {};
    EXPECT_EQ(files.HeldBytes(), 0u);
    const SharedFiles::Found later = files.Get("b", load);
    EXPECT_FALSE(later.busy);
    ASSERT_TRUE(later.bytes);
    EXPECT_EQ(files.HeldBytes(), 3u);
    // A file that is not there is neither sent nor busy.
    const SharedFiles::Found none = files.Get("c", [] { return std::optional<std::string>(); });
    EXPECT_FALSE(none.bytes);
    EXPECT_FALSE(none.busy);
}

TEST(SharedFilesTest, AChangedFileIsReadAnewWhileTheOldCopyIsStillSent)
{
    SharedFiles files(100);
    const SharedFiles::Found old = files.Get("a", [] { return std::optional<std::string>("old"); });
    files.Forget("a");
    const SharedFiles::Found fresh =
        files.Get("a", [] { return std::optional<std::string>("fresh"); });
    ASSERT_TRUE(old.bytes);
    ASSERT_TRUE(fresh.bytes);
    EXPECT_EQ(*old.bytes, "old");
    EXPECT_EQ(*fresh.bytes, "fresh");
    EXPECT_EQ(files.HeldBytes(), 8u);
}

TEST(SharedFilesTest, ACopyLetGoAfterTheFilesAreGoneIsStillFreed)
{
    SharedFiles::Bytes kept;
    {
        SharedFiles files(100);
        kept = files.Get("a", [] { return std::optional<std::string>("abc"); }).bytes;
    }
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept, "abc");
    kept.reset();
}
} // namespace
