/*
 * Reads the extra install folders from small text files and searches them for content. The
 * constructor fills the path list once, and both searches walk it in that order, appending to the
 * caller's list. Paths are stored as read, so each search skips empty ones itself.
 */
#include "app/ModSupport.h"

#include "engine/ErrorFunctions.h"
#include "engine/GFileList.h"
#include "engine/GIniSection.h"

namespace
{
constexpr std::size_t kMaxPathLength = 259;

std::string InInstallPath(const std::string& path, const std::string& pattern)
{
    std::string full = path + "/" + pattern;
    // An overlong path is cut at its end, which can shorten the pattern too.
    if (full.size() > kMaxPathLength)
    {
        full.resize(kMaxPathLength);
    }
    return full;
}
} // namespace

ModSupport::ModSupport()
{
    LoadInstallPaths();
}

void ModSupport::LoadInstallPaths()
{
    // Cleared first, so loading again replaces the paths instead of doubling them.
    installPaths_.clear();
    GFileList files;
    files.FindFiles("data/installs/*.txt");
    for (const std::string& file : files.Names())
    {
        GIniSection config;
        config.Load(file, "config");
        installPaths_.push_back(config.GetString("path"));
    }
}

void ModSupport::FindFilesInInstallPaths(GFileList* list, const std::string& pattern) const
{
    VLT_ASSERT(list != nullptr);
    if (list == nullptr)
    {
        return;
    }
    for (const std::string& path : installPaths_)
    {
        // An empty path would search the file system's root; it names no folder.
        if (!path.empty())
        {
            list->FindFiles(InInstallPath(path, pattern));
        }
    }
}

void ModSupport::FindHullFoldersInInstallPaths(GFileList* list) const
{
    VLT_ASSERT(list != nullptr);
    if (list == nullptr)
    {
        return;
    }
    for (const std::string& path : installPaths_)
    {
        // Skipped for the same reason as in FindFilesInInstallPaths.
        if (!path.empty())
        {
            list->FindDirectories(InInstallPath(path, "data/hulls/*.*"));
        }
    }
}

ModSupport& GetModSupport()
{
    static ModSupport support;
    return support;
}
