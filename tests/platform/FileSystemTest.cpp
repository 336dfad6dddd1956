/*
 * Checks Windows-style file lookup on a case-sensitive file system, and file replacement that
 * leaves either the whole old content or the whole new one. The lookup tests cover wildcards,
 * folder listings and path resolution. The writing tests run against a fresh temporary folder and
 * often count its entries afterwards, which exposes leftover temporary files. AtomicFileWriter is
 * also driven step by step, from Write through Finish to Commit, and injected faults stop a save
 * at each stage in turn.
 */
#include "TestSupport.h"

#include "platform/AtomicFileWriter.h"
#include "platform/FileSystem.h"

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>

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
    // A pattern must cover the whole name, so "*a" fails on "aaab" although an "a" matches early
    // on. "?" needs exactly one character. A final ".*" also accepts a name without a dot, which
    // is why "*.*" matches "readme" and "ship.*" matches "ship" but not "shipyard".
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
    // Plain byte order would put "Folder.txt" before "b.txt", since capitals sort first. Names
    // starting with a dot are listed like the others.
    EXPECT_EQ(names,
              (std::vector<std::string>{".hidden.txt", "A.txt", "b.txt", "c.TXT", "Folder.txt"}));

    EXPECT_TRUE(platform::FindEntries(dir / "missing/*.*").empty());
    // A backslash separates folders here as well, and a folder that doesn't exist gives an empty
    // list instead of an error.
    EXPECT_EQ(platform::FindEntries(dir / "Data\\skip.*").size(), 1u);
}

TEST(ResolvePathTest, FindsNamesThatDifferOnlyInCase)
{
    TempDir dir;
    WriteFile(dir / "data/ships/foo.dds", "x");
    EXPECT_EQ(platform::ResolvePath(dir / "data/ships/foo.dds"), dir / "data/ships/foo.dds");
    EXPECT_EQ(platform::ResolvePath(dir / "DATA/Ships/Foo.DDS"), dir / "data/ships/foo.dds");
    // Backslashes are turned into slashes before the search, and each folder name takes the
    // spelling found on disk.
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
    // The leading "./" is kept; only the letter case of the name is corrected.
    EXPECT_EQ(platform::ResolvePath("./Src"), "./src");
}

TEST(WriteFileAtomicallyTest, WritesAndReplacesLeavingNoTemporaryFiles)
{
    TempDir dir;
    std::string target = dir / "prefs.ini";
    ASSERT_TRUE(platform::WriteFileAtomically(target, "first"));
    EXPECT_EQ(ReadFile(target), "first");
    // The length 7 is given because the text holds a zero byte; without it the string would end
    // after "sec". The writer must go by the size of the text, not by a terminator.
    ASSERT_TRUE(platform::WriteFileAtomically(target, std::string("sec\0ond", 7)));
    EXPECT_EQ(ReadFile(target), std::string("sec\0ond", 7));
    ASSERT_TRUE(platform::WriteFileAtomically(target, ""));
    EXPECT_EQ(ReadFile(target), "");
    // Counts the folder's entries; one means that only the target is there.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(WriteFileAtomicallyTest, FailureKeepsTheOldFile)
{
    TempDir dir;
    // A missing parent folder is not created, and a path ending in a slash names no file, so both
    // calls fail.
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
    // The name is first matched to the existing file. Otherwise a case-sensitive disk would end up
    // with two files, and a later lookup could pick the old one.
    ASSERT_TRUE(platform::WriteFileAtomically(dir / "options.ini", "new"));
    EXPECT_EQ(ReadFile(dir / "Options.ini"), "new");
    EXPECT_FALSE(std::filesystem::exists(dir / "options.ini"));
}

TEST(WriteFileAtomicallyTest, LandsWhenATemporaryNameIsAlreadyTaken)
{
    // A killed save leaves its temporary file, and the next run may get the same process
    // id: every name this process would try first is taken.
    TempDir dir;
    std::string target = dir / "sc.dat";
    WriteFile(target, "old");
    // Temporary names are the target, ".tmp", the process id, "-" and a counter. The loop below
    // takes the counters 0 to 999 for this very process.
    const std::string stem = target + ".tmp" + std::to_string(getpid()) + "-";
    for (int n = 0; n < 1000; ++n)
    {
        WriteFile(stem + std::to_string(n), "left by a killed run");
    }
    for (int round = 0; round < 3; ++round)
    {
        const std::string text = "scores " + std::to_string(round);
        ASSERT_TRUE(platform::WriteFileAtomically(target, text)) << round;
        EXPECT_EQ(ReadFile(target), text);
    }
    EXPECT_EQ(ReadFile(stem + "0"), "left by a killed run");
    // The 1000 leftovers plus the target make 1001: the writer found free names, removed its own
    // temporary files and left the others alone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1001);
}

TEST(WriteFileAtomicallyTest, AReaderOfTheOldFileKeepsTheWholeOldContent)
{
    // A rewrite in place would cut the file under a reader that opened it first.
    TempDir dir;
    std::string target = dir / "config.txt";
    // Longer than a stream's usual buffer, so part of the old text is still unread when the file
    // is replaced.
    const std::string oldText(100000, 'o');
    WriteFile(target, oldText);
    std::ifstream reader(target, std::ios::binary);
    ASSERT_TRUE(reader.is_open());
    // The new file is renamed over the old name. An open stream keeps reading the old file, whose
    // data lives until it is closed.
    ASSERT_TRUE(platform::WriteFileAtomically(target, "new"));
    std::string seen((std::istreambuf_iterator<char>(reader)), std::istreambuf_iterator<char>());
    EXPECT_EQ(seen.size(), oldText.size());
    EXPECT_EQ(seen, oldText);
    EXPECT_EQ(ReadFile(target), "new");
}

TEST(AtomicFileWriterTest, NothingReachesTheTargetBeforeCommit)
{
    TempDir dir;
    std::string target = dir / "file.txt";
    WriteFile(target, "old");
    {
        platform::AtomicFileWriter writer(target);
        ASSERT_TRUE(writer.IsOpen());
        EXPECT_TRUE(writer.Write("new"));
        // Finish completes the temporary file so that it can be read back in full, but leaves the
        // target alone. Only Commit puts it in place.
        ASSERT_TRUE(writer.Finish());
        EXPECT_EQ(ReadFile(writer.TemporaryPath()), "new");
        EXPECT_EQ(ReadFile(target), "old");
        // Dropped without Commit.
    }
    EXPECT_EQ(ReadFile(target), "old");
    // The writer's destructor has removed the uncommitted temporary file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

    platform::AtomicFileWriter writer(target);
    ASSERT_TRUE(writer.Write("newer"));
    // Commit works without a call to Finish before it. A second Commit returns false because the
    // writer has nothing left to put in place.
    ASSERT_TRUE(writer.Commit());
    EXPECT_EQ(ReadFile(target), "newer");
    EXPECT_FALSE(writer.Commit());
}

TEST(AtomicFileWriterTest, KnowsItsOwnTemporaryNames)
{
    // A match needs a file name, ".tmp", digits, "-" and digits, and may end in "-" with exactly
    // 16 lowercase hex digits. "a.tmp12-3-0123" fails with only four of them, and capitals fail
    // too. The check must stay this strict because clean-up deletes by these names, and a player's
    // "notes.tmp" must not qualify.
    const std::pair<const char*, bool> cases[] = {
        {"config.txt.tmp12-0", true},
        {"sc.dat.tmp4021-17", true},
        {"deployed.txt.tmp1-2-0123456789abcdef", true},
        {"config.txt", false},
        {".tmp12-0", false},
        {"a.tmp-0", false},
        {"a.tmp12-", false},
        {"a.tmp12-x", false},
        {"a.tmp12-3-0123", false},
        {"a.tmp12-3-0123456789ABCDEF", false},
        {"notes.tmp", false},
    };
    for (const auto& [name, matches] : cases)
    {
        EXPECT_EQ(platform::IsAtomicTemporaryName(name), matches) << name;
    }
}

TEST(AtomicFileWriterTest, StaleTemporaryFilesGoFreshOnesAndOthersStay)
{
    TempDir dir;
    const std::string root = dir / "root";
    const std::string stale[] = {root + "/config.txt.tmp7-0", root + "/ships/a.txt.tmp7-3",
                                 root + "/web/x.dat.tmp9-1-0123456789abcdef"};
    // An hour is well past the limit of 60 passed to the clean-up, so these files count as
    // abandoned.
    const auto longAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    for (const std::string& path : stale)
    {
        WriteFile(path, "partial");
        std::filesystem::last_write_time(path, longAgo);
    }
    // The name fits but the file was just written. Its age alone protects it, as it would a save
    // in progress.
    WriteFile(root + "/sc.dat.tmp8-0", "a save running right now");
    WriteFile(root + "/ships/keep.txt", "player file");
    // Nothing is removed through a link out of the folder.
    WriteFile(dir / "outside/x.txt.tmp1-1", "beyond a link");
    // Aged like the stale files, so that only the link stands between this file and removal.
    std::filesystem::last_write_time(dir / "outside/x.txt.tmp1-1", longAgo);
    std::filesystem::create_directory_symlink(dir / "outside", root + "/ships/link");

    // The return value counts the removed files: one directly in the root and one each in "ships"
    // and "web".
    EXPECT_EQ(platform::RemoveStaleTemporaryFiles(root, 60), 3);
    for (const std::string& path : stale)
    {
        EXPECT_FALSE(std::filesystem::exists(path)) << path;
    }
    EXPECT_TRUE(std::filesystem::exists(root + "/sc.dat.tmp8-0"));
    EXPECT_TRUE(std::filesystem::exists(root + "/ships/keep.txt"));
    EXPECT_TRUE(std::filesystem::exists(dir / "outside/x.txt.tmp1-1"));
}
} // namespace

namespace
{
// Makes every atomic write fail at one step for the life of the object.
class ScopedWriteFault
{
public:
    explicit ScopedWriteFault(platform::AtomicWriteStep step)
    {
        // The fault is set for the whole process, not for one writer, so it must be lifted before
        // any other save is expected to work.
        platform::InjectAtomicWriteFault(step);
    }
    ~ScopedWriteFault() { platform::InjectAtomicWriteFault(platform::AtomicWriteStep::None); }
    // A copy would lift the fault when it is destroyed, while the first object is still in use.
    ScopedWriteFault(const ScopedWriteFault&) = delete;
    ScopedWriteFault& operator=(const ScopedWriteFault&) = delete;
};

struct WriteFaultCase
{
    platform::AtomicWriteStep step;
    const char* name;
};

// A full disk or a quota may report itself at any of the steps; the last one comes after the
// rename, so the writer must put the old file back.
TEST(WriteFileAtomicallyTest, AFailureAtAnyStepKeepsTheOldFileAndIsReported)
{
    const WriteFaultCase cases[] = {
        {platform::AtomicWriteStep::Write, "write"},
        {platform::AtomicWriteStep::Flush, "flush"},
        {platform::AtomicWriteStep::Close, "close"},
        {platform::AtomicWriteStep::Rename, "rename"},
        {platform::AtomicWriteStep::FolderFlush, "folder flush"},
    };
    for (const WriteFaultCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each step gets its own folder, so leftovers of one failure can't change the entry count
        // of the next.
        TempDir dir;
        const std::string target = dir / "sc.dat";
        WriteFile(target, "old records");
        {
            // The inner block ends the fault before the second save below, which has to succeed.
            ScopedWriteFault fault(c.step);
            EXPECT_FALSE(platform::WriteFileAtomically(target, "new records"));
        }
        EXPECT_EQ(ReadFile(target), "old records");
        // No temporary file or second name is left beside it.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);

        // The next save, on a disk with room again, goes through.
        EXPECT_TRUE(platform::WriteFileAtomically(target, "new records"));
        EXPECT_EQ(ReadFile(target), "new records");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
    }
}

TEST(WriteFileAtomicallyTest, AFailedFolderFlushOfANewFileLeavesNoFile)
{
    TempDir dir;
    const std::string target = dir / "unl.dat";
    {
        ScopedWriteFault fault(platform::AtomicWriteStep::FolderFlush);
        // The rename has already created the file when the folder flush fails. With no old file to
        // put back, undoing the save means removing the new one, so the folder ends up empty.
        EXPECT_FALSE(platform::WriteFileAtomically(target, "[unlocks]\n"));
    }
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 0);
}
} // namespace
