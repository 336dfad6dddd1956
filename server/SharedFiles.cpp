#include "SharedFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <utility>

namespace vserver
{
namespace
{
namespace fs = std::filesystem;

// Writes all the bytes to a new file at the path; false, leaving none, when it could not.
bool WriteWhole(const std::string& path, std::string_view bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
    {
        return false;
    }
    bool ok = true;
    while (ok && !bytes.empty())
    {
        const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
        if (wrote < 0 && errno == EINTR)
        {
            continue;
        }
        ok = wrote > 0;
        bytes.remove_prefix(ok ? static_cast<std::size_t>(wrote) : 0);
    }
    ok = ::close(fd) == 0 && ok;
    if (!ok)
    {
        ::unlink(path.c_str());
    }
    return ok;
}
} // namespace

SharedFiles::SharedFiles(std::string folder) : folder_(std::move(folder))
{
    std::error_code ec;
    fs::remove_all(folder_, ec);
    fs::create_directories(folder_, ec);
}

std::string SharedFiles::PathOf(const std::string& key) const
{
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
    if (!WriteWhole(writing, *loaded) || std::rename(writing.c_str(), path.c_str()) != 0)
    {
        ::unlink(writing.c_str());
        return {OpenFile(), true};
    }
    OpenFile file = OpenFile::Read(path);
    const bool busy = !file.IsOpen();
    return {std::move(file), busy};
}

void SharedFiles::Forget(const std::string& key)
{
    const std::string path = PathOf(key);
    if (!path.empty())
    {
        std::lock_guard lock(writeMutex_);
        ::unlink(path.c_str());
    }
}
} // namespace vserver
