#pragma once
#include "app/UserFolderTable.h"

#include <array>
#include <string>

// The player's folders: where they are, making them at start-up, and the tutorial fleets
// copied into them. Screens, data and battle files read their folders here.
class UserFolderService
{
public:
    static constexpr int kFolderCount = UserFolderTable::kFolderCount;

    // Makes the user root and every folder under it, then uses them.
    void CreateUserDirectories();
    // Points the seven folders at the table's folders under this root, creating nothing
    // (start-up, once it made them; tests with a user root of their own). An empty root
    // leaves no folders, as before start-up.
    void UseUserRoot(const std::string& root);
    // The folder of a UserFolderIndex; empty for any other number or before start-up.
    std::string GetDirectory(int index) const;
    // The same, to write into: "" + "/prefs.ini" is a file at the filesystem's root, so while
    // the folder is empty nothing may be written there, and the debug log says what (`what`,
    // a file or folder name) was not written and why.
    std::string DirectoryToWrite(int index, const std::string& what) const;
    // The sample deployment into both tutorial folders, on the first start and over a
    // copy a kill left broken.
    void CopyTutorialDeployments();

private:
    std::array<std::string, kFolderCount> folders_;
};

UserFolderService& UserFolders();
