#pragma once
#include <string>
#include <string_view>

// Small text helpers shared by every subsystem. All return new strings.

// A copy without trailing spaces, carriage returns and line feeds (tabs stay).
// Texts of 1024 characters or more are copied unchanged.
std::string MakeTrimmedString(std::string_view text);
std::string ToLowerCase(std::string_view text);
std::string ToUpperCase(std::string_view text);
// A copy without space characters (other blanks stay).
std::string RemoveSpaces(std::string_view text);
// The fonts' code page has a blank that joins the words on either side: it is measured and
// drawn as a space, but a line is never broken there.
constexpr char kNoBreakSpace = '\xA0';
// A copy whose spaces join their words: a file path shown in a text then wraps only at its
// separators, so no line ends inside a name.
std::string NoBreakSpaces(std::string_view text);
// The text when it has at most 23 characters, else its first 23 and "...".
std::string AbbreviateText(std::string_view text);
// "0%d" below 10, "%d" otherwise.
std::string FormatTwoDigits(int n);
// n with "," between groups of three digits; negative values get a leading "-".
std::string FormatThousands(int n);
// The character a DirectInput key code types in a text field, or 0.
char ScanCodeToChar(int keyCode);
// Blanks as the text files know them: space, tab, CR, LF, vertical tab, form feed.
bool IsBlank(char c);
// Views without the leading or trailing blanks.
std::string_view TrimLeft(std::string_view text);
std::string_view TrimRight(std::string_view text);
// printf-style formatting into a string (the C locale's number format, as files expect).
std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
