/*
 * Turns the folder table into full paths under a user root and creates those folders on disk.
 */
#include "app/UserFolderTable.h"

#include "engine/SystemFunctions.h"

std::array<std::string, UserFolderTable::kFolderCount>
UserFolderTable::FoldersUnder(const std::string& root)
{
    std::array<std::string, kFolderCount> folders;
    folders[USERFOLDER_ROOT] = root;
    for (const Folder& folder : kCreationOrder)
    {
        if (folder.index != kNoIndex)
        {
            folders[static_cast<std::size_t>(folder.index)] = root + folder.subfolder;
        }
    }
    return folders;
}

void UserFolderTable::CreateUnder(const std::string& root)
{
    EnsureDirectoryExists(root);
    // The table lists "/web" ahead of its subfolders, so a parent exists when its child is made.
    for (const Folder& folder : kCreationOrder)
    {
        EnsureDirectoryExists(root + folder.subfolder);
    }
}
