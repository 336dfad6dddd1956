#include "platform/AtomicFileWriter.h"

#include "platform/FileSystem.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform
{
namespace
{
constexpr int kNameAttempts = 16;

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
    {
        return ".";
    }
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Only for making names unique; the game's own random sequences are left alone.
std::string RandomHex()
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::random_device device;
    std::uint64_t value = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    std::string text;
    for (int i = 0; i < 16; ++i)
    {
        text += kDigits[value & 15];
        value >>= 4;
    }
    return text;
}

bool IsDigits(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

std::atomic<int> injectedFault{static_cast<int>(AtomicWriteStep::None)};

// Numbers the temporary names this process makes.
std::atomic<unsigned> serial{0};

// True (with errno set as a full disk would) when a test asked this step to fail.
bool Injected(AtomicWriteStep step)
{
    if (injectedFault.load() != static_cast<int>(step))
    {
        return false;
    }
    errno = ENOSPC;
    return true;
}

// A folder's entry of a renamed file reaches the disk only with the folder itself. Some file
// systems cannot sync a folder at all (EINVAL): there the rename is as safe as it gets.
bool SyncFolder(const std::string& folder)
{
    if (Injected(AtomicWriteStep::FolderFlush))
    {
        return false;
    }
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
    {
        return false;
    }
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
    ::close(fd);
    return synced;
}

// A second name for the old target, so it can be put back when the folder flush after the
// rename fails. Empty when there is no old file (or no link could be made).
std::string LinkOldTarget(const std::string& target)
{
    const std::string base =
        target + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(serial.fetch_add(1));
    for (int attempt = 0; attempt < kNameAttempts; ++attempt)
    {
        const std::string name = attempt == 0 ? base : base + "-" + RandomHex();
        if (::link(target.c_str(), name.c_str()) == 0)
        {
            return name;
        }
        if (errno != EEXIST)
        {
            break;
        }
    }
    return {};
}
} // namespace

void InjectAtomicWriteFault(AtomicWriteStep step)
{
    injectedFault.store(static_cast<int>(step));
}

AtomicFileWriter::AtomicFileWriter(const std::string& targetPath, unsigned mode)
    : target_(ResolvePath(targetPath))
{
    if (target_.empty() || target_.back() == '/')
    {
        return;
    }
    const std::string base =
        target_ + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(serial.fetch_add(1));
    // A process id repeats (containers, sandboxes), so a name left by a killed run may
    // already be there: then a random suffix, never giving up on the first clash.
    for (int attempt = 0; attempt < kNameAttempts && fd_ < 0; ++attempt)
    {
        temporary_ = attempt == 0 ? base : base + "-" + RandomHex();
        fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                     static_cast<mode_t>(mode));
        if (fd_ < 0 && errno != EEXIST)
        {
            break;
        }
    }
    if (fd_ < 0)
    {
        temporary_.clear();
    }
}

AtomicFileWriter::~AtomicFileWriter()
{
    if (!committed_)
    {
        Discard();
    }
}

bool AtomicFileWriter::Write(std::string_view bytes)
{
    if (fd_ < 0 || failed_)
    {
        failed_ = true;
        return false;
    }
    if (Injected(AtomicWriteStep::Write))
    {
        failed_ = true;
        return false;
    }
    std::size_t written = 0;
    while (written < bytes.size())
    {
        const ssize_t n = ::write(fd_, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
        {
            continue;
        }
        if (n <= 0)
        {
            failed_ = true;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

bool AtomicFileWriter::Finish()
{
    if (finished_)
    {
        return !failed_;
    }
    if (fd_ < 0)
    {
        return false;
    }
    finished_ = true;
    // A full disk or a quota may report itself only here, at the flush or the close.
    bool ok = !failed_ && !Injected(AtomicWriteStep::Flush) && ::fsync(fd_) == 0;
    const bool closed = ::close(fd_) == 0 && !Injected(AtomicWriteStep::Close);
    ok = closed && ok;
    fd_ = -1;
    failed_ = !ok;
    return ok;
}

bool AtomicFileWriter::Commit()
{
    if (committed_ || temporary_.empty() || !Finish())
    {
        return false;
    }
    const std::string oldTarget = LinkOldTarget(target_);
    if (Injected(AtomicWriteStep::Rename) || ::rename(temporary_.c_str(), target_.c_str()) != 0)
    {
        if (!oldTarget.empty())
        {
            ::unlink(oldTarget.c_str());
        }
        Discard();
        return false;
    }
    committed_ = true;
    const std::string folder = FolderOf(target_);
    if (!SyncFolder(folder))
    {
        // The new name may not survive a crash: the old file goes back and the save counts
        // as failed, so the caller tries again.
        if (!oldTarget.empty())
        {
            ::rename(oldTarget.c_str(), target_.c_str());
        }
        else
        {
            ::unlink(target_.c_str());
        }
        (void)SyncFolder(folder);
        return false;
    }
    if (!oldTarget.empty())
    {
        ::unlink(oldTarget.c_str());
    }
    return true;
}

void AtomicFileWriter::Discard()
{
    if (fd_ >= 0)
    {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.empty() && !committed_)
    {
        ::unlink(temporary_.c_str());
    }
    temporary_.clear();
    failed_ = true;
}

bool IsAtomicTemporaryName(std::string_view fileName)
{
    const std::size_t mark = fileName.rfind(".tmp");
    if (mark == std::string_view::npos || mark == 0)
    {
        return false;
    }
    std::string_view rest = fileName.substr(mark + 4);
    const std::size_t dash = rest.find('-');
    if (dash == std::string_view::npos || !IsDigits(rest.substr(0, dash)))
    {
        return false;
    }
    rest.remove_prefix(dash + 1);
    const std::size_t retry = rest.find('-');
    if (retry == std::string_view::npos)
    {
        return IsDigits(rest);
    }
    const std::string_view suffix = rest.substr(retry + 1);
    return IsDigits(rest.substr(0, retry)) && suffix.size() == 16 &&
           suffix.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

int RemoveStaleTemporaryFiles(const std::string& folder, long minimumAgeSeconds)
{
    int removed = 0;
    std::error_code ec;
    const auto now = fs::file_time_type::clock::now();
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    {
        std::error_code entryError;
        if (!it->is_regular_file(entryError) || it->is_symlink(entryError) ||
            !IsAtomicTemporaryName(it->path().filename().string()))
        {
            continue;
        }
        const auto written = it->last_write_time(entryError);
        if (entryError || now - written < std::chrono::seconds(minimumAgeSeconds))
        {
            continue;
        }
        if (fs::remove(it->path(), entryError) && !entryError)
        {
            ++removed;
        }
    }
    return removed;
}
} // namespace platform
