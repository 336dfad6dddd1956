#include "TestSupport.h"

#include "platform/FileSystem.h"

#include <filesystem>

using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

namespace
{
struct WildcardCase
{
    const char* pattern;
    const char* name;
    bool matches;
};

TEST(WildcardMatchTest, FollowsTheWindowsMeaning)
{
    const WildcardCase cases[] = {
        {"*.*", "readme", true},
        {"*.*", "a.b.c", true},
        {"*.*", ".hidden", true},
        {"*", "anything.txt", true},
        {"*.txt", "ship.txt", true},
        {"*.txt", "ship.TXT", true},
        {"*.TXT", "ship.txt", true},
        {"*.txt", "ship.txt2", false},
        {"*.txt", "shiptxt", false},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"a?c", "ABC", true},
        {"a*c*e", "abcde", true},
        {"a*c*e", "abcd", false},
        {"ship.*", "ship", true},
        {"ship.*", "ship.txt", true},
        {"ship.*", "shipyard", false},
        {"", "", true},
        {"", "a", false},
        {"**a**", "xax", true},
        {"*a", "aaab", false},
    };
    for (const WildcardCase& c : cases)
    {
        EXPECT_EQ(platform::WildcardMatch(c.pattern, c.name), c.matches)
            << c.pattern << " vs " << c.name;
    }
}

TEST(FindEntriesTest, SortsCaseInsensitivelyAndMarksFolders)
{
    TempDir dir;
    WriteFile(dir / "Data/b.txt", "");
    WriteFile(dir / "Data/A.txt", "");
    WriteFile(dir / "Data/c.TXT", "");
    WriteFile(dir / "Data/.hidden.txt", "");
    WriteFile(dir / "Data/skip.ini", "");
    std::filesystem::create_directory(dir / "Data/Folder.txt");

    // The folder part is found whatever its letter case.
    auto entries = platform::FindEntries(dir / "data/*.txt");
    std::vector<std::string> names;
    for (const auto& entry : entries)
    {
        names.push_back(entry.name);
        EXPECT_EQ(entry.isDirectory, entry.name == "Folder.txt") << entry.name;
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{".hidden.txt", "A.txt", "b.txt", "c.TXT", "Folder.txt"}));

    EXPECT_TRUE(platform::FindEntries(dir / "missing/*.*").empty());
    EXPECT_EQ(platform::FindEntries(dir / "Data\\skip.*").size(), 1u);
}

TEST(ResolvePathTest, FindsNamesThatDifferOnlyInCase)
{
    TempDir dir;
    WriteFile(dir / "data/ships/foo.dds", "x");
    EXPECT_EQ(platform::ResolvePath(dir / "data/ships/foo.dds"), dir / "data/ships/foo.dds");
    EXPECT_EQ(platform::ResolvePath(dir / "DATA/Ships/Foo.DDS"), dir / "data/ships/foo.dds");
    EXPECT_EQ(platform::ResolvePath(dir.str() + "\\Data\\SHIPS\\foo.dds"),
              dir / "data/ships/foo.dds");
    // Nothing to find: the normalised input comes back.
    EXPECT_EQ(platform::ResolvePath(dir.str() + "\\data\\nothing\\foo.dds"),
              dir / "data/nothing/foo.dds");
    EXPECT_EQ(platform::ResolvePath(""), "");
}

TEST(ResolvePathTest, WorksOnRelativePaths)
{
    // Tests run from the repository root, which has a "src" folder.
    EXPECT_EQ(platform::ResolvePath("SRC/Platform/FILESYSTEM.h"), "src/platform/FileSystem.h");
    EXPECT_EQ(platform::ResolvePath("./Src"), "./src");
}

TEST(WriteFileAtomicallyTest, WritesAndReplacesLeavingNoTemporaryFiles)
{
    TempDir dir;
    std::string target = dir / "prefs.ini";
    ASSERT_TRUE(platform::WriteFileAtomically(target, "first"));
    EXPECT_EQ(ReadFile(target), "first");
    ASSERT_TRUE(platform::WriteFileAtomically(target, std::string("sec\0ond", 7)));
    EXPECT_EQ(ReadFile(target), std::string("sec\0ond", 7));
    ASSERT_TRUE(platform::WriteFileAtomically(target, ""));
    EXPECT_EQ(ReadFile(target), "");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(WriteFileAtomicallyTest, FailureKeepsTheOldFile)
{
    TempDir dir;
    EXPECT_FALSE(platform::WriteFileAtomically(dir / "missing/file.txt", "x"));
    EXPECT_FALSE(platform::WriteFileAtomically(dir.str() + "/", "x"));

    // A folder in the way cannot be replaced by a file.
    std::filesystem::create_directory(dir / "busy");
    WriteFile(dir / "busy/keep.txt", "old");
    EXPECT_FALSE(platform::WriteFileAtomically(dir / "busy", "new"));
    EXPECT_EQ(ReadFile(dir / "busy/keep.txt"), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(WriteFileAtomicallyTest, ReplacesAFileWhoseNameDiffersInCase)
{
    TempDir dir;
    WriteFile(dir / "Options.ini", "old");
    ASSERT_TRUE(platform::WriteFileAtomically(dir / "options.ini", "new"));
    EXPECT_EQ(ReadFile(dir / "Options.ini"), "new");
    EXPECT_FALSE(std::filesystem::exists(dir / "options.ini"));
}
} // namespace
