#include "engine/GSystemDesktopOpener.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "GameDesktop.h"
#include "ShellStub.h"
#include "TestSupport.h"
#include "engine/GHashTable.h"
#include "engine/ShellFunctions.h"
#include "engine/StringTable.h"

namespace
{
// Polls until the hand-over is answered (the stand-in ends at once; ten seconds at most).
std::optional<bool> Answer(GDesktopOpener& opener, const std::optional<bool>& answer)
{
    for (int i = 0; i < 1000 && !answer.has_value(); ++i)
    {
        opener.Poll();
        if (!answer.has_value())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return answer;
}

class DesktopOpenerTest : public testsupport::UserRootFixture
{
protected:
    // Hands the manual over with the script in bin standing in for xdg-open, and waits (ten
    // seconds at most) for the stand-in to make the named file in bin; false when it did not.
    static bool OpenWithStandIn(GSystemDesktopOpener& opener, const testsupport::TempDir& bin,
                                const std::string& script, const std::string& made,
                                std::optional<bool>& answer)
    {
        testsupport::WriteFile(bin / "xdg-open", script);
        std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
        const std::string oldPath = std::getenv("PATH");
        ::setenv("PATH", (bin.str() + ":" + oldPath).c_str(), 1);
        opener.Open("VLT Manual.pdf", [&answer](bool opened) { answer = opened; });
        ::setenv("PATH", oldPath.c_str(), 1);
        for (int i = 0; i < 1000 && !std::filesystem::exists(bin / made); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return std::filesystem::exists(bin / made);
    }
};

// The opener's exit status says whether the desktop showed the target: xdg-open ends with 3
// when nothing on the desktop can show it, and the game must hear that, not take the start of
// the opener for a shown page.
struct StatusCase
{
    int exitStatus;
    bool opened;
};

class DesktopOpenerStatusTest : public DesktopOpenerTest,
                                public ::testing::WithParamInterface<StatusCase>
{
};

TEST_P(DesktopOpenerStatusTest, TheOpenersExitStatusIsTheOutcome)
{
    testsupport::ShellStub desktop(GetParam().exitStatus);
    ASSERT_TRUE(desktop.Ready());
    GSystemDesktopOpener opener;
    std::optional<bool> answer;
    // Blanks, a semicolon and a quote stay in the one argument: no shell reads the target.
    const std::string target = "http://127.0.0.1:9/a page;rm -rf x'\"";
    opener.Open(target, [&](bool opened) { answer = opened; });
    EXPECT_FALSE(answer.has_value()) << "answered in a later frame, never inside Open";
    ASSERT_EQ(Answer(opener, answer), GetParam().opened);
    answer.reset();
    opener.Poll();
    EXPECT_FALSE(answer.has_value()) << "answered once, then forgotten";
    const std::string log = desktop.WaitForLog();
    EXPECT_EQ(log.substr(log.find('\n') + 1), target + "\n");
    const std::string said = DebugLogText();
    const std::string outcome =
        GetParam().opened ? "The desktop opened " + target
                          : "The desktop could not open " + target + " (its opener ended with 3)";
    const std::size_t first = said.find(outcome);
    ASSERT_NE(first, std::string::npos) << said;
    EXPECT_EQ(said.find(outcome, first + 1), std::string::npos) << "settled once: " << said;
}

INSTANTIATE_TEST_SUITE_P(Statuses, DesktopOpenerStatusTest,
                         ::testing::Values(StatusCase{0, true}, StatusCase{3, false}));

// On a desktop without an opener of its own, xdg-open runs the program it found and ends
// only when that is closed: an opener still running after the wait has found one.
TEST_F(DesktopOpenerTest, AnOpenerStillRunningHasFoundAProgram)
{
    testsupport::TempDir bin;
    GSystemDesktopOpener opener(0);
    std::optional<bool> answer;
    ASSERT_TRUE(OpenWithStandIn(opener, bin,
                                "#!/bin/sh\n: > \"" + bin.str() + "/started\"\nsleep 2\nexit 3\n",
                                "started", answer));
    opener.Poll();
    EXPECT_EQ(answer, std::optional<bool>(true));
    answer.reset();
    opener.Poll();
    EXPECT_FALSE(answer.has_value()) << "answered once, then forgotten";
    const std::string said = DebugLogText();
    const std::size_t first = said.find("The desktop is showing VLT Manual.pdf");
    ASSERT_NE(first, std::string::npos) << said;
    EXPECT_EQ(said.find("The desktop is showing", first + 1), std::string::npos)
        << "settled once: " << said;
}

// The opener, and whatever program it becomes, is left to the desktop: it runs in a session
// of its own, nothing is on its standard streams, and none of the game's open files reach it,
// not even one opened without close-on-exec (as a library may). So a viewer still open when
// the game ends holds nothing of it: whoever reads the game's output or pipes sees the end.
TEST_F(DesktopOpenerTest, TheOpenerHoldsNothingOfTheGame)
{
    int gamePipe[2] = {-1, -1};
    ASSERT_EQ(::pipe(gamePipe), 0);
    struct stat held;
    ASSERT_EQ(::fstat(gamePipe[1], &held), 0);
    testsupport::TempDir bin;
    // The stand-in tells its standard streams, its session and what its descriptors are, then
    // runs on until released (a minute at most). "$d" is its folder.
    const std::string standIn = "#!/bin/sh\nd='" + bin.str() + "'\n" + R"sh(
s0=$(readlink /proc/$$/fd/0)
s1=$(readlink /proc/$$/fd/1)
s2=$(readlink /proc/$$/fd/2)
sid=$(cut -d' ' -f6 /proc/$$/stat)
fds=
for f in /proc/$$/fd/*; do fds="$fds $(readlink "$f")"; done
printf '%s\n' "$s0" "$s1" "$s2" "$sid" "$fds" > "$d/report.part"
mv "$d/report.part" "$d/report"
i=0
while [ ! -e "$d/release" ] && [ $i -lt 600 ]; do sleep 0.1; i=$((i+1)); done
exit 0
)sh";
    GSystemDesktopOpener opener;
    std::optional<bool> answer;
    ASSERT_TRUE(OpenWithStandIn(opener, bin, standIn, "report", answer));

    // The game lets go of its pipe while the opener runs on: the pipe has no writer left.
    ::close(gamePipe[1]);
    pollfd end{gamePipe[0], POLLIN, 0};
    EXPECT_EQ(::poll(&end, 1, 0), 1);
    EXPECT_NE(end.revents & POLLHUP, 0) << "the opener holds the game's pipe";
    ::close(gamePipe[0]);
    testsupport::WriteFile(bin / "release", "");

    std::istringstream report(testsupport::ReadFile(bin / "report"));
    std::string line;
    for (int stream = 0; stream < 3; ++stream)
    {
        std::getline(report, line);
        EXPECT_EQ(line, "/dev/null") << "standard stream " << stream;
    }
    std::getline(report, line);
    EXPECT_NE(line, std::to_string(::getsid(0))) << "runs in the game's session";
    std::getline(report, line);
    EXPECT_EQ(line.find("pipe:[" + std::to_string(held.st_ino) + "]"), std::string::npos) << line;
    EXPECT_EQ(Answer(opener, answer), std::optional<bool>(true));
}

TEST_F(DesktopOpenerTest, NoOpenerToStartIsNotOpened)
{
    testsupport::TempDir empty;
    const std::string oldPath = std::getenv("PATH");
    ::setenv("PATH", empty.str().c_str(), 1);
    GSystemDesktopOpener opener;
    std::optional<bool> answer;
    opener.Open("VLT Manual.pdf", [&](bool opened) { answer = opened; });
    ::setenv("PATH", oldPath.c_str(), 1);
    EXPECT_FALSE(answer.has_value());
    opener.Poll();
    EXPECT_EQ(answer, std::optional<bool>(false));
}

// Nothing installed: nothing reaches the desktop, every hand-over is answered "not opened",
// and the log names the install that was missed.
TEST_F(DesktopOpenerTest, TheNullOpenerHandsNothingOverAndSaysWhy)
{
    GHook<GDesktopOpener>& hook = DesktopOpener();
    GDesktopOpener* installed = hook.Install(nullptr);
    testsupport::ShellStub desktop;
    std::optional<bool> answer;
    DesktopOpener()->Open("https://example.invalid/", [&](bool opened) { answer = opened; });
    EXPECT_FALSE(answer.has_value());
    DesktopOpener()->Poll();
    hook.Install(installed);
    EXPECT_EQ(answer, std::optional<bool>(false));
    EXPECT_FALSE(std::filesystem::exists(desktop.LogPath())) << "nothing was started";
    EXPECT_NE(DebugLogText().find("No desktop opener installed: the null one answers "
                                  "(InstallDesktopOpener was never called)"),
              std::string::npos);
}

// The report mail: when no mail program takes it, a box says where the report is kept.
TEST_F(DesktopOpenerTest, AReportMailNoProgramTookIsSaidInABox)
{
    GetStringTable().LoadSection("data/strings.ini", false);
    testsupport::ShellStub stub(3);
    testsupport::GameDesktop desktop;
    ::testing::internal::CaptureStderr();
    OpenBugReportMail();
    desktop.Settle();
    const std::string box = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(desktop.Pending(), 0u);
    EXPECT_EQ(stub.WaitForLog().find("mailto:"), stub.WaitForLog().find('\n') + 1);
    EXPECT_NE(box.find(GetString("BUGREPORT_NOT_OPENED_TEXT")), std::string::npos) << box;
    EXPECT_NE(box.find("errors.txt"), std::string::npos) << box;
}
} // namespace
