#pragma once
#include <array>
#include <string>

// Indices of the user folders, as UserFolders().GetDirectory numbers them.
enum UserFolderIndex : int
{
    USERFOLDER_ROOT = 0,
    USERFOLDER_SHIPS = 1,
    USERFOLDER_DEPLOYMENTS = 2,
    USERFOLDER_ORDERS = 3,
    USERFOLDER_CAMPAIGNPROGRESS = 4,
    USERFOLDER_CAPTUREDDESIGNS = 5,
    USERFOLDER_CHALLENGEDATA = 6,
};

// The folders under the user root: the subfolder each index names, and every folder
// start-up creates, in the order it creates them (three have no index and are only made).
// The frame, the data and the tests all read the folders from here.
class UserFolderTable
{
public:
    static constexpr int kFolderCount = 7;
    static constexpr int kNoIndex = -1;

    struct Folder
    {
        int index;
        const char* subfolder;
    };
    static constexpr std::array<Folder, 9> kCreationOrder = {{
        {kNoIndex, "/web"},
        {kNoIndex, "/web/challenges"},
        {USERFOLDER_CHALLENGEDATA, "/web/challengedata"},
        {USERFOLDER_DEPLOYMENTS, "/deployments"},
        {USERFOLDER_SHIPS, "/ships"},
        {USERFOLDER_ORDERS, "/orders"},
        {kNoIndex, "/custom_scenarios"},
        {USERFOLDER_CAMPAIGNPROGRESS, "/campaignprogress"},
        {USERFOLDER_CAPTUREDDESIGNS, "/campaigncaptureddesigns"},
    }};

    // The seven folders under a root, by index (index 0 is the root itself).
    static std::array<std::string, kFolderCount> FoldersUnder(const std::string& root);
    // Creates the root, then every folder of the creation order under it.
    static void CreateUnder(const std::string& root);
};
