/*
 * Works out the user's documents and config folders from the environment, with fallbacks under the
 * home folder, and finds the path of the running executable. DocumentsFolder tries
 * XDG_DOCUMENTS_DIR, then the user-dirs file in ConfigFolder, then "Documents" under home.
 */
#include "platform/UserFolders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace platform
{
namespace
{
std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    // Unset and empty variables look alike to the callers, and both lead to the fallback.
    return value ? std::string(value) : std::string();
}

std::string HomeFolder()
{
    std::string home = Env("HOME");
    return home.empty() ? std::string(".") : home;
}

// Reads XDG_DOCUMENTS_DIR="$HOME/Documents" from the user-dirs file.
std::string DocumentsFromUserDirs()
{
    std::ifstream in(ConfigFolder() + "/user-dirs.dirs");
    std::string line;
    const std::string key = "XDG_DOCUMENTS_DIR=";
    while (std::getline(in, line))
    {
        if (line.rfind(key, 0) != 0)
        {
            continue;
        }
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        {
            value = value.substr(1, value.size() - 2);
        }
        if (value.rfind("$HOME", 0) == 0)
        {
            // With HOME set to /home/user, "$HOME/Docs" becomes /home/user/Docs.
            value = HomeFolder() + value.substr(5);
        }
        // A value that is not an absolute path is passed over, and a later line may still match.
        if (!value.empty() && value.front() == '/')
        {
            return value;
        }
    }
    return {};
}

std::string StripTrailingSeparators(std::string path)
{
    // The size check keeps the root folder "/" whole, while "/data//" becomes "/data".
    while (path.size() > 1 && path.back() == '/')
    {
        path.pop_back();
    }
    return path;
}
} // namespace

std::string DocumentsFolder()
{
    std::string folder = Env("XDG_DOCUMENTS_DIR");
    if (folder.empty())
    {
        folder = DocumentsFromUserDirs();
    }
    if (folder.empty())
    {
        folder = HomeFolder() + "/Documents";
    }
    return StripTrailingSeparators(folder);
}

std::string ConfigFolder()
{
    std::string folder = Env("XDG_CONFIG_HOME");
    if (folder.empty())
    {
        folder = HomeFolder() + "/.config";
    }
    return StripTrailingSeparators(folder);
}

std::string ExecutablePath()
{
    std::error_code ec;
    // Linux keeps this link to the running program; if it cannot be read the result is empty.
    auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : path.string();
}
} // namespace platform
