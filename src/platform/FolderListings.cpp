/*
 * Keeps folder listings in a map shared under a mutex and checks each against a fresh stat before
 * handing it out. Callers receive a shared pointer to an immutable list, so a listing stays valid
 * for them after the map drops or replaces it.
 */
#include "platform/FolderListings.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>

namespace platform
{
namespace
{
std::int64_t Nanoseconds(const timespec& t)
{
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}
} // namespace

FolderListings::Names FolderListings::Read(const std::string& folder)
{
    struct stat info
    {
    };
    // The stat comes before the reading: a change made while the names are being read then shows
    // as a different time at the next call.
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return nullptr;
    const auto device = static_cast<std::uint64_t>(info.st_dev);
    const auto inode = static_cast<std::uint64_t>(info.st_ino);
    const std::int64_t modified = Nanoseconds(info.st_mtim);
    const std::int64_t changed = Nanoseconds(info.st_ctim);
    {
        // The lock ends with this block, so other threads need not wait while a folder is read
        // from disk.
        std::lock_guard lock(mutex_);
        const auto found = listings_.find(folder);
        if (found != listings_.end() && found->second.device == device &&
            found->second.inode == inode && found->second.modifiedNs == modified &&
            found->second.changedNs == changed)
            return found->second.names;
    }

    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::vector<std::string> names;
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error))
        names.push_back(it->path().filename().string());
    if (error)
        return nullptr;
    auto shared = std::make_shared<const std::vector<std::string>>(std::move(names));

    std::lock_guard lock(mutex_);
    ++reads_;
    // A folder modified 1.5 seconds before the read is returned but not kept; at 2 seconds or more
    // it is.
    if (Nanoseconds(now) - modified >= kSettledNs)
    {
        // A full map is emptied whole, which bounds memory and costs only repeated reads.
        if (listings_.size() >= kMaxFolders)
            listings_.clear();
        listings_[folder] = Listing{device, inode, modified, changed, shared};
    }
    else
    {
        listings_.erase(folder);
    }
    return shared;
}

std::size_t FolderListings::Reads() const
{
    std::lock_guard lock(mutex_);
    return reads_;
}

FolderListings& FolderListings::Shared()
{
    static FolderListings listings;
    return listings;
}
} // namespace platform
