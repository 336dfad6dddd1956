#pragma once
#include <string_view>

// Challenge and message ids, as game and server both take them: 1 to 12 decimal digits and
// nothing else, so an id can name a file or stand in a request without doing anything more.
inline bool IsOnlineId(std::string_view id)
{
    if (id.empty() || id.size() > 12)
    {
        return false;
    }
    for (char c : id)
    {
        if (c < '0' || c > '9')
        {
            return false;
        }
    }
    return true;
}
