/*
 * Checks the file helpers against real files and folders made under the fixture's home folder:
 * reading spreadsheets, testing for a file, listing by pattern and deleting a tree. Paths are
 * often asked for in another letter case than they have on disk, so the lookups must ignore case.
 * Failures are checked twice, by the value returned and by the line in the debug log. The deletion
 * tests also check what must still be there afterwards.
 */
#include "TestSupport.h"

#include "engine/FileFunctions.h"
#include "engine/GDebugLog.h"
#include "engine/GFileList.h"

#include <filesystem>

#include <sys/wait.h>
#include <unistd.h>

using testsupport::ReadFile;
using testsupport::WriteFile;
namespace fs = std::filesystem;

namespace
{
class FileFunctionsTest : public testsupport::UserRootFixture
{
protected:
};

TEST_F(FileFunctionsTest, SpreadsheetKeepsOnlyHashLines)
{
    std::string path = home_ / "Behaviors.CSV";
    // Only lines that begin with "#" count, so the one with a blank before it is dropped. The
    // carriage return goes too, and the last line is read although it has no line end.
    WriteFile(path, "#a,b,c\r\nignored\n\n #indented\n#\"q,r\",s\n#last");
    EXPECT_EQ(LoadSpreadsheet(home_ / "behaviors.csv"),
              (std::vector<std::string>{"#a,b,c", "#\"q,r\",s", "#last"}));

    std::vector<std::string> lines{"kept"};
    ReadSpreadsheetLines(path, lines);
    // The lines are added to what the vector holds: "kept" plus the three from the file make four.
    EXPECT_EQ(lines.size(), 4u);
    EXPECT_TRUE(LoadSpreadsheet("x").empty());
}

TEST_F(FileFunctionsTest, MissingSpreadsheetIsLogged)
{
    std::string path = home_ / "none.csv";
    EXPECT_TRUE(LoadSpreadsheet(path).empty());
    // A folder given as the path also yields no lines.
    EXPECT_TRUE(LoadSpreadsheet(home_.str()).empty());
    EXPECT_NE(DebugLogText().find("Failed to find spreadsheet: " + path + "\n"), std::string::npos);
}

TEST_F(FileFunctionsTest, FileExistsForFilesOnly)
{
    WriteFile(home_ / "Save/Game.ini", "");
    EXPECT_TRUE(FileExists(home_ / "Save/Game.ini"));
    EXPECT_TRUE(FileExists(home_ / "save/game.INI"));
    EXPECT_FALSE(FileExists(home_ / "save"));
    EXPECT_FALSE(FileExists(home_ / "save/other.ini"));
    EXPECT_FALSE(FileExists(""));
    // The link itself is there but its target is not, and that counts as no file.
    fs::create_symlink(home_ / "nowhere", home_ / "dangling");
    EXPECT_FALSE(FileExists(home_ / "dangling"));
}

TEST_F(FileFunctionsTest, FileListMatchesSkipsDotNamesAndSorts)
{
    std::string data = home_ / "data/ships";
    WriteFile(data + "/b.txt", "");
    WriteFile(data + "/A.TXT", "");
    WriteFile(data + "/c.ini", "");
    WriteFile(data + "/.secret.txt", "");
    fs::create_directories(data + "/.hidden");
    fs::create_directories(data + "/Zeta");
    // A folder whose name matches "*.txt": the file search below lists it too, and the directory
    // search finds it again.
    fs::create_directories(data + "/alpha.txt");

    GFileList list;
    list.FindFiles(home_ / "Data/Ships/*.txt");
    // The folder part is spelled as in the pattern, "Data/Ships", while the names themselves keep
    // their letter case from disk.
    EXPECT_EQ(list.Names(),
              (std::vector<std::string>{home_ / "Data/Ships/A.TXT", home_ / "Data/Ships/alpha.txt",
                                        home_ / "Data/Ships/b.txt"}));

    // Searches append; "*.*" takes names without a dot as well.
    list.FindDirectories(data + "/*.*");
    ASSERT_EQ(list.Names().size(), 5u);
    EXPECT_EQ(list.Names()[3], data + "/alpha.txt");
    // "Zeta" comes after "alpha.txt", so sorting ignores case; by byte value "Z" would be first.
    // Both stand behind "b.txt" from the earlier search, so each search sorts only its own names.
    EXPECT_EQ(list.Names()[4], data + "/Zeta");

    GFileList none;
    none.FindFiles(home_ / "missing/*.*");
    EXPECT_TRUE(none.Names().empty());
}

TEST_F(FileFunctionsTest, FileListPrefixIsTheTextBeforeTheFirstStar)
{
    WriteFile(home_ / "d/ab.txt", "");
    GFileList list;
    // The text before the star is "d/a", and the entry found is "ab.txt", which together give
    // "d/aab.txt".
    list.FindFiles(home_ / "d/a*.txt");
    // The prefix keeps the letters before "*", as the game's patterns never have any.
    EXPECT_EQ(list.Names(), (std::vector<std::string>{home_ / "d/aab.txt"}));
}

// The prefix flag: on (the default) every name carries the pattern's text before its first
// "*", which Prefix gives; off, names are the entries' own and the prefix stays as it was.
TEST_F(FileFunctionsTest, FileListPrefixFlagDecidesWhetherNamesCarryTheFolder)
{
    const std::string data = home_ / "data/ships";
    WriteFile(data + "/a.txt", "");
    WriteFile(data + "/b.ini", "");
    struct Case
    {
        const char* what;
        // flags[i] is set just before patterns[i] is searched. When there are fewer flags than
        // patterns, the remaining searches run with the flag as it stands.
        std::vector<bool> flags;
        std::vector<std::string> patterns;
        std::vector<std::string> names;
        // The prefix expected after the last search of the case.
        std::string prefix;
    };
    const std::vector<Case> cases = {
        {"on by default", {}, {data + "/*.txt"}, {data + "/a.txt"}, data + "/"},
        {"on", {true}, {data + "/*.ini"}, {data + "/b.ini"}, data + "/"},
        {"off", {false}, {data + "/*.txt"}, {"a.txt"}, ""},
        {"off after a search with it on keeps that prefix",
         {true, false},
         {data + "/*.txt", data + "/*.ini"},
         {data + "/a.txt", "b.ini"},
         data + "/"},
        {"a pattern without a star is its own prefix",
         {true},
         {data + "/a.txt"},
         {data + "/a.txta.txt"},
         data + "/a.txt"},
    };
    for (const Case& c : cases)
    {
        // A new list for each case, as both names and prefix would otherwise carry over from the
        // one before.
        GFileList list;
        for (std::size_t i = 0; i < c.patterns.size(); ++i)
        {
            if (i < c.flags.size())
            {
                list.SetUsePrefix(c.flags[i]);
            }
            list.FindFiles(c.patterns[i]);
        }
        EXPECT_EQ(list.Names(), c.names) << c.what;
        EXPECT_EQ(list.Prefix(), c.prefix) << c.what;
    }
}

TEST_F(FileFunctionsTest, DeleteDirectoryTreeRemovesEverything)
{
    std::string root = home_ / "campaign";
    WriteFile(root + "/a.txt", "a");
    WriteFile(root + "/.dotfile", "d");
    WriteFile(root + "/fleets/f1.txt", "f");
    WriteFile(root + "/fleets/deeper/still/x.txt", "x");
    fs::create_directories(root + "/empty");
    EXPECT_TRUE(DeleteDirectoryTree(home_ / "Campaign"));
    EXPECT_FALSE(fs::exists(root));
}

TEST_F(FileFunctionsTest, DeleteDirectoryTreeNeverFollowsLinks)
{
    std::string outside = home_ / "outside";
    WriteFile(outside + "/precious.txt", "keep");
    std::string root = home_ / "tree";
    WriteFile(root + "/own.txt", "");
    fs::create_directory_symlink(outside, root + "/linkdir");
    fs::create_symlink(outside + "/precious.txt", root + "/linkfile");
    fs::create_directory_symlink(outside, home_ / "toplink");

    EXPECT_TRUE(DeleteDirectoryTree(root));
    EXPECT_FALSE(fs::exists(fs::symlink_status(root)));
    // A link given as the folder itself goes, its target stays.
    EXPECT_TRUE(DeleteDirectoryTree(home_ / "toplink"));
    // symlink_status looks at the link and not at its target, so a link left behind with its
    // target gone would still be noticed.
    EXPECT_FALSE(fs::exists(fs::symlink_status(home_ / "toplink")));
    EXPECT_EQ(ReadFile(outside + "/precious.txt"), "keep");
}

TEST_F(FileFunctionsTest, DeleteDirectoryTreeReportsWhatItCouldNotRemove)
{
    EXPECT_FALSE(DeleteDirectoryTree(home_ / "missing"));
    EXPECT_NE(DebugLogText().find("Error removing " + (home_ / "missing")), std::string::npos);

    std::string root = home_ / "locked";
    WriteFile(root + "/a.txt", "");
    WriteFile(root + "/sub/b.txt", "");
    // Deletion runs in a child without root rights so the read-only folder really is.
    fs::permissions(root + "/sub", fs::perms::owner_read | fs::perms::owner_exec);
    const uid_t nobody = 65534;
    // Root could delete from the folder despite its mode. The tree and the home folder are
    // therefore given to the user that the child turns into, which then owns them but has no write
    // right in "sub". The iterator does not yield root itself, so that is changed separately.
    if (geteuid() == 0)
    {
        for (const auto& entry : fs::recursive_directory_iterator(root))
        {
            ASSERT_EQ(lchown(entry.path().c_str(), nobody, nobody), 0);
        }
        ASSERT_EQ(lchown(root.c_str(), nobody, nobody), 0);
        ASSERT_EQ(chown(home_.str().c_str(), nobody, nobody), 0);
    }
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // The group has to change first, because once the user is dropped the process may no
        // longer change its group. Exit code 3 keeps this failure apart from 1, which means that
        // the deletion claimed success.
        if (geteuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0))
        {
            _exit(3);
        }
        // _exit ends the child at once, without running the test program's exit handlers or the
        // remaining tests a second time.
        _exit(DeleteDirectoryTree(root) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the deletion claimed success";
    EXPECT_TRUE(fs::exists(root + "/sub/b.txt"));
    // One file that cannot be removed does not stop the rest: "a.txt" is gone while "sub/b.txt"
    // stays.
    EXPECT_FALSE(fs::exists(root + "/a.txt"));
    EXPECT_NE(DebugLogText().find("Error deleting " + root + "/sub/b.txt"), std::string::npos);
    // Without the write right the file left in "sub" could not be removed by an ordinary user
    // afterwards.
    fs::permissions(root + "/sub", fs::perms::owner_all);
}
} // namespace
