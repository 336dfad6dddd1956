/*
 * Decides which addresses may go to the desktop and turns stored page values into such addresses.
 * StorePageBase reads a value, ServerPageAddress makes it whole, and OpenWebLink hands it over
 * after IsWebLink has passed it. Nothing is kept between calls; the store file is loaded anew on
 * each lookup.
 */
#include "frontend/WebLinks.h"

#include <algorithm>

#include "engine/GDebugLog.h"
#include "engine/GHashTable.h"
#include "engine/ShellFunctions.h"
#include "engine/StringTable.h"
#include "gui/GUI_Message.h"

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
    // The outcome can arrive after the caller's string is gone, so the callback holds its own
    // copy.
    OpenWithShell(link,
                  [link](bool opened)
                  {
                      if (opened)
                          return;
                      std::string text = GetString("WEBPAGE_NOT_OPENED_TEXT");
                      ReplaceTextToken("<ADDRESS>", link, text);
                      ShowMessage(text, "WEBPAGE_NOT_OPENED_TITLE");
                  });
    return true;
}

std::string StorePageBase(const std::string& key)
{
    GHashTable table;
    table.LoadSection(kStorePagesFile, false);
    const std::string base = table.Lookup(key);
    const std::size_t first = base.find_first_not_of(" \t");
    const std::size_t last = base.find_last_not_of(" \t\r");
    // For a lone "\r", first is 0 and last is npos; npos + 1 wraps to 0, so the result is empty.
    return first == std::string::npos ? std::string() : base.substr(first, last - first + 1);
}

std::string ServerPageAddress(const std::string& storedBase, const std::string& serverAddress)
{
    if (storedBase.rfind("http://", 0) == 0 || storedBase.rfind("https://", 0) == 0)
        return storedBase;
    // ".." is refused anywhere, even inside a name such as "a..b".
    const bool plainPath =
        !storedBase.empty() && storedBase[0] != '/' && storedBase.find("..") == std::string::npos &&
        std::all_of(storedBase.begin(), storedBase.end(),
                    [](char c)
                    {
                        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                               (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '-' ||
                               c == '/';
                    });
    if (!plainPath || !IsWebLink(serverAddress))
        return {};
    // The slash is added here, so serverAddress should not end in one.
    return serverAddress + "/" + storedBase;
}
