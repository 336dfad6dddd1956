#include "TestSupport.h"

#include "platform/FileSystem.h"
#include "platform/FolderListings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>

using testsupport::TempDir;
using testsupport::WriteFile;

namespace
{
// Dates a folder's last change a minute back, as if nothing had touched it for a while.
void SettleFolder(const std::string& folder, long secondsBack = 60)
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const timespec times[2] = {now, {now.tv_sec - secondsBack, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, folder.c_str(), times, 0), 0);
}

bool Lists(const platform::FolderListings::Names& names, const std::string& name)
{
    return names && std::find(names->begin(), names->end(), name) != names->end();
}

TEST(FolderListingsTest, AFolderIsReadAgainOnlyWhenItsEntriesOrItsIdentityChange)
{
    TempDir dir;
    const std::string folder = dir / "bitmaps";
    WriteFile(folder + "/a.png", "x");
    SettleFolder(folder);
    platform::FolderListings listings;

    EXPECT_TRUE(Lists(listings.Read(folder), "a.png"));
    EXPECT_TRUE(Lists(listings.Read(folder), "a.png"));
    EXPECT_EQ(listings.Reads(), 1u);

    // A file rewritten in place changes no name, nor the folder's time: the listing stands.
    WriteFile(folder + "/a.png", "yy");
    EXPECT_TRUE(Lists(listings.Read(folder), "a.png"));
    EXPECT_EQ(listings.Reads(), 1u);

    // A new entry is seen at once; while the change is this recent the folder is read each time.
    WriteFile(folder + "/b.png", "x");
    EXPECT_TRUE(Lists(listings.Read(folder), "b.png"));
    EXPECT_TRUE(Lists(listings.Read(folder), "b.png"));
    EXPECT_EQ(listings.Reads(), 3u);
    SettleFolder(folder, 30);
    listings.Read(folder);
    listings.Read(folder);
    EXPECT_EQ(listings.Reads(), 4u);

    // Another folder at the same path, even one dated the same, is read anew.
    struct stat before
    {
    };
    ASSERT_EQ(stat(folder.c_str(), &before), 0);
    std::filesystem::rename(folder, dir / "old");
    WriteFile(folder + "/c.png", "x");
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, folder.c_str(), times, 0), 0);
    const auto names = listings.Read(folder);
    EXPECT_TRUE(Lists(names, "c.png"));
    EXPECT_FALSE(Lists(names, "a.png"));

    EXPECT_EQ(listings.Read(dir / "missing"), nullptr);
    EXPECT_EQ(listings.Read(folder + "/c.png"), nullptr) << "a file is no folder";
}

// A folder made again in place with its old time put back, as a copy that keeps times does:
// same device, same inode, same modification time, other entries. The change time, which
// no copy can set, tells the listing is stale.
TEST(FolderListingsTest, AFolderRefilledWithItsOldTimeRestoredIsReadAgain)
{
    TempDir dir;
    const std::string folder = dir / "data/ships";
    WriteFile(folder + "/hull.dds", "x");
    SettleFolder(folder);
    struct stat before
    {
    };
    ASSERT_EQ(stat(folder.c_str(), &before), 0);
    EXPECT_EQ(platform::ResolvePath(dir / "data/ships/HULL.DDS"), folder + "/hull.dds");

    // The copy comes later than the lookup, past the tick of the file clock.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::filesystem::remove(folder + "/hull.dds");
    WriteFile(folder + "/wing.dds", "x");
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, folder.c_str(), times, 0), 0);
    struct stat after
    {
    };
    ASSERT_EQ(stat(folder.c_str(), &after), 0);
    ASSERT_EQ(after.st_ino, before.st_ino);
    ASSERT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    ASSERT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);

    EXPECT_EQ(platform::ResolvePath(dir / "data/ships/WING.DDS"), folder + "/wing.dds");
    EXPECT_EQ(platform::ResolvePath(dir / "data/ships/HULL.DDS"), dir / "data/ships/HULL.DDS");
}

TEST(FolderListingsTest, ResolvingFindsANameAddedAfterALookupMissedIt)
{
    TempDir dir;
    WriteFile(dir / "data/ships/hull.dds", "x");
    SettleFolder(dir / "data/ships");
    EXPECT_EQ(platform::ResolvePath(dir / "DATA/Ships/WING.DDS"), dir / "DATA/Ships/WING.DDS");
    EXPECT_EQ(platform::ResolvePath(dir / "data/SHIPS/HULL.dds"), dir / "data/ships/hull.dds");

    WriteFile(dir / "data/ships/wing.dds", "x");
    EXPECT_EQ(platform::ResolvePath(dir / "DATA/Ships/WING.DDS"), dir / "data/ships/wing.dds");
    std::filesystem::remove(dir / "data/ships/wing.dds");
    SettleFolder(dir / "data/ships", 30);
    EXPECT_EQ(platform::ResolvePath(dir / "data/ships/WING.DDS"), dir / "data/ships/WING.DDS");
}
} // namespace
