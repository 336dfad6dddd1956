/*
 * Opens a regular file and ties its descriptor to one owner at a time; moves and Release leave -1
 * behind, which the destructor takes as nothing to close.
 */
#include "OpenFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace vserver
{
OpenFile OpenFile::Read(const std::string& path)
{
    OpenFile file;
    // Never waiting to open: a pipe or a device by the name is no file to send.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
    {
        return file;
    }
    struct stat facts
    {
    };
    // Checked on the open descriptor, not the path, so the type and size belong to the very file
    // that will be read.
    if (::fstat(fd, &facts) != 0 || !S_ISREG(facts.st_mode))
    {
        ::close(fd);
        return file;
    }
    file.fd_ = fd;
    file.size_ = static_cast<std::uint64_t>(facts.st_size);
    return file;
}

OpenFile::~OpenFile()
{
    if (fd_ >= 0)
    {
        ::close(fd_);
    }
}

OpenFile::OpenFile(OpenFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(std::exchange(other.size_, 0))
{
}

OpenFile& OpenFile::operator=(OpenFile&& other) noexcept
{
    // Without this test a self-move would close the descriptor it is meant to keep.
    if (this != &other)
    {
        if (fd_ >= 0)
        {
            ::close(fd_);
        }
        fd_ = std::exchange(other.fd_, -1);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

int OpenFile::Release()
{
    // The size goes too, so a caller that needs it reads Size() first.
    size_ = 0;
    return std::exchange(fd_, -1);
}
} // namespace vserver
