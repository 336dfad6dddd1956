/*
 * Checks a reader that loads a whole file into memory and then hands it out line by line until its
 * end is reached. Load returns false for a missing file, a folder, an empty path or a file above
 * the size limit, and the reader is then empty and at its end. The reasons are looked for in the
 * debug log and the error log.
 */
#include "TestSupport.h"

#include "engine/GBufferedFile.h"
#include "engine/GDebugLog.h"

#include <filesystem>
#include <fstream>

using testsupport::ReadFile;
using testsupport::WriteFile;

namespace
{
class GBufferedFileTest : public testsupport::HomeFixture
{
protected:
    // Called while the debug log is still open, so it relies on the lines having reached the file
    // by then.
    std::string DebugText() { return ReadFile(UserRoot() + "/debug/debug.txt"); }
};

TEST_F(GBufferedFileTest, ReadsLinesWithEitherLineEnd)
{
    std::string path = home_ / "lines.txt";
    WriteFile(path, "one\r\ntwo\nthree\rstill three\r\n\nlast");
    GBufferedFile file;
    ASSERT_TRUE(file.Load(path));
    EXPECT_EQ(file.Data().size(), 33u);
    std::vector<std::string> lines;
    std::string line;
    // With a limit of 5, "three\rstill three" gives "three" and the rest of that line is skipped,
    // so the next read returns the blank line.
    while (file.ReadLine(line, 5))
    {
        lines.push_back(line);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three", "", "last"}));
    EXPECT_TRUE(file.AtEnd());
}

TEST_F(GBufferedFileTest, EmptyFileIsAtItsEnd)
{
    std::string path = home_ / "empty.txt";
    WriteFile(path, "");
    GBufferedFile file;
    // An empty file loads successfully, so AtEnd alone does not tell it from a failed load.
    EXPECT_TRUE(file.Load(path));
    EXPECT_TRUE(file.AtEnd());
    std::string line = "x";
    EXPECT_FALSE(file.ReadLine(line, 10));
}

TEST_F(GBufferedFileTest, MissingFilesAndFoldersAreLogged)
{
    GetDebugLog().Open(UserRoot());
    GBufferedFile file;
    EXPECT_FALSE(file.Load(home_ / "missing.txt"));
    EXPECT_FALSE(file.Load(home_.str()));
    EXPECT_TRUE(file.AtEnd());
    EXPECT_TRUE(file.Data().empty());
    // With no name to show, the debug line stops after "file", and the error log gets a message as
    // well.
    EXPECT_FALSE(file.Load(""));
    // Each line names the file that was not there.
    const std::string debug = DebugText();
    EXPECT_NE(debug.find("GBufferedFile failed to open file: " + (home_ / "missing.txt") + "\n"),
              std::string::npos)
        << debug;
    EXPECT_NE(debug.find("GBufferedFile failed to open file: " + home_.str() + "\n"),
              std::string::npos)
        << debug;
    EXPECT_NE(debug.find("GBufferedFile failed to open file\n"), std::string::npos) << debug;
    EXPECT_NE(ReadFile(ErrorLog()).find("GBufferedFile invalid file path"), std::string::npos);
}

TEST_F(GBufferedFileTest, SizeLimitIsInclusive)
{
    std::string path = home_ / "ten.txt";
    WriteFile(path, "0123456789");
    GBufferedFile file;
    EXPECT_TRUE(file.Load(path, 10));
    // The ten bytes fit a limit of 10 but not of 9. The failed load also clears the data kept from
    // the successful one.
    EXPECT_FALSE(file.Load(path, 9));
    EXPECT_TRUE(file.AtEnd());
    EXPECT_TRUE(file.Data().empty());
    EXPECT_NE(ReadFile(ErrorLog()).find("GBufferedFile File size > 1 gig"), std::string::npos);
}

TEST_F(GBufferedFileTest, RealLimitIsOneGibibyte)
{
    // A sparse file: nothing is written to disk.
    std::string path = home_ / "huge.bin";
    {
        // resize_file needs an existing file, so an empty one is created and closed first.
        std::ofstream out(path, std::ios::binary);
    }
    std::filesystem::resize_file(path, GBufferedFile::kMaxFileSize + 1);
    GBufferedFile file;
    EXPECT_FALSE(file.Load(path));
    EXPECT_NE(ReadFile(ErrorLog()).find("GBufferedFile File size > 1 gig"), std::string::npos);
}

TEST_F(GBufferedFileTest, OpensNamesInAnyLetterCase)
{
    WriteFile(home_ / "Data/Races/Terran.TXT", "x");
    GBufferedFile file;
    // Backslashes work as folder separators here, besides the letter case being ignored.
    EXPECT_TRUE(file.Load(home_ / "data\\races\\terran.txt"));
    EXPECT_EQ(file.Data(), "x");
}
} // namespace
