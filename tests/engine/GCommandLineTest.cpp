/*
 * Checks how a command line is cut into arguments, and how argv is first joined into one such
 * line. The program path and one blank after it are taken off, and the rest is split at commas,
 * not at blanks. FromArgv puts quotes around a program path with blanks so that Parse can still
 * tell where the path ends.
 */
#include "TestSupport.h"

#include "engine/GCommandLine.h"
#include "engine/GDebugLog.h"

#include <vector>

using testsupport::ReadFile;

namespace
{
using Args = std::vector<std::string>;

struct ParseCase
{
    const char* commandLine;
    Args arguments;
    // True only for an argument that is exactly "-editor" once its blanks are gone; other letter
    // case does not count.
    bool editor;
};

class GCommandLineParseTest : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(GCommandLineParseTest, SplitsAtCommas)
{
    GCommandLine commandLine;
    commandLine.Parse(GetParam().commandLine);
    EXPECT_EQ(commandLine.Arguments(), GetParam().arguments);
    EXPECT_EQ(commandLine.HasEditorFlag(), GetParam().editor);
}

// In "veltrane , -editor ," the text left after the path is ", -editor ,". Nothing stands before
// the first comma, which gives an empty argument, while the comma at the end adds none. An empty
// place in the middle is kept, as in "a,,b".
INSTANTIATE_TEST_SUITE_P(
    Cases, GCommandLineParseTest,
    ::testing::Values(ParseCase{"veltrane , -editor ,", {"", "-editor"}, true},
                      ParseCase{"veltrane -editor", {"-editor"}, true},
                      ParseCase{"veltrane -Editor", {"-Editor"}, false},
                      ParseCase{"veltrane -EDITOR,x", {"-EDITOR", "x"}, false},
                      ParseCase{"veltrane", {}, false}, ParseCase{"veltrane ", {}, false},
                      // Blanks inside an argument go; quotes group and are dropped.
                      ParseCase{"veltrane - edit or", {"-editor"}, true},
                      ParseCase{"\"/opt/My Games/veltrane\" \"a,b\", c d", {"a,b", "cd"}, false},
                      ParseCase{"\"/opt/My Games/veltrane\" -editor", {"-editor"}, true},
                      ParseCase{"veltrane a,,b", {"a", "", "b"}, false}));

class GCommandLineTest : public testsupport::HomeFixture
{
};

TEST_F(GCommandLineTest, LogsTheLineAndEveryArgument)
{
    // Parse writes its log lines as it runs, so the debug log must be open beforehand.
    GetDebugLog().Open(UserRoot());
    GCommandLine commandLine;
    commandLine.Parse("veltrane , -editor ,");
    GetDebugLog().Close();
    std::string log = ReadFile(UserRoot() + "/debug/debug.txt");
    EXPECT_NE(log.find("Command Line: veltrane , -editor ,\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Command Line argument:[]\nCommand Line argument:[-editor]\n"),
              std::string::npos)
        << log;
}

TEST(GCommandLineArgvTest, ArgvBecomesOneLineThatParsesBack)
{
    const char* plain[] = {"/usr/games/veltrane", "-editor", "x,y"};
    EXPECT_EQ(GCommandLine::FromArgv(3, plain), "/usr/games/veltrane -editor x,y");

    const char* spaced[] = {"/home/me/My Games/veltrane", ",", "-editor"};
    // The path has blanks and gets quotes, but the lone comma is passed on bare and so acts as a
    // separator when the line is parsed.
    std::string text = GCommandLine::FromArgv(3, spaced);
    EXPECT_EQ(text, "\"/home/me/My Games/veltrane\" , -editor");
    GCommandLine commandLine;
    commandLine.Parse(text);
    EXPECT_EQ(commandLine.Arguments(), (Args{"", "-editor"}));

    // With a count of zero the array is not needed and may be null.
    EXPECT_EQ(GCommandLine::FromArgv(0, nullptr), "");
    const char* alone[] = {"veltrane"};
    EXPECT_EQ(GCommandLine::FromArgv(1, alone), "veltrane");
}

TEST(GCommandLineArgvTest, ArgumentTextFollowsTheProgramPathAndOneBlank)
{
    // Only one of the two blanks is removed, so the other stays in front of "-editor". A quoted
    // path runs to its closing quote, and if that is absent the whole text counts as path and
    // nothing is left.
    EXPECT_EQ(GCommandLine::ArgumentText("game.exe  -editor"), " -editor");
    EXPECT_EQ(GCommandLine::ArgumentText("\"C:\\My Games\\game.exe\" -editor"), "-editor");
    EXPECT_EQ(GCommandLine::ArgumentText("\"unclosed path -editor"), "");
    EXPECT_EQ(GCommandLine::ArgumentText(""), "");
}

TEST(GCommandLineArgvTest, AccessorGivesOneObject)
{
    // Comparing addresses shows that both calls give the same object, not equal copies.
    EXPECT_EQ(&GetCommandLineArgs(), &GetCommandLineArgs());
}
} // namespace
