/*
 * Both public searches go through Find, which takes the matches from the platform layer, drops dot
 * names and, for folder searches, plain files, then appends the rest in the order received,
 * keeping duplicates.
 */
#include "engine/GFileList.h"

#include "platform/FileSystem.h"

void GFileList::FindFiles(const std::string& pattern)
{
    Find(pattern, false);
}

void GFileList::FindDirectories(const std::string& pattern)
{
    Find(pattern, true);
}

void GFileList::Find(const std::string& pattern, bool directoriesOnly)
{
    if (usePrefix_)
    {
        prefix_ = pattern.substr(0, pattern.find('*'));
    }
    for (const platform::DirectoryEntry& entry : platform::FindEntries(pattern))
    {
        if (entry.name.empty() || entry.name[0] == '.')
        {
            continue;
        }
        if (directoriesOnly && !entry.isDirectory)
        {
            continue;
        }
        names_.push_back(usePrefix_ ? prefix_ + entry.name : entry.name);
    }
}
