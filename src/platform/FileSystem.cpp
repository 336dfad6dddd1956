/*
 * Finds, lists, reads and writes files for code whose names may differ in case from those on disk.
 * ResolvePath repairs a path component by component, using the cached names from FolderListings,
 * and FindEntries resolves its folder that way before filtering the entries with WildcardMatch.
 * One case-insensitive order serves both the sorting of listings and the choice between names that
 * differ only in case, so results don't depend on the order in which the file system returns
 * entries. ReadPlainFile and IsLink take the path exactly as given and do no such matching.
 */
#include "platform/FileSystem.h"

#include "platform/AtomicFileWriter.h"
#include "platform/FolderListings.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform
{
namespace
{
// Folds A to Z only, whatever the locale; other bytes, such as those of UTF-8 letters, are
// compared exactly.
char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
    {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
        {
            return false;
        }
    }
    return true;
}

// Case-insensitive order with the exact bytes as tie-break, so the order is total.
bool LessNoCase(const std::string& a, const std::string& b)
{
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i)
    {
        // Compared as unsigned, so bytes above 127 sort after the ASCII ones even where char is
        // signed.
        unsigned char la = static_cast<unsigned char>(LowerAscii(a[i]));
        unsigned char lb = static_cast<unsigned char>(LowerAscii(b[i]));
        if (la != lb)
        {
            return la < lb;
        }
    }
    if (a.size() != b.size())
    {
        return a.size() < b.size();
    }
    // Reached only when the names are equal apart from case: "Foo" comes before "foo", because 'F'
    // is 70 and 'f' is 102.
    return a < b;
}

// Any kind of entry, dangling symbolic links included.
bool EntryExists(const std::string& path)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

std::string WithForwardSlashes(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// Iterative matcher with one backtrack point: linear memory, no recursion depth to worry about.
bool MatchGlob(std::string_view pattern, std::string_view name)
{
    // starP and starN remember the last star and where its run ends in the name. For "*.dds"
    // against "a.b.dds", the first dot matches but 'b' does not match 'd'; the star's run then
    // grows from "a" to "a.b", after which ".dds" matches to the end.
    std::size_t p = 0, n = 0;
    std::size_t starP = std::string_view::npos, starN = 0;
    while (n < name.size())
    {
        if (p < pattern.size() && pattern[p] == '*')
        {
            starP = p++;
            starN = n;
        }
        else if (p < pattern.size() &&
                 (pattern[p] == '?' || LowerAscii(pattern[p]) == LowerAscii(name[n])))
        {
            ++p;
            ++n;
        }
        else if (starP != std::string_view::npos)
        {
            // The last star takes one more character and matching resumes just after it. Going
            // back to an earlier star is never needed, since the later one can absorb the same
            // characters.
            p = starP + 1;
            n = ++starN;
        }
        else
        {
            return false;
        }
    }
    // The name is used up, so what is left of the pattern may only be stars, each matching
    // nothing.
    while (p < pattern.size() && pattern[p] == '*')
    {
        ++p;
    }
    return p == pattern.size();
}
} // namespace

bool WildcardMatch(std::string_view pattern, std::string_view name)
{
    // The general matcher would ask for a dot in the name, so this pattern is handled before it.
    if (pattern == "*.*")
    {
        return true;
    }
    if (MatchGlob(pattern, name))
    {
        return true;
    }
    // As on Windows, a trailing ".*" also matches a name without any extension ("a.*" finds "a").
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
        name.find('.') == std::string_view::npos)
    {
        return MatchGlob(pattern.substr(0, pattern.size() - 2), name);
    }
    return false;
}

std::string ResolvePath(const std::string& path)
{
    std::string normalised = WithForwardSlashes(path);
    // An exact match wins at once, without any folder being listed, even if other spellings exist
    // beside it.
    if (normalised.empty() || EntryExists(normalised))
    {
        return normalised;
    }

    std::string built;
    std::size_t pos = 0;
    if (normalised[0] == '/')
    {
        built = "/";
        pos = 1;
    }
    // The bound is inclusive so that a path ending in a slash gets one last, empty component:
    // "data/" passes through as "data" and then "", and keeps its slash.
    while (pos <= normalised.size())
    {
        std::size_t next = normalised.find('/', pos);
        if (next == std::string::npos)
        {
            next = normalised.size();
        }
        std::string component = normalised.substr(pos, next - pos);
        bool last = next == normalised.size();
        std::string candidate = built + component;
        // Empty, "." and ".." components are kept as they stand, and a component that exists as
        // spelled needs no search. Only the others cost a folder listing.
        if (!component.empty() && component != "." && component != ".." && !EntryExists(candidate))
        {
            const FolderListings::Names names =
                FolderListings::Shared().Read(built.empty() ? std::string(".") : built);
            static const std::vector<std::string> kNoNames;
            std::string best;
            bool found = false;
            // A folder that cannot be read gives a null listing, which is treated as empty and so
            // ends in the not-found return below.
            for (const std::string& name : names ? *names : kNoNames)
            {
                // Among several spellings the first in LessNoCase order is kept: asking for "FOO"
                // beside "Foo" and "foo" gives "Foo", in whatever order they are listed.
                if (EqualNoCase(name, component) && (!found || LessNoCase(name, best)))
                {
                    best = name;
                    found = true;
                }
            }
            if (!found)
            {
                // The whole input is returned, not the part already corrected, so a caller that
                // creates the file uses the spelling it asked for.
                return normalised;
            }
            candidate = built + best;
        }
        built = candidate;
        if (last)
        {
            break;
        }
        built += '/';
        pos = next + 1;
    }
    return built;
}

std::vector<DirectoryEntry> FindEntries(const std::string& pattern)
{
    std::string normalised = WithForwardSlashes(pattern);
    std::size_t slash = normalised.rfind('/');
    std::string folder;
    std::string wildcard;
    if (slash == std::string::npos)
    {
        folder = ".";
        wildcard = normalised;
    }
    else
    {
        // A slash at position 0 would leave an empty folder name, so the root is named explicitly.
        folder = slash == 0 ? std::string("/") : ResolvePath(normalised.substr(0, slash));
        wildcard = normalised.substr(slash + 1);
    }

    std::vector<DirectoryEntry> entries;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    // A folder that cannot be opened gives an empty result; an error midway ends the loop with the
    // entries gathered so far.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec))
    {
        std::string name = it->path().filename().string();
        if (!WildcardMatch(wildcard, name))
        {
            continue;
        }
        // Kept apart from the iterator's error, so that one entry whose type cannot be read is
        // listed as a non-folder instead of ending the loop.
        std::error_code typeError;
        bool isDirectory = it->is_directory(typeError);
        entries.push_back({std::move(name), isDirectory && !typeError});
    }
    std::sort(entries.begin(), entries.end(),
              [](const DirectoryEntry& a, const DirectoryEntry& b)
              { return LessNoCase(a.name, b.name); });
    return entries;
}

PlainFileRead ReadPlainFile(const std::string& path, std::int64_t limit, std::string& bytes)
{
    bytes.clear();
    // Non-blocking: opening a FIFO must not wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
    {
        if (errno == ENOENT || errno == ENOTDIR)
        {
            return EntryExists(path) ? PlainFileRead::NotPlain : PlainFileRead::Missing;
        }
        // ELOOP is a link at the path; ENXIO a socket.
        return errno == ELOOP || errno == ENXIO ? PlainFileRead::NotPlain : PlainFileRead::Failed;
    }
    // Closes the descriptor on each of the returns below.
    struct FileCloser
    {
        int fd;
        ~FileCloser() { ::close(fd); }
    } closer{fd};
    struct stat info
    {
    };
    // The check is made on the open descriptor, so type and size belong to the very file being
    // read, even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0)
    {
        return PlainFileRead::Failed;
    }
    if (!S_ISREG(info.st_mode))
    {
        return PlainFileRead::NotPlain;
    }
    if (info.st_size > limit)
    {
        return PlainFileRead::TooLarge;
    }
    // Read up to one byte past the limit: a file that grew since fstat is still caught.
    bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t got = 0;
    char extra = 0;
    for (;;)
    {
        // Once the expected bytes are in, reads go to the spare byte. For a size of 10, the buffer
        // fills up first, and a further read that returns 0 confirms the end.
        char* into = got < bytes.size() ? bytes.data() + got : &extra;
        const std::size_t room = got < bytes.size() ? bytes.size() - got : 1;
        const ssize_t n = ::read(fd, into, room);
        if (n < 0 && errno == EINTR)
        {
            continue;
        }
        if (n < 0)
        {
            bytes.clear();
            return PlainFileRead::Failed;
        }
        if (n == 0)
        {
            break;
        }
        if (into == &extra)
        {
            bytes.clear();
            return PlainFileRead::TooLarge;
        }
        got += static_cast<std::size_t>(n);
    }
    // A file that shrank after fstat gives fewer bytes than expected, so the unfilled tail is cut
    // off.
    bytes.resize(got);
    return PlainFileRead::Read;
}

bool IsLink(const std::string& path)
{
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(path, ec));
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, unsigned mode)
{
    AtomicFileWriter writer(path, mode);
    // Commit is reached only when the write succeeded.
    return writer.Write(bytes) && writer.Commit();
}
} // namespace platform
