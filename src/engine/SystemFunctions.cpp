/*
 * Creates folder paths level by level and ends the program with a system error text when that
 * fails. Error codes travel through errno: EnsureDirectoryExists stores the code of a failed step
 * there, and FatalWindowsError reads it for both the message and the exit code.
 */
#include "engine/SystemFunctions.h"

#include "engine/GDebugLog.h"
#include "platform/MessageBox.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace
{
bool EntryExists(const std::string& path)
{
    std::error_code ec;
    // The link itself is tested, not its target, so a dangling link counts as existing.
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}
} // namespace

void EnsureDirectoryExists(const std::string& path)
{
    if (path.empty())
    {
        return;
    }
    // Find the deepest part of the path that exists.
    std::string existing = path;
    // With only "saves" present, "saves/a/b" is cut to "saves/a" and then to "saves". If nothing
    // exists the result is empty and the walk starts at the first character.
    while (!existing.empty() && !EntryExists(existing))
    {
        std::size_t cut = existing.find_last_of("\\/");
        existing = cut == std::string::npos ? std::string() : existing.substr(0, cut);
    }

    // Walk the rest level by level.
    std::string built = existing;
    // This is the separator behind the existing part, which the loop copies as "/".
    std::size_t pos = existing.size();
    bool failed = false;
    while (pos < path.size() && !failed)
    {
        if (path[pos] == '\\' || path[pos] == '/')
        {
            built += '/';
            ++pos;
            continue;
        }
        std::size_t next = path.find_first_of("\\/", pos);
        if (next == std::string::npos)
        {
            next = path.size();
        }
        built += path.substr(pos, next - pos);
        pos = next;
        std::error_code ec;
        if (!std::filesystem::is_directory(built, ec))
        {
            std::filesystem::create_directory(built, ec);
            // The first failure stops the walk, since deeper levels would lack their parent.
            failed = static_cast<bool>(ec);
            if (failed)
            {
                errno = ec.value();
            }
        }
    }

    // Both separators count, so the whole path is checked the way it was walked.
    std::string whole = path;
    std::replace(whole.begin(), whole.end(), '\\', '/');
    if (EntryExists(whole))
    {
        return;
    }
    std::error_code ec;
    std::filesystem::create_directory(whole, ec);
    if (ec || !EntryExists(whole))
    {
        if (ec)
        {
            errno = ec.value();
        }
        FatalWindowsError("EnsureDirectoryExists");
    }
}

void FatalWindowsError(const std::string& operationName)
{
    // The code is copied first because the calls below may change errno. Zero becomes 1, so the
    // exit code still reports a failure.
    int code = errno != 0 ? errno : 1;
    platform::ShowMessageBox("WindowsError", std::strerror(code),
                             platform::MessageBoxIcon::Information);
    GetDebugLog().WriteLine(operationName);
    std::exit(code);
}

bool IsWindowsXPOrLater()
{
    return true;
}
