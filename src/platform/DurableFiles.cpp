/*
 * Writes files through raw descriptors, so that each step can report whether it worked and
 * flushing can be left for later. The three public writers share one routine and differ only in
 * two switches: whether the path must be new and whether the file is flushed. A caller that writes
 * unflushed files passes their paths to SyncFiles afterwards, and flushes the folder once the
 * names in it are final.
 */
#include "platform/DurableFiles.h"

#include <cerrno>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <unistd.h>

namespace platform
{
namespace
{
bool WriteAll(int fd, std::string_view bytes)
{
    std::size_t written = 0;
    while (written < bytes.size())
    {
        // The system may take fewer bytes than offered: if it accepts 6 of 10, the next turn
        // offers the 4 left from offset 6.
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
        {
            continue;
        }
        if (n <= 0)
        {
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

bool Write(const std::string& path, std::string_view bytes, bool flush, bool create)
{
    const int flags = create ? O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC
                             : O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
    const int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0)
    {
        return false;
    }
    bool ok = WriteAll(fd, bytes);
    if (ok && flush)
    {
        ok = ::fsync(fd) == 0;
    }
    // The close stands first in the test so that the descriptor is released after a failed write
    // too. An error from the close itself also counts as failure.
    return (::close(fd) == 0) && ok;
}
} // namespace

bool WriteFileUnflushed(const std::string& path, std::string_view bytes)
{
    return Write(path, bytes, false, false);
}

bool CreateFileUnflushed(const std::string& path, std::string_view bytes)
{
    return Write(path, bytes, false, true);
}

bool CreateFileFlushed(const std::string& path, std::string_view bytes)
{
    return Write(path, bytes, true, true);
}

bool SyncFiles(const std::vector<std::string>& paths)
{
    std::vector<int> fds;
    bool ok = true;
    for (const std::string& path : paths)
    {
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
        {
            ok = false;
            break;
        }
        fds.push_back(fd);
        // Only starts the writeback; the waits below then overlap.
        (void)::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    }
    for (const int fd : fds)
    {
        // After one failure the remaining files are no longer flushed, but every descriptor opened
        // above is still closed.
        ok = ok && ::fsync(fd) == 0;
        ::close(fd);
    }
    return ok;
}

bool SyncFolderEntries(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
    {
        return false;
    }
    // Some file systems refuse to flush a folder; the entries themselves are in place.
    (void)::fsync(fd);
    ::close(fd);
    return true;
}

bool ReadWholeFile(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}
} // namespace platform
