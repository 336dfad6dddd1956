#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform
{
// The names in folders, read once and kept for case-insensitive lookups that miss (the game
// looks a texture up in each of its folders in turn, and most folders don't have it). A
// folder is read again when its inode, modification time or change time differs from when it
// was read: an entry added, removed or renamed, or the name now meaning another folder. The
// change time is set by the system at every change and no copy can put it back, so a folder
// refilled in place with its old modification time restored is read again too. A listing
// read within two seconds of the folder's last modification is not kept, since a change
// within the same tick of the file clock would leave the time as it was.
class FolderListings
{
public:
    using Names = std::shared_ptr<const std::vector<std::string>>;

    // The entry names of the folder ("." and ".." left out); null when it cannot be read.
    Names Read(const std::string& folder);
    // How many times a folder was actually read, for tests.
    std::size_t Reads() const;

    // The listings of the game's process.
    static FolderListings& Shared();

private:
    struct Listing
    {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t modifiedNs = 0;
        std::int64_t changedNs = 0;
        Names names;
    };

    static constexpr std::size_t kMaxFolders = 512;
    static constexpr std::int64_t kSettledNs = 2'000'000'000;

    mutable std::mutex mutex_;
    std::unordered_map<std::string, Listing> listings_;
    std::size_t reads_ = 0;
};
} // namespace platform
