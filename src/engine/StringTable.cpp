/*
 * Serves on-screen texts by key from one shared table, filled on first use, and replaces tokens
 * inside texts.
 */
#include "engine/StringTable.h"

#include "engine/GHashTable.h"

GHashTable& GetStringTable()
{
    static GHashTable table;
    return table;
}

std::string GetString(std::string_view key)
{
    if (key.empty())
    {
        return {};
    }
    GHashTable& table = GetStringTable();
    if (!table.IsLoaded())
    {
        table.LoadSection(kStringTablePath, false);
    }
    const std::string& text = table.Lookup(key);
    return text.empty() ? std::string(key) : text;
}

void ReplaceTextToken(std::string_view token, std::string_view replacement, std::string& text)
{
    // An empty token matches at every position, so the loop below would not end.
    if (token.empty())
    {
        return;
    }
    std::size_t at = text.find(token);
    while (at != std::string::npos)
    {
        text.replace(at, token.size(), replacement);
        // Searching on behind the insertion lets "a" become "aa" without looping forever.
        at = text.find(token, at + replacement.size());
    }
}

void ReleaseStringTable()
{
    GetStringTable().Clear();
}
