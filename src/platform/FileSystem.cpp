#include "platform/FileSystem.h"

namespace platform
{
std::vector<DirectoryEntry> FindEntries(const std::string& pattern)
{
    return {};
}

bool WildcardMatch(std::string_view pattern, std::string_view name)
{
    return false;
}

std::string ResolvePath(const std::string& path)
{
    return path;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes)
{
    return false;
}
} // namespace platform
