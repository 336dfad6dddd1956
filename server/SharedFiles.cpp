/*
 * Keeps a disk copy of each stored file that has been asked for, so that an answer can send it
 * from an open descriptor. Open looks for the copy first; only when it is missing does it take the
 * write lock, load the bytes, write them under a ".new" name and rename that into place. Forget
 * removes a copy, so the next Open loads the file again. The same lock guards the table of reasons
 * already told.
 */
#include "SharedFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <system_error>
#include <utility>

namespace vserver
{
namespace
{
namespace fs = std::filesystem;

// Writes all the bytes to a new file at the path: 0, or the system's reason (an errno) it
// could not, leaving no file.
int WriteWhole(const std::string& path, std::string_view bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
    {
        return errno;
    }
    int reason = 0;
    while (reason == 0 && !bytes.empty())
    {
        // A write may take fewer bytes than offered, so the loop goes on with the rest: of 100
        // bytes with 60 taken, 40 are offered next.
        const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
        if (wrote < 0 && errno == EINTR)
        {
            continue;
        }
        if (wrote <= 0)
        {
            // A write that takes nothing has found no room.
            reason = wrote < 0 ? errno : ENOSPC;
            break;
        }
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
    // Some file systems report a failed write only at close. An earlier reason is kept over this
    // one.
    if (::close(fd) != 0 && reason == 0)
    {
        reason = errno;
    }
    if (reason != 0)
    {
        ::unlink(path.c_str());
    }
    return reason;
}

void ToStandardError(const std::string& line)
{
    std::cerr << line << "\n";
}
} // namespace

SharedFiles::SharedFiles(std::string folder, Log log)
    : folder_(std::move(folder)), log_(log ? std::move(log) : Log(ToStandardError))
{
    std::error_code ec;
    fs::remove_all(folder_, ec);
    fs::create_directories(folder_, ec);
    if (ec)
    {
        std::lock_guard lock(writeMutex_);
        TellUnwritable(folder_, ec.value());
    }
}

void SharedFiles::TellUnwritable(const std::string& path, int reason)
{
    const auto now = std::chrono::steady_clock::now();
    const auto told = told_.find(reason);
    if (told != told_.end() && now - told->second < kRetellAfter)
    {
        return;
    }
    told_[reason] = now;
    log_("veltrane-server: cannot write " + path +
         " for sending: " + std::system_category().message(reason) +
         "; downloads of stored files not copied yet are refused");
}

std::string SharedFiles::PathOf(const std::string& key) const
{
    // Without a slash or a leading dot a key cannot name anything outside the folder. "7:vlt"
    // passes and becomes "7-vlt" below.
    if (key.empty() || key[0] == '.' ||
        key.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                              "0123456789-_.:") != std::string::npos)
    {
        return {};
    }
    std::string name = key;
    for (char& c : name)
    {
        c = c == ':' ? '-' : c;
    }
    return (fs::path(folder_) / name).string();
}

SharedFiles::Found SharedFiles::Open(const std::string& key,
                                     const std::function<std::optional<std::string>()>& load)
{
    const std::string path = PathOf(key);
    if (path.empty())
    {
        return {};
    }
    if (OpenFile file = OpenFile::Read(path); file.IsOpen())
    {
        return {std::move(file), false};
    }
    std::lock_guard lock(writeMutex_);
    // Another answer may have written it meanwhile.
    if (OpenFile file = OpenFile::Read(path); file.IsOpen())
    {
        return {std::move(file), false};
    }
    const std::optional<std::string> loaded = load();
    if (!loaded)
    {
        return {};
    }
    const std::string writing = path + ".new";
    int reason = WriteWhole(writing, *loaded);
    // Renaming within one folder is a single step, so an Open that looks without the lock finds
    // either no copy or a whole one.
    if (reason == 0 && std::rename(writing.c_str(), path.c_str()) != 0)
    {
        reason = errno;
        ::unlink(writing.c_str());
    }
    if (reason != 0)
    {
        TellUnwritable(writing, reason);
        return {OpenFile(), false, true};
    }
    OpenFile file = OpenFile::Read(path);
    const bool busy = !file.IsOpen();
    return {std::move(file), busy, false};
}

void SharedFiles::Forget(const std::string& key)
{
    const std::string path = PathOf(key);
    if (!path.empty())
    {
        // The lock makes this wait for an Open that is writing, whose copy would otherwise appear
        // after the removal.
        std::lock_guard lock(writeMutex_);
        ::unlink(path.c_str());
    }
}
} // namespace vserver
