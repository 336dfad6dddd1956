/*
 * Maps a registry key path to a text file under ConfigFolder and sets single values in it.
 * WriteRegistryString takes the file from RegistryFilePath, whose empty result marks an unusable
 * key, reads the old text whole, rebuilds it line by line and writes it only if it changed. Value
 * names and the leading "software" part are compared without regard to ASCII case.
 */
#include "platform/RegistryFile.h"

#include "platform/FileSystem.h"
#include "platform/UserFolders.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

namespace platform
{
namespace
{
bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](char x, char y)
                      {
                          return std::tolower(static_cast<unsigned char>(x)) ==
                                 std::tolower(static_cast<unsigned char>(y));
                      });
}

bool HasLineEnd(std::string_view text)
{
    // The explicit length keeps the NUL in the set; a plain literal would end before it.
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

// Refusing "." and ".." keeps the file below the config folder; separators cannot occur, as the
// caller has split on them. The unsigned cast lets UTF-8 bytes above 0x7f through, which as
// negative chars would count as control characters.
bool IsUsableKeyPart(std::string_view part)
{
    if (part.empty() || part == "." || part == "..")
    {
        return false;
    }
    return std::none_of(part.begin(), part.end(),
                        [](char c)
                        { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == ':'; });
}

// The name of a "name=value" line, or nothing for lines that hold no value.
std::optional<std::string_view> LineName(std::string_view line)
{
    // The first "=" ends the name, so a value may hold more of them: "a=b=c" is named "a".
    std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
    {
        return std::nullopt;
    }
    return line.substr(0, equals);
}

std::string ReadRegistryText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    // A file that cannot be opened gives empty text, so a new key starts from nothing.
    text << in.rdbuf();
    return text.str();
}

} // namespace

std::string RegistryFilePath(std::string_view keyPath)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // With <= a trailing separator still yields a last, empty part, which is refused below.
    // "Software\A\B" gives three parts and, once the first is dropped, ends in
    // "/A/B/registry.ini".
    while (start <= keyPath.size())
    {
        std::size_t end = keyPath.find_first_of("\\/", start);
        if (end == std::string_view::npos)
        {
            end = keyPath.size();
        }
        parts.push_back(keyPath.substr(start, end - start));
        start = end + 1;
    }
    if (!parts.empty() && SameName(parts.front(), "software"))
    {
        parts.erase(parts.begin());
    }
    if (parts.empty())
    {
        return {};
    }
    std::string path = ConfigFolder();
    for (std::string_view part : parts)
    {
        if (!IsUsableKeyPart(part))
        {
            return {};
        }
        path += '/';
        path += part;
    }
    return path + "/registry.ini";
}

bool WriteRegistryString(std::string_view keyPath, std::string_view name, std::string_view value)
{
    const std::string path = RegistryFilePath(keyPath);
    if (path.empty() || name.empty() || name.find('=') != std::string_view::npos ||
        HasLineEnd(name) || HasLineEnd(value))
    {
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);

    const std::string before = ReadRegistryText(path);
    std::string text;
    bool written = false;
    std::istringstream lines(before);
    for (std::string line; std::getline(lines, line);)
    {
        // Lines ending in CR LF are matched without the CR and written back with LF alone.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        auto lineName = LineName(line);
        if (lineName && SameName(*lineName, name))
        {
            // The first entry takes the new value; later duplicates go.
            if (!written)
            {
                text.append(name).append("=").append(value).append("\n");
                written = true;
            }
            continue;
        }
        text += line + "\n";
    }
    // A name not found in the file goes at its end.
    if (!written)
    {
        text.append(name).append("=").append(value).append("\n");
    }
    // The game stores its install folder at every start: a file that already says so is left
    // alone, which spares the start the wait for the disk.
    if (text == before)
        return true;
    return WriteFileAtomically(path, text);
}
} // namespace platform
