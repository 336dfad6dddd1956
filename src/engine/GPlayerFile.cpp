/*
 * Checks player files and moves damaged ones aside, reporting trouble through return values: the
 * filesystem calls take an error code instead of throwing. CheckSize looks only at the size on
 * disk, the number tests and HasNul work on text already in memory, and FileHasNul and FileEndsCut
 * load the file themselves. None of the checks calls KeepAside, so moving a file is the caller's
 * decision.
 */
#include "engine/GPlayerFile.h"

#include "engine/GBufferedFile.h"
#include "platform/FileSystem.h"

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

std::int64_t GPlayerFile::SizeLimit(Kind kind)
{
    constexpr std::int64_t kKiB = 1024;
    constexpr std::int64_t kMiB = 1024 * kKiB;
    switch (kind)
    {
    case Kind::Design:
        return 512 * kKiB;
    case Kind::Deployment:
        return 16 * kMiB;
    case Kind::Progress:
        // The benchmark's 20,000 scenarios take about 4 MiB.
        return 32 * kMiB;
    case Kind::Unlocks:
        return 2 * kMiB;
    case Kind::Options:
        return 512 * kKiB;
    case Kind::Prefs:
        return 64 * kKiB;
    case Kind::TutorialSeen:
        return 512 * kKiB;
    }
    return 64 * kKiB;
}

const char* GPlayerFile::KindName(Kind kind)
{
    switch (kind)
    {
    case Kind::Design:
        return "ship design";
    case Kind::Deployment:
        return "deployment";
    case Kind::Progress:
        return "high scores";
    case Kind::Unlocks:
        return "unlocks";
    case Kind::Options:
        return "options";
    case Kind::Prefs:
        return "window settings";
    case Kind::TutorialSeen:
        return "tutorial progress";
    }
    return "player";
}

bool GPlayerFile::CheckSize(const std::string& path, Kind kind)
{
    if (path.empty())
    {
        return false;
    }
    const std::string resolved = platform::ResolvePath(path);
    std::error_code ec;
    // A directory or a failed status query ends here too, without a log line.
    if (!fs::is_regular_file(resolved, ec))
    {
        return false;
    }
    const std::uintmax_t size = fs::file_size(resolved, ec);
    if (ec)
    {
        LogDamage({path, "", 0}, std::string("cannot read the size of this ") + KindName(kind) +
                                     " file; not read");
        return false;
    }
    const std::int64_t limit = SizeLimit(kind);
    // A file of exactly the limit passes; the limits are positive, so the cast keeps their value.
    if (size > static_cast<std::uintmax_t>(limit))
    {
        LogDamage({path, "", 0}, std::to_string(size) + " bytes, more than the " +
                                     std::to_string(limit) + " a " + KindName(kind) +
                                     " file may hold; not read");
        return false;
    }
    return true;
}

void GPlayerFile::LogDamage(const GConfigPosition& where, std::string_view what)
{
    LogConfigWarning(where, what);
}

std::string GPlayerFile::KeepAside(const std::string& path)
{
    const std::string resolved = platform::ResolvePath(path);
    std::error_code ec;
    // The link itself is examined, not its target, so a dangling link still counts as present.
    if (!fs::exists(fs::symlink_status(resolved, ec)))
    {
        return {};
    }
    for (int n = 1; n <= 1000; ++n)
    {
        const std::string aside = resolved + ".damaged" + (n == 1 ? "" : std::to_string(n));
        // A taken name must be skipped because rename can replace an existing file. The names run
        // ".damaged", ".damaged2", up to ".damaged1000".
        if (fs::exists(fs::symlink_status(aside, ec)))
        {
            continue;
        }
        fs::rename(resolved, aside, ec);
        if (ec)
        {
            // A failed rename ends the search; later numbers are not tried.
            break;
        }
        return aside;
    }
    return {};
}

bool GPlayerFile::IsWholeNumber(std::string_view text)
{
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
    {
        text.remove_prefix(1);
    }
    // Ten digits are enough for 2147483647 and keep stoll from overflowing; leading zeros count
    // towards the ten.
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != text.npos)
    {
        return false;
    }
    // The sign is already stripped, so one bound serves both: "-2147483647" passes, "-2147483648"
    // does not.
    return std::stoll(std::string(text)) <= 2147483647LL;
}

bool GPlayerFile::IsDecimalNumber(std::string_view text)
{
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
    {
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    if (point != std::string_view::npos && text.find('.', point + 1) != std::string_view::npos)
    {
        return false;
    }
    // "5." and ".5" pass; ".", "-" and empty text fail the second search for lack of a digit.
    return text.find_first_not_of("0123456789.") == std::string_view::npos &&
           text.find_first_of("0123456789") != std::string_view::npos;
}

bool GPlayerFile::HasNul(std::string_view bytes)
{
    return bytes.find('\0') != std::string_view::npos;
}

bool GPlayerFile::FileHasNul(const std::string& path)
{
    GBufferedFile file;
    return file.Load(path) && HasNul(file.Data());
}

bool GPlayerFile::FileEndsCut(const std::string& path)
{
    GBufferedFile file;
    // The empty test must come before back(), which is undefined without a last byte. A failed
    // load also gives false.
    return file.Load(path) && !file.Data().empty() && file.Data().back() != '\n';
}
