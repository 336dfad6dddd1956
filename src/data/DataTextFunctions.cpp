/*
 * Turns untrusted names and fields into text that fits a file name, a path part or a single line
 * of a file. MakeSafeFilePath combines two of the steps: it cleans the name, then checks that the
 * finished path still lies inside the folder.
 */
#include "data/DataTextFunctions.h"

#include <cstdarg>
#include <cstdio>
#include <filesystem>

std::string MakeSafeFileName(std::string_view name)
{
    std::string safe;
    safe.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i)
    {
        char c = name[i];
        // Without the cast, bytes from 0x80 up could be negative and count as control characters,
        // which would spoil UTF-8 names.
        bool unsafe =
            c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
        // Dots go in pairs, so "a..b" becomes "a__b" while the single dot in "Mk.2" stays.
        if (c == '.' && i + 1 < name.size() && name[i + 1] == '.')
        {
            safe += "__";
            ++i;
            continue;
        }
        safe += unsafe ? '_' : c;
    }
    // A leading dot would hide the file from the folder listings that load it again.
    if (safe.empty() || safe.front() == '.')
    {
        safe.insert(safe.begin(), '_');
    }
    return safe;
}

bool IsPathInsideFolder(const std::string& folder, const std::string& path)
{
    namespace fs = std::filesystem;
    fs::path base = fs::path(folder).lexically_normal();
    fs::path full = fs::path(path).lexically_normal();
    // For folder "ships", the path "ships/../x.txt" gives "../x.txt", whose first part shows that
    // it leaves the folder.
    fs::path relative = full.lexically_relative(base);
    if (relative.empty() || relative == ".")
    {
        return false;
    }
    return *relative.begin() != "..";
}

std::string MakeSafeFilePath(const std::string& folder, std::string_view name)
{
    std::string path = folder + "/" + MakeSafeFileName(name) + ".txt";
    return IsPathInsideFolder(folder, path) ? path : std::string();
}

bool IsSafePathPart(std::string_view text)
{
    return !text.empty() && text.find('/') == std::string_view::npos &&
           text.find('\\') == std::string_view::npos && text.find("..") == std::string_view::npos;
}

bool IsSafeLineText(std::string_view text)
{
    return text.find_first_of("[]\r\n") == std::string_view::npos;
}

std::string StripBrackets(std::string_view field)
{
    // The unsigned subtraction below would wrap for shorter fields.
    if (field.size() < 2)
    {
        return {};
    }
    return std::string(field.substr(1, field.size() - 2));
}

std::string OneLineText(std::string text)
{
    for (char& c : text)
    {
        if (c == '\r' || c == '\n')
        {
            c = ' ';
        }
    }
    return text;
}
