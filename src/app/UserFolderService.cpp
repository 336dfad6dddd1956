#include "app/UserFolderService.h"

#include "engine/ErrorFunctions.h"
#include "engine/FileFunctions.h"
#include "engine/GDebugLog.h"
#include "engine/GFileList.h"
#include "engine/GIniSection.h"
#include "engine/SIM_Internet.h"
#include "engine/SystemFunctions.h"
#include "platform/AtomicFileWriter.h"
#include "platform/FileSystem.h"
#include "platform/UserFolders.h"

#include <fstream>
#include <iterator>

namespace
{
// The warnings keep the source name they have always been logged under.
constexpr const char* kUserFolderSource = "..\\src\\Game";
} // namespace

UserFolderService& UserFolders()
{
    static UserFolderService folders;
    return folders;
}

void UserFolderService::CreateUserDirectories()
{
    std::string base;
    if (IsWindowsXPOrLater())
    {
        std::string documents = platform::DocumentsFolder();
        if (documents.empty())
        {
            LogWarning(kUserFolderSource, 291, "Failed to get mydocuments");
            base = "userdir";
        }
        else
        {
            base = documents + "/My Games";
        }
    }
    else
    {
        base = "userdir";
    }
    EnsureDirectoryExists(base);

    const std::string root = base + "/Veltrane";
    UserFolderTable::CreateUnder(root);
    UseUserRoot(root);

    // Saves and downloads killed half-way leave their temporary files behind; a few
    // minutes' grace spares those of another copy of the game that is saving right now.
    constexpr long kStaleTemporarySeconds = 300;
    platform::RemoveStaleTemporaryFiles(root, kStaleTemporarySeconds);
    // Downloads land only below the user root.
    GetInternet().SetUserFolder(root);
}

void UserFolderService::UseUserRoot(const std::string& root)
{
    folders_ = root.empty() ? decltype(folders_){} : UserFolderTable::FoldersUnder(root);
}

std::string UserFolderService::GetDirectory(int index) const
{
    if (index < 0 || index >= kFolderCount)
    {
        return {};
    }
    return folders_[static_cast<size_t>(index)];
}

std::string UserFolderService::DirectoryToWrite(int index, const std::string& what) const
{
    std::string folder = GetDirectory(index);
    if (folder.empty())
    {
        GetDebugLog().WriteLine("Not written, the player's folders are not made yet: " + what);
    }
    return folder;
}

void UserFolderService::CopyTutorialDeployments()
{
    const std::string deployments =
        DirectoryToWrite(USERFOLDER_DEPLOYMENTS, "deployments/tutorial1, deployments/tutorial2");
    if (deployments.empty())
    {
        return;
    }
    EnsureDirectoryExists(deployments + "/tutorial1");
    EnsureDirectoryExists(deployments + "/tutorial2");
    GFileList existing;
    existing.FindFiles(deployments + "/tutorial2/*.txt");
    const bool firstStart = existing.Names().empty();
    std::string sample;
    {
        std::ifstream in(platform::ResolvePath("data/sample deployment/deployed.txt"),
                         std::ios::binary);
        sample.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (sample.empty())
    {
        return;
    }
    for (const char* folder : {"/tutorial1", "/tutorial2"})
    {
        const std::string target = deployments + folder + "/deployed.txt";
        // A copy cut short by a kill (an empty or broken file) is no fleet: it is copied
        // again. A readable one, the player's own changes included, is never overwritten.
        const bool present = FileExists(target);
        GIniSection fleet;
        const bool readable = present && fleet.Load(target, "config");
        if ((!present && firstStart) || (present && !readable))
        {
            platform::WriteFileAtomically(target, sample);
        }
    }
}
