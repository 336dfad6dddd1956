#pragma once
// A stand-in for the desktop's opener, for tests of what the game opens with xdg-open: an
// "xdg-open" first on PATH that writes the folder it was started in and each of its arguments,
// one a line, to a log, and then ends with the exit status it was made with (0: the desktop
// showed it; 3, as xdg-open says it: nothing on the desktop can show it). A death test's child (a
// fresh run of the test binary) finds its parent's stand-in through the environment, so both log to
// the same file. Header-only.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace testsupport
{
class ShellStub
{
public:
    static constexpr const char* kFolderVariable = "VELTRANE_TEST_SHELL_STUB";

    explicit ShellStub(int exitStatus = 0)
    {
        if (const char* shared = std::getenv(kFolderVariable);
            shared != nullptr && std::filesystem::is_directory(shared))
        {
            folder_ = shared;
            return;
        }
        std::string pattern =
            (std::filesystem::temp_directory_path() / "shellstub.XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            return;
        folder_ = pattern;
        owner_ = true;
        const std::string script = folder_ + "/xdg-open";
        std::ofstream out(script);
        out << "#!/bin/sh\n{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \""
            << folder_ << "/log.part\" && mv \"" << folder_ << "/log.part\" \"" << folder_
            << "/log\"\nexit " << exitStatus << "\n";
        out.close();
        ::chmod(script.c_str(), 0755);
        const char* path = std::getenv("PATH");
        oldPath_ = path != nullptr ? path : "";
        ::setenv("PATH", (folder_ + ":" + oldPath_).c_str(), 1);
        ::setenv(kFolderVariable, folder_.c_str(), 1);
    }
    ~ShellStub()
    {
        if (!owner_)
            return;
        ::setenv("PATH", oldPath_.c_str(), 1);
        ::unsetenv(kFolderVariable);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    ShellStub(const ShellStub&) = delete;
    ShellStub& operator=(const ShellStub&) = delete;

    bool Ready() const { return !folder_.empty(); }
    std::string LogPath() const { return folder_ + "/log"; }
    // The log once the stand-in wrote it (it runs detached: up to ten seconds), else "".
    std::string WaitForLog() const
    {
        for (int i = 0; i < 1000 && !std::filesystem::exists(LogPath()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(LogPath());
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::string folder_;
    std::string oldPath_;
    bool owner_ = false;
};
} // namespace testsupport
