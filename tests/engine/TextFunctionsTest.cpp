/*
 * Checks the text helpers at their limits: digit grouping, shortening, trimming, changes of case
 * and the table from scan codes to characters. The functions take plain values and return new
 * ones, so the tests share no state.
 */
#include "engine/TextFunctions.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace
{
TEST(TextFunctionsTest, FormatThousands)
{
    EXPECT_EQ(FormatThousands(0), "0");
    EXPECT_EQ(FormatThousands(7), "7");
    EXPECT_EQ(FormatThousands(999), "999");
    EXPECT_EQ(FormatThousands(1000), "1,000");
    EXPECT_EQ(FormatThousands(1001), "1,001");
    EXPECT_EQ(FormatThousands(100000), "100,000");
    EXPECT_EQ(FormatThousands(1000000), "1,000,000");
    EXPECT_EQ(FormatThousands(1000000000), "1,000,000,000");
    EXPECT_EQ(FormatThousands(INT_MAX), "2,147,483,647");
    // Negative values (a campaign overdraft) keep their digits.
    EXPECT_EQ(FormatThousands(-1500), "-1,500");
    EXPECT_EQ(FormatThousands(-5), "-5");
    // INT_MIN has no positive counterpart in an int, so simply negating it before grouping would
    // overflow.
    EXPECT_EQ(FormatThousands(INT_MIN), "-2,147,483,648");
}

TEST(TextFunctionsTest, AbbreviateText)
{
    std::string exact(23, 'a');
    EXPECT_EQ(AbbreviateText(exact), exact);
    // Up to 23 characters pass unchanged. The 24th is replaced by three dots, so the result, at
    // 26, is longer than the input.
    std::string longer = exact + "b";
    EXPECT_EQ(AbbreviateText(longer), exact + "...");
    EXPECT_EQ(AbbreviateText(""), "");
}

TEST(TextFunctionsTest, MakeTrimmedString)
{
    EXPECT_EQ(MakeTrimmedString("     "), "");
    EXPECT_EQ(MakeTrimmedString("name \r\n \n"), "name");
    // Spaces and line ends are trimmed from the end alone, and a tab stops the trimming.
    EXPECT_EQ(MakeTrimmedString("name\t\t"), "name\t\t");
    EXPECT_EQ(MakeTrimmedString("name\t "), "name\t");
    EXPECT_EQ(MakeTrimmedString("  lead"), "  lead");
    std::string shortEnough = std::string(1020, 'x') + "   ";
    EXPECT_EQ(MakeTrimmedString(shortEnough), std::string(1020, 'x'));
    // The limit counts the blanks too: 1020 + 3 = 1023 characters are trimmed, 1021 + 3 = 1024
    // come back untouched.
    std::string tooLong = std::string(1021, 'x') + "   ";
    EXPECT_EQ(MakeTrimmedString(tooLong), tooLong);
}

TEST(TextFunctionsTest, CaseAndSpaces)
{
    EXPECT_EQ(ToLowerCase("MainMenu_BATTLE 1"), "mainmenu_battle 1");
    EXPECT_EQ(ToUpperCase("mainmenu_battle"), "MAINMENU_BATTLE");
    std::string tooLong(1024, 'A');
    EXPECT_EQ(ToLowerCase(tooLong), tooLong);
    EXPECT_EQ(RemoveSpaces(" a b\tc "), "ab\tc");
    EXPECT_EQ(FormatTwoDigits(7), "07");
    EXPECT_EQ(FormatTwoDigits(0), "00");
    EXPECT_EQ(FormatTwoDigits(10), "10");
}

TEST(TextFunctionsTest, ScanCodeToCharCoversTheTable)
{
    struct Range
    {
        int first;
        const char* characters;
    };
    const Range table[] = {{2, "1234567890-"}, {16, "qwertyuiop"}, {30, "asdfghjkl"},
                           {40, "'"},          {44, "zxcvbnm,."},  {57, " "},
                           {71, "789-456"},    {79, "1230."}};
    // Codes outside the ranges stay '\0', the answer expected for keys without a character.
    std::string typed(256, '\0');
    for (const Range& range : table)
    {
        for (int i = 0; range.characters[i] != '\0'; ++i)
        {
            typed[static_cast<std::size_t>(range.first + i)] = range.characters[i];
        }
    }
    // Starts below 0 and runs past 255 so that codes outside the table are tried as well.
    for (int code = -1; code < 300; ++code)
    {
        char want = code >= 0 && code < 256 ? typed[static_cast<std::size_t>(code)] : '\0';
        EXPECT_EQ(ScanCodeToChar(code), want) << "code " << code;
    }
}
} // namespace
