#include "platform/Shell.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace platform
{
bool SpawnDetached(const std::vector<std::string>& argv, std::string& error)
{
    if (argv.empty())
    {
        error = "nothing to start";
        return false;
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& arg : argv)
    {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    pid_t pid = 0;
    int result = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (result != 0)
    {
        error = std::strerror(result);
        return false;
    }
    // Reap it whenever it ends so it does not linger as a zombie.
    std::thread(
        [pid]
        {
            int status = 0;
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
            {
            }
        })
        .detach();
    return true;
}

std::vector<std::string> OpenWithSystemCommand(const std::string& target)
{
    // A target beginning with "-" would be read as one of xdg-open's options.
    if (!target.empty() && target.front() == '-')
    {
        return {"xdg-open", "./" + target};
    }
    return {"xdg-open", target};
}

bool OpenWithSystem(const std::string& target, std::string& error)
{
    return SpawnDetached(OpenWithSystemCommand(target), error);
}

std::string PercentEncode(const std::string& text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text)
    {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved)
        {
            out += static_cast<char>(c);
        }
        else
        {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}
} // namespace platform
