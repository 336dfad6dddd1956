/*
 * Turns scenario and deployment names into file paths below the deployments folder and manages the
 * folders there. Each path is guarded twice: the name must pass IsSafeName, and the joined path
 * must lie inside the root. An empty string means that no path is allowed, so callers test for it
 * before touching the disk.
 */
#include "fleet/DeploymentFiles.h"

#include <filesystem>
#include <system_error>

#include "app/UserFolderService.h"
#include "data/DataTextFunctions.h"
#include "engine/FileFunctions.h"
#include "engine/GDebugLog.h"

bool DeploymentFiles::IsSafeName(std::string_view name)
{
    // Two dots are refused anywhere, so "a..b" fails as well as "..".
    if (name.empty() || name.size() > kMaxNameLength || name.front() == '.' ||
        name.find("..") != std::string_view::npos)
    {
        return false;
    }
    for (const char raw : name)
    {
        // Without the cast, bytes above 0x7F could be negative, fall below 0x20 and make accented
        // names fail.
        const auto c = static_cast<unsigned char>(raw);
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F)
        {
            return false;
        }
    }
    return true;
}

std::string DeploymentFiles::ScenarioFolder(const std::string& scenarioName)
{
    const std::string root = UserFolders().GetDirectory(2);
    if (root.empty() || !IsSafeName(scenarioName))
    {
        return {};
    }
    const std::string folder = root + "/" + scenarioName;
    return IsPathInsideFolder(root, folder) ? folder : std::string();
}

std::string DeploymentFiles::FilePath(const std::string& scenarioName, const std::string& name)
{
    const std::string folder = ScenarioFolder(scenarioName);
    if (folder.empty() || !IsSafeName(name))
    {
        return {};
    }
    const std::string path = folder + "/" + name + ".txt";
    return IsPathInsideFolder(UserFolders().GetDirectory(2), path) ? path : std::string();
}

bool DeploymentFiles::MakeScenarioFolder(const std::string& scenarioName)
{
    const std::string folder = ScenarioFolder(scenarioName);
    if (folder.empty())
    {
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // An error is overlooked when the folder is there all the same.
    if (error && !std::filesystem::is_directory(folder))
    {
        GetDebugLog().LogError("Failed to create deployment folder " + folder + ": " +
                               error.message());
        return false;
    }
    return true;
}

void DeploymentFiles::RemoveTemp(const std::string& scenarioName)
{
    const std::string path = TempPath(scenarioName);
    if (!path.empty() && FileExists(path))
    {
        // With an error code the call reports failure without throwing; a file that cannot be
        // deleted is left behind silently.
        std::error_code error;
        std::filesystem::remove(path, error);
    }
}
