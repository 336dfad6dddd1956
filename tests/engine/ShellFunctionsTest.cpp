#include "RecordingDesktop.h"

#include "engine/ShellFunctions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
TEST(ShellFunctionsTest, MailFieldsArePercentEncoded)
{
    std::string link = MakeBugReportMailLink("a&b?c d\nline=2%");
    std::string prefix = std::string("mailto:") + kSupportMailAddress + "?subject=bugreport&body=";
    ASSERT_EQ(link.rfind(prefix, 0), 0u) << link;
    EXPECT_EQ(link.substr(prefix.size()), "a%26b%3Fc%20d%0Aline%3D2%25");
}

TEST(ShellFunctionsTest, AssertionTextSurvivesTheLink)
{
    std::string body = "Assertion failure:filename:../src/Game,linenum:42,build:Full 1.61 Preview";
    std::string link = MakeBugReportMailLink(body);
    // Only one '?' and one '&' remain: the ones that separate the fields.
    EXPECT_EQ(std::count(link.begin(), link.end(), '?'), 1);
    EXPECT_EQ(std::count(link.begin(), link.end(), '&'), 1);
    EXPECT_EQ(link.find(' '), std::string::npos);
    EXPECT_NE(link.find("Full%201.61%20Preview"), std::string::npos);
}

// A target goes to the desktop as it is; its outcome is told at the desktop's next poll, not
// from inside the call.
TEST(ShellFunctionsTest, OpenWithShellHandsTheTargetToTheDesktop)
{
    testsupport::RecordingDesktop desktop;
    const std::vector<std::string> targets = {"/games/veltrane/VLT Manual.pdf",
                                              "https://example.invalid/page?content=pack",
                                              MakeBugReportMailLink("body")};
    std::vector<bool> outcomes;
    for (const std::string& target : targets)
    {
        OpenWithShell(target, [&outcomes](bool opened) { outcomes.push_back(opened); });
    }
    EXPECT_EQ(desktop.targets, targets);
    EXPECT_TRUE(outcomes.empty());
    desktop.Poll();
    EXPECT_EQ(outcomes, (std::vector<bool>{true, true, true}));
    OpenWithShell("/no/outcome/asked.pdf", nullptr);
    EXPECT_EQ(desktop.targets.back(), "/no/outcome/asked.pdf");
}
} // namespace
