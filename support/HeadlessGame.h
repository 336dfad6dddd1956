#pragma once
// Starts the real game binary headless, in a home of its own, from the install folder (the
// current directory). Shared by the end-to-end tests and the start-up benchmark, so it
// stays header-only and free of the test framework.
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace testsupport
{
// The process id, or -1 when the binary could not be started. extraEnvironment adds
// "NAME=value" entries (an event script, for one).
inline pid_t StartHeadlessGame(const std::string& binary, const std::string& home,
                               const std::vector<std::string>& extraEnvironment = {})
{
    ::mkdir((home + "/.cache").c_str(), 0777);
    std::vector<std::string> env = {
        "HOME=" + home,
        "XDG_CONFIG_HOME=" + home + "/.config",
        "XDG_CACHE_HOME=" + home + "/.cache",
        "SDL_VIDEODRIVER=offscreen",
        "SDL_AUDIODRIVER=dummy",
        "ALSOFT_DRIVERS=null",
        "LIBGL_ALWAYS_SOFTWARE=1",
    };
    env.insert(env.end(), extraEnvironment.begin(), extraEnvironment.end());
    for (const char* name : {"PATH", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
    {
        if (const char* value = std::getenv(name))
        {
            env.push_back(std::string(name) + "=" + value);
        }
    }
    std::vector<char*> envp;
    for (auto& entry : env)
    {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    std::string path = binary;
    char* argv[] = {path.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, envp.data()) != 0)
    {
        return -1;
    }
    return pid;
}

// The debug log a headless run writes under its home.
inline std::string HeadlessGameDebugLog(const std::string& home)
{
    return home + "/Documents/My Games/Veltrane/debug/debug.txt";
}
} // namespace testsupport
