#include "platform/Shell.h"

namespace platform
{
bool SpawnDetached(const std::vector<std::string>& argv, std::string& error)
{
    // Let go at once: the program runs on and is collected whenever it ends.
    return StartedProgram::Start(argv, error) != nullptr;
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

std::unique_ptr<StartedProgram> OpenWithSystem(const std::string& target, std::string& error)
{
    return StartedProgram::Start(OpenWithSystemCommand(target), error,
                                 StartedProgram::Tie::LeftToTheDesktop);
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
