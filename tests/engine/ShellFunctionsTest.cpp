#include "engine/ShellFunctions.h"

#include <gtest/gtest.h>

#include <algorithm>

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

} // namespace
