/*
 * Turns text into integers, doubles and floats, and floats back into text, without using the C
 * locale. Both parsers step over blanks and take the sign themselves, then treat the digits as
 * unsigned. The double parser first scans how far the number reaches, passes just that range to
 * std::from_chars, and uses facts gathered in the scan when the result is out of range. The float
 * parser narrows that double, and the formatter runs its own output through the float parser
 * before trusting the short form.
 */
#include "engine/NumberConversion.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/TextFunctions.h"

namespace
{
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Index of the first character after the leading blanks.
std::size_t SkipBlanks(std::string_view text)
{
    // For text that is all blanks this ends at text.size(), so callers compare the index with the
    // size before reading a character.
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
    {
        ++i;
    }
    return i;
}
} // namespace

std::int32_t ParseDecimalInt(std::string_view text)
{
    std::size_t i = SkipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
    {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulate in 64 bits and stop growing once past the 32-bit range.
    constexpr std::int64_t kCap = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t value = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i)
    {
        // value is at most 2147483648 before each step, so the product cannot overflow 64 bits
        // however many digits follow.
        value = value * 10 + (text[i] - '0');
        if (value > kCap)
        {
            value = kCap;
        }
    }
    // The cap is one above INT32_MAX, so "-2147483648" negates to exactly INT32_MIN, while
    // "2147483648" is cut to INT32_MAX below.
    if (negative)
    {
        value = -value;
    }
    if (value > std::numeric_limits<std::int32_t>::max())
    {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(value);
}

double ParseDecimalDouble(std::string_view text)
{
    std::size_t i = SkipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
    {
        negative = text[i] == '-';
        ++i;
    }
    std::size_t start = i;

    // Mantissa: digits with at most one point and at least one digit somewhere.
    std::size_t integerDigits = 0, fractionDigits = 0;
    // The number equals 0.d... times ten to this power: "250" gives 3, "0.5" gives 0 and "0.05"
    // gives -1.
    long long leadingScale = 0; // decimal position of the first non-zero digit
    bool seenNonZero = false;
    for (; i < text.size() && IsDigit(text[i]); ++i)
    {
        ++integerDigits;
        if (seenNonZero || text[i] != '0')
        {
            if (!seenNonZero)
            {
                seenNonZero = true;
                leadingScale = 0;
            }
            ++leadingScale;
        }
    }
    if (i < text.size() && text[i] == '.')
    {
        std::size_t afterPoint = i + 1;
        std::size_t j = afterPoint;
        long long zeros = 0;
        for (; j < text.size() && IsDigit(text[j]); ++j)
        {
            ++fractionDigits;
            if (!seenNonZero)
            {
                if (text[j] == '0')
                {
                    ++zeros;
                }
                else
                {
                    seenNonZero = true;
                    leadingScale = -zeros;
                }
            }
        }
        if (integerDigits + fractionDigits > 0)
        {
            i = j;
        }
    }
    if (integerDigits + fractionDigits == 0)
    {
        return 0.0;
    }

    // Exponent only when it has digits.
    long long exponent = 0;
    // In "3e" or "3e+" the index stays before the letter, so the number is read as 3.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E'))
    {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
        {
            negativeExponent = text[j] == '-';
            ++j;
        }
        if (j < text.size() && IsDigit(text[j]))
        {
            for (; j < text.size() && IsDigit(text[j]); ++j)
            {
                // The clamp keeps a long run of exponent digits from overflowing; 1000000000 is
                // already far outside the double range.
                exponent = std::min(exponent * 10 + (text[j] - '0'), 1000000000LL);
            }
            if (negativeExponent)
            {
                exponent = -exponent;
            }
            i = j;
        }
    }

    double value = 0.0;
    // from_chars accepts no leading plus, which is why the range starts after the sign. When out
    // of range it leaves value untouched, so the branch below picks one: "1e400" has scale 1 + 400
    // and becomes infinity, "1e-400" has 1 - 400 and becomes 0.
    auto [end, error] =
        std::from_chars(text.data() + start, text.data() + i, value, std::chars_format::general);
    if (error == std::errc::result_out_of_range)
    {
        // Decide between overflow and underflow by the scale of the leading digit.
        value = (seenNonZero && leadingScale + exponent > 0)
                    ? std::numeric_limits<double>::infinity()
                    : 0.0;
    }
    else if (error != std::errc())
    {
        value = 0.0;
    }
    return negative ? -value : value;
}

float ParseDecimalFloat(std::string_view text)
{
    double value = ParseDecimalDouble(text);
    constexpr double kMax = std::numeric_limits<float>::max();
    if (std::isnan(value))
    {
        return 0.0f;
    }
    // Infinity from the double parser also lands here and becomes FLT_MAX.
    if (value > kMax)
    {
        return std::numeric_limits<float>::max();
    }
    if (value < -kMax)
    {
        return -std::numeric_limits<float>::max();
    }
    return static_cast<float>(value);
}

std::string FormatExactDecimal(float value)
{
    if (!std::isfinite(value))
    {
        return "0";
    }
    // Any finite float fits: the largest has 39 digits before the point, the smallest 44 zeros
    // after it and then at most 17 digits.
    char text[128];
    auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    std::string shortest(text, written.ptr);
    // The shortest text rounds to the float directly; read through a double, as the game reads,
    // a text on a rounding boundary could land one float off. The double's own digits never do.
    if (ParseDecimalFloat(shortest) == value)
    {
        return shortest;
    }
    written = std::to_chars(text, text + sizeof text, static_cast<double>(value),
                            std::chars_format::fixed);
    return std::string(text, written.ptr);
}
