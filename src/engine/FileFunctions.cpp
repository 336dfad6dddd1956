/*
 * Checks, deletes and reads files through the filesystem library, using its error codes rather
 * than its exceptions, so trouble comes back as a false result, a log line or silence. Deleting a
 * tree works depth first: a folder's own files, then its subfolders by recursion, then the folder
 * itself once it is empty.
 */
#include "engine/FileFunctions.h"

#include "engine/GDebugLog.h"
#include "platform/FileSystem.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

bool FileExists(const std::string& path)
{
    if (path.empty())
    {
        return false;
    }
    std::error_code ec;
    fs::file_status status = fs::status(platform::ResolvePath(path), ec);
    return !ec && fs::exists(status) && !fs::is_directory(status);
}

void RemoveFileIfPresent(const std::string& path)
{
    std::error_code ec;
    fs::remove(path, ec);
}

bool DeleteDirectoryTree(const std::string& folder)
{
    std::string root = platform::ResolvePath(folder);
    // A trailing slash would make the link test below look at the link's target instead of the
    // link, so "save//" is cut to "save". A lone "/" stays.
    while (root.size() > 1 && root.back() == '/')
    {
        root.pop_back();
    }
    std::error_code ec;
    fs::file_status rootStatus = fs::symlink_status(root, ec);
    if (fs::is_symlink(rootStatus))
    {
        // A link to a folder is removed itself; what it points at is not ours to delete.
        if (!fs::remove(root, ec) || ec)
        {
            GetDebugLog().WriteLine("Error removing " + root);
            return false;
        }
        return true;
    }

    // Names are sorted into two lists first, so that nothing is removed while the folder is still
    // being listed.
    std::vector<std::string> files;
    std::vector<std::string> folders;
    for (const platform::DirectoryEntry& entry : platform::FindEntries(root + "/*.*"))
    {
        if (entry.name == "." || entry.name == "..")
        {
            continue;
        }
        std::string path = root + "/" + entry.name;
        // The status of the entry itself, not of what it points at: a link to a folder lands among
        // the files and is removed without being entered.
        fs::file_status status = fs::symlink_status(path, ec);
        if (fs::is_directory(status))
        {
            folders.push_back(std::move(path));
        }
        else
        {
            files.push_back(std::move(path));
        }
    }

    for (const std::string& file : files)
    {
        std::error_code removeError;
        // A file that has already gone gives false without an error code, and counts as a failure
        // too. The return comes before this folder's subfolders are touched.
        if (!fs::remove(file, removeError) || removeError)
        {
            GetDebugLog().WriteLine("Error deleting " + file);
            return false;
        }
    }
    bool complete = true;
    for (const std::string& sub : folders)
    {
        // The call stands first in the expression, so a failure in one subfolder does not keep the
        // next from being tried.
        complete = DeleteDirectoryTree(sub) && complete;
    }
    std::error_code removeError;
    // This removes an empty folder and nothing else, so whatever was left below makes it fail here
    // as well.
    if (!fs::remove(root, removeError) || removeError)
    {
        GetDebugLog().WriteLine("Error removing " + root);
        return false;
    }
    return complete;
}

std::vector<std::string> LoadSpreadsheet(const std::string& path)
{
    std::vector<std::string> lines;
    ReadSpreadsheetLines(path, lines);
    return lines;
}

void ReadSpreadsheetLines(const std::string& path, std::vector<std::string>& lines)
{
    // A name of one character or none is passed over without a log line.
    if (path.size() <= 1)
    {
        return;
    }
    std::string resolved = platform::ResolvePath(path);
    std::error_code ec;
    std::ifstream in;
    // On some systems a stream opens a folder without complaint, so folders are ruled out first
    // and end in the log line below.
    if (!fs::is_directory(resolved, ec))
    {
        in.open(resolved, std::ios::binary);
    }
    if (!in.is_open())
    {
        GetDebugLog().WriteLine("Failed to find spreadsheet: " + path);
        return;
    }
    std::string line;
    while (std::getline(in, line))
    {
        // Read as text: a Windows line end leaves no carriage return behind.
        if (!line.empty() && line.back() == '\r')
        {
            line.pop_back();
        }
        if (!line.empty() && line[0] == '#')
        {
            lines.push_back(line);
        }
    }
}
