#include "frontend/WebLinks.h"

#include <algorithm>

#include "engine/GDebugLog.h"
#include "engine/ShellFunctions.h"

bool IsWebLink(const std::string& link)
{
    auto startsWith = [&](const char* prefix)
    { return link.rfind(prefix, 0) == 0 && link.size() > std::char_traits<char>::length(prefix); };
    if (!startsWith("http://") && !startsWith("https://"))
        return false;
    // Control characters and blanks have no place in an address and could confuse a handler.
    return std::none_of(link.begin(), link.end(),
                        [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F; });
}

bool OpenWebLink(const std::string& link)
{
    if (!IsWebLink(link))
    {
        GetDebugLog().WriteLine("Not opening a link that is no web address: " + link);
        return false;
    }
    return OpenWithShell(link);
}
