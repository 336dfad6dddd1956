/*
 * Tests the reading of numbers from text and the writing of floats as text. The parsers skip
 * leading white space, take the longest numeric start and give 0 when there is none; too large a
 * value is clamped for int and float but becomes infinite for double. FormatExactDecimal is tested
 * together with ParseDecimalFloat, since its text has to read back as the same float.
 */
#include "TestSupport.h"

#include "engine/NumberConversion.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace
{
TEST(NumberConversionTest, Integers)
{
    // A sign counts only directly before a digit, so "- 5" is 0, and "0x10" stops at the x after
    // reading 0.
    const std::pair<const char*, int> cases[] = {
        {"42", 42},
        {"  \t\n-17", -17},
        {"+8", 8},
        {"12abc", 12},
        {"3.9", 3},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"- 5", 0},
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"-2147483649", std::numeric_limits<int>::min()},
        {"99999999999999999999999999999", 2147483647},
        {"0x10", 0},
    };
    for (const auto& [text, expected] : cases)
    {
        EXPECT_EQ(ParseDecimalInt(text), expected) << text;
    }
}

TEST(NumberConversionTest, Floats)
{
    // An exponent without digits is ignored, so "2e+" is 2. The words and hexadecimal forms that
    // strtod would take give 0 here.
    const std::pair<const char*, double> cases[] = {
        {"1.5", 1.5},   {"  -0.25", -0.25}, {".5", 0.5},        {"5.", 5.0},   {"1e3", 1000.0},
        {"1E-2", 0.01}, {"2e", 2.0},        {"2e+", 2.0},       {"3.5x", 3.5}, {"abc", 0.0},
        {".", 0.0},     {"-.", 0.0},        {"+.5e1", 5.0},     {"inf", 0.0},  {"nan", 0.0},
        {"0x1p3", 0.0}, {"1e-400", 0.0},    {"0.000e999", 0.0}, {"", 0.0},
    };
    for (const auto& [text, expected] : cases)
    {
        EXPECT_DOUBLE_EQ(ParseDecimalDouble(text), expected) << text;
    }
    EXPECT_TRUE(std::isinf(ParseDecimalDouble("1e400")));
    // The exponent alone does not decide: -0.001e312 is -1e309, beyond the largest double of about
    // 1.8e308.
    EXPECT_TRUE(std::isinf(ParseDecimalDouble("-0.001e312")));
    EXPECT_LT(ParseDecimalDouble("-1e400"), 0.0);
    EXPECT_EQ(ParseDecimalDouble("0.00001e-320"), 0.0);
}

TEST(NumberConversionTest, FloatsSaturateAtTheFloatRange)
{
    EXPECT_EQ(ParseDecimalFloat("1e39"), std::numeric_limits<float>::max());
    EXPECT_EQ(ParseDecimalFloat("-1e400"), -std::numeric_limits<float>::max());
    EXPECT_FLOAT_EQ(ParseDecimalFloat("0.1"), 0.1f);
}

// A saved number is read back as the very float that was saved, written as a plain decimal
// the game's readers take (no exponent), as short as that allows.
TEST(NumberConversionTest, ExactDecimalsReadBackAsTheSameFloat)
{
    // 1234.5678f is stored as about 1234.56775, which lies nearer to 1234.5677 than to 1234.5678.
    const std::pair<float, const char*> shown[] = {
        {0.35f, "0.35"}, {1.0f, "1"}, {0.0f, "0"}, {-2.5f, "-2.5"}, {1234.5678f, "1234.5677"},
    };
    for (const auto& [value, text] : shown)
    {
        EXPECT_EQ(FormatExactDecimal(value), text);
    }
    EXPECT_EQ(FormatExactDecimal(std::numeric_limits<float>::quiet_NaN()), "0");
    // A spread of values, the tiny and the huge among them.
    std::uint32_t bits = 12345u;
    for (int i = 0; i < 20000; ++i)
    {
        // Unsigned arithmetic wraps by definition, so the fixed start yields the same bit patterns
        // on each run.
        bits = bits * 1664525u + 1013904223u;
        float value = 0.0f;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value))
        {
            continue;
        }
        const std::string text = FormatExactDecimal(value);
        ASSERT_EQ(text.find_first_of("eE"), std::string::npos) << text;
        ASSERT_EQ(ParseDecimalFloat(text), value) << text;
    }
    for (float value : {0.349999994f, 0.1f + 0.2f, 1.0f / 3.0f, 4000.25f, 1e-7f, 3.4e38f})
    {
        EXPECT_EQ(ParseDecimalFloat(FormatExactDecimal(value)), value) << value;
    }
}
} // namespace
