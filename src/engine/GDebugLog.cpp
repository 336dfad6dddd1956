#include "engine/GDebugLog.h"

#include "engine/SystemFunctions.h"
#include "platform/DebuggerOutput.h"
#include "platform/UserFolders.h"

#include <sys/utsname.h>

#include <cstdio>
#include <cstdlib>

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
    return std::atoi(name.release);
}
} // namespace

void GDebugLog::Open(const std::string& userFolder)
{
    userFolder_ = userFolder;
    EnsureDirectoryExists(DebugFolder());
    debugFile_.close();
    debugFile_.clear();
    debugFile_.open(DebugFolder() + "/debug.txt", std::ios::out | std::ios::trunc);
    WriteLine("----DEBUG FILE----");
    // Not one of the systems the log knows by name.
    WriteLine("Unknown O/S build number : " + std::to_string(KernelMajorVersion()));
}

void GDebugLog::WriteLine(std::string_view text)
{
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
    EnsureDirectoryExists(DebugFolder());
    std::FILE* file = std::fopen((DebugFolder() + "/errors.txt").c_str(), "a");
    if (!file)
    {
        return;
    }
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::string line = FormatErrorLine(utc, text);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), file);
    std::fflush(file);
    std::fclose(file);
    platform::DebuggerOutput(text);
}

void GDebugLog::Close()
{
    if (debugFile_.is_open())
    {
        debugFile_ << "END DEBUG---\n";
        debugFile_.close();
    }
}

std::string GDebugLog::UserFolder() const
{
    return userFolder_.empty() ? DefaultUserRoot() : userFolder_;
}

GDebugLog& GetDebugLog()
{
    static GDebugLog log;
    return log;
}

std::string DefaultUserRoot()
{
    return platform::DocumentsFolder() + "/My Games/Veltrane";
}
