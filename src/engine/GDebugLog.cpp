/*
 * Keeps three text logs in the debug folder below the user folder and echoes their lines to the
 * debugger. debug.txt stays open from Open to Close, drawdebug.txt opens at its first line, and
 * errors.txt is opened afresh for each entry. One mutex guards the streams and the user folder. It
 * is not recursive, so a method that needs UserFolder, DebugFolder or WriteLine calls it while not
 * holding the lock.
 */
#include "engine/GDebugLog.h"

#include "platform/DebuggerOutput.h"
#include "platform/UserFolders.h"

#include <sys/utsname.h>

#include <cstdlib>
#include <filesystem>

namespace
{
constexpr std::size_t kMaxLogLine = 511;

int KernelMajorVersion()
{
    utsname name{};
    if (uname(&name) != 0)
    {
        return 0;
    }
    // atoi stops at the first character that is not a digit, so a release such as "6.8.0" gives 6.
    return std::atoi(name.release);
}

// The folder-making helper of the engine ends the program when it fails; a log must
// not, since the fatal-error path itself writes to the logs.
void MakeFolderQuietly(const std::string& folder)
{
    // With an error code passed in, create_directories reports failure there instead of throwing;
    // the code is ignored, and the open that follows shows whether the folder is usable.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
}
} // namespace

void GDebugLog::Open(const std::string& userFolder)
{
    {
        // The inner block ends the lock before the WriteLine calls below, which take the same
        // mutex and would otherwise deadlock.
        std::lock_guard lock(mutex_);
        userFolder_ = userFolder;
        // As everywhere else in the log: no folder given is the default root, never the
        // filesystem's ("" + "/debug").
        const std::string folder =
            (userFolder_.empty() ? DefaultUserRoot() : userFolder_) + "/debug";
        MakeFolderQuietly(folder);
        debugFile_.close();
        // Closing a stream that is not open sets its fail bit, as happens on the first Open;
        // clear() wipes it.
        debugFile_.clear();
        debugFile_.open(folder + "/debug.txt", std::ios::out | std::ios::trunc);
        // A new run of the logs: the next draw line starts its own file.
        drawFile_.close();
        drawFile_.clear();
    }
    WriteLine("----DEBUG FILE----");
    // None of the systems the log knows by name.
    WriteLine("Unknown O/S build number : " + std::to_string(KernelMajorVersion()));
}

void GDebugLog::WriteLine(std::string_view text)
{
    std::lock_guard lock(mutex_);
    if (!debugFile_.is_open())
    {
        return;
    }
    debugFile_ << text << '\n';
    debugFile_.flush();
    platform::DebuggerOutput(text);
}

std::string GDebugLog::FormatErrorLine(const std::tm& utc, std::string_view text)
{
    // tm counts months from 0 and years from 1900, so tm_mon 0 prints as 1 and tm_year 100 as
    // 2000. Nothing is padded: 9 hours 7 minutes reads "9::7".
    std::string line = std::to_string(utc.tm_mday) + "/" + std::to_string(utc.tm_mon + 1) + "/" +
                       std::to_string(utc.tm_year + 1900) + " - " + std::to_string(utc.tm_hour) +
                       "::" + std::to_string(utc.tm_min) + " - ";
    line += text;
    if (line.size() > kMaxLogLine)
    {
        line.resize(kMaxLogLine);
    }
    return line;
}

void GDebugLog::LogError(std::string_view text)
{
    // Fetched before the lock is taken, because DebugFolder locks the mutex itself through
    // UserFolder.
    const std::string folder = DebugFolder();
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    // The line feed is added after the cut to 511 characters, so even a shortened entry ends its
    // line.
    const std::string line = FormatErrorLine(utc, text) + '\n';

    std::lock_guard lock(mutex_);
    MakeFolderQuietly(folder);
    std::ofstream file(folder + "/errors.txt", std::ios::out | std::ios::app | std::ios::binary);
    if (!file)
    {
        return;
    }
    file << line;
    file.flush();
    platform::DebuggerOutput(text);
}

void GDebugLog::Close()
{
    std::lock_guard lock(mutex_);
    // A second Close, or one without Open, writes nothing. The draw log is left as it is.
    if (debugFile_.is_open())
    {
        debugFile_ << "END DEBUG---\n";
        debugFile_.close();
    }
}

void GDebugLog::WriteDrawLine(std::string_view text)
{
    // Also worked out before locking, for the same reason as in LogError.
    const std::string path = DebugFolder() + "/drawdebug.txt";
    std::lock_guard lock(mutex_);
    // Opening truncates the file, so it happens only while the stream is closed. After a failed
    // open the next draw line tries again.
    if (!drawFile_.is_open())
    {
        drawFile_.clear();
        drawFile_.open(path, std::ios::out | std::ios::trunc);
        if (!drawFile_.is_open())
        {
            return;
        }
    }
    drawFile_ << text;
    platform::DebuggerOutput(text);
    platform::DebuggerOutput("\n");
    drawFile_ << '\n';
    drawFile_.flush();
}

void GDebugLog::CloseDrawLog()
{
    std::lock_guard lock(mutex_);
    drawFile_.close();
    drawFile_.clear();
}

void GDebugLog::SetUserFolder(const std::string& userFolder)
{
    std::lock_guard lock(mutex_);
    userFolder_ = userFolder;
}

std::string GDebugLog::UserFolder() const
{
    std::lock_guard lock(mutex_);
    return userFolder_.empty() ? DefaultUserRoot() : userFolder_;
}

GDebugLog& GetDebugLog()
{
    static GDebugLog log;
    return log;
}

void WriteDrawDebug(std::string_view text)
{
    GetDebugLog().WriteDrawLine(text);
}

std::string DefaultUserRoot()
{
    return platform::DocumentsFolder() + "/My Games/Veltrane";
}
