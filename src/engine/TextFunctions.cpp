/*
 * Trims, converts, shortens and formats short texts, and maps key codes to characters. The
 * functions share no changing state and can be called in any order. Most return a new string,
 * while TrimLeft and TrimRight return views into the caller's text, which must outlive them.
 */
#include "engine/TextFunctions.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>

namespace
{
// The original copied long texts through a fixed work buffer and left them alone instead.
constexpr std::size_t kWorkBufferSize = 1024;
} // namespace

std::string MakeTrimmedString(std::string_view text)
{
    std::string result(text);
    // The limit counts bytes: 1023 are still trimmed, 1024 are not.
    if (result.size() >= kWorkBufferSize)
    {
        return result;
    }
    while (!result.empty() &&
           (result.back() == ' ' || result.back() == '\r' || result.back() == '\n'))
    {
        result.pop_back();
    }
    return result;
}

std::string ToLowerCase(std::string_view text)
{
    std::string result(text);
    // Long texts come back with their case unchanged, so a comparison that ignores case does not
    // work on them.
    if (result.size() >= kWorkBufferSize)
    {
        return result;
    }
    for (char& c : result)
    {
        // The cast is needed because std::tolower is undefined for negative values, which a plain
        // char above 0x7F can have.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return result;
}

std::string ToUpperCase(std::string_view text)
{
    std::string result(text);
    if (result.size() >= kWorkBufferSize)
    {
        return result;
    }
    for (char& c : result)
    {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return result;
}

std::string NoBreakSpaces(std::string_view text)
{
    std::string result(text);
    std::replace(result.begin(), result.end(), ' ', kNoBreakSpace);
    return result;
}

std::string RemoveSpaces(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (char c : text)
    {
        if (c != ' ')
        {
            result += c;
        }
    }
    return result;
}

std::string AbbreviateText(std::string_view text)
{
    if (text.size() <= 23)
    {
        return std::string(text);
    }
    // The limit applies before the dots are added: a text of 24 characters comes back 26 long.
    return std::string(text.substr(0, 23)) + "...";
}

std::string FormatTwoDigits(int n)
{
    return n < 10 ? "0" + std::to_string(n) : std::to_string(n);
}

std::string FormatThousands(int n)
{
    // Zero needs its own answer, since dropping leading zeros below would leave an empty string.
    if (n == 0)
    {
        return "0";
    }
    if (n < 0)
    {
        // Digit by digit a negative value would come out as a row of minus signs.
        long long magnitude = -static_cast<long long>(n);
        // The magnitude of the smallest int, 2147483648, does not fit an int, so it cannot go
        // through the recursive call and is written out.
        if (magnitude > 2147483647LL)
        {
            return "-2,147,483,648";
        }
        return "-" + FormatThousands(static_cast<int>(magnitude));
    }
    // Always written as a ten-digit value with separators, then the leading zeros and
    // commas are dropped, as the game's scores have always shown them.
    long long value = n;
    int billions = static_cast<int>(value / 1000000000LL);
    std::string full = std::to_string(billions);
    long long rest = value % 1000000000LL;
    // Each group starts at its highest digit: 100000000, 100000, then 100. For 1234567 this builds
    // "0,001,234,567", which is cut to "1,234,567" below.
    for (long long group = 100000000LL; group >= 1; group /= 1000)
    {
        full += ',';
        // Runs three times per group; for the last one the digit values are 100, 10 and 1.
        for (long long digit = group; digit >= group / 100 && digit >= 1; digit /= 10)
        {
            full += static_cast<char>('0' + static_cast<int>((rest / digit) % 10));
        }
    }
    std::size_t start = 0;
    while (start < full.size() && (full[start] == '0' || full[start] == ','))
    {
        ++start;
    }
    return full.substr(start);
}

char ScanCodeToChar(int keyCode)
{
    static constexpr char kRowQ[] = "qwertyuiop";
    static constexpr char kRowA[] = "asdfghjkl";
    static constexpr char kRowZ[] = "zxcvbnm";
    // The digit row starts with 1 at code 2, so code 4 gives '1' + 2 = '3'. Zero comes after 9 as
    // code 11 and is handled in the switch.
    if (keyCode >= 2 && keyCode <= 10)
    {
        return static_cast<char>('1' + keyCode - 2);
    }
    if (keyCode >= 16 && keyCode <= 25)
    {
        return kRowQ[keyCode - 16];
    }
    if (keyCode >= 30 && keyCode <= 38)
    {
        return kRowA[keyCode - 30];
    }
    if (keyCode >= 44 && keyCode <= 50)
    {
        return kRowZ[keyCode - 44];
    }
    // Codes that share a case are the main and the keypad key for the same character.
    switch (keyCode)
    {
    case 11:
    case 82:
        return '0';
    case 79:
        return '1';
    case 80:
        return '2';
    case 81:
        return '3';
    case 75:
        return '4';
    case 76:
        return '5';
    case 77:
        return '6';
    case 71:
        return '7';
    case 72:
        return '8';
    case 73:
        return '9';
    case 12:
    case 74:
        return '-';
    case 40:
        return '\'';
    case 51:
        return ',';
    case 52:
    case 83:
        return '.';
    case 57:
        return ' ';
    // Zero means that the key types nothing here, so callers must test for it before adding the
    // character to a text.
    default:
        return 0;
    }
}

std::string FormatText(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    // The first vsnprintf uses up its argument list, so measuring works on a copy and the original
    // is left for the writing pass.
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    // A formatting error gives a negative length and, like an empty result, returns an empty
    // string.
    if (length > 0)
    {
        // One extra character makes room for the terminating zero that vsnprintf writes; the
        // second resize cuts it off again.
        text.resize(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, args);
        text.resize(static_cast<std::size_t>(length));
    }
    va_end(args);
    return text;
}

bool IsBlank(char c)
{
    // A fixed list, unlike std::isspace, does not depend on the locale.
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view TrimLeft(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
    {
        ++i;
    }
    // For a text of blanks alone i equals the size, which substr accepts and answers with an empty
    // view.
    return text.substr(i);
}

std::string_view TrimRight(std::string_view text)
{
    std::size_t end = text.size();
    while (end > 0 && IsBlank(text[end - 1]))
    {
        --end;
    }
    return text.substr(0, end);
}
