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

// A folder's entry of a renamed file reaches the disk only with the folder itself.
void SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
    {
        // Some file systems refuse to sync a folder; the rename itself has happened.
        (void)::fsync(fd);
        ::close(fd);
    }
}
} // namespace

AtomicFileWriter::AtomicFileWriter(const std::string& targetPath, unsigned mode)
    : target_(ResolvePath(targetPath))
{
    if (target_.empty() || target_.back() == '/')
    {
        return;
    }
    static std::atomic<unsigned> counter{0};
    const std::string base =
        target_ + ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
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
    bool ok = !failed_ && ::fsync(fd_) == 0;
    ok = (::close(fd_) == 0) && ok;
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
    if (::rename(temporary_.c_str(), target_.c_str()) != 0)
    {
        Discard();
        return false;
    }
    committed_ = true;
    SyncFolder(FolderOf(target_));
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
