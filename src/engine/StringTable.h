#pragma once
#include <string>
#include <string_view>

class GHashTable;

// Where the game's on-screen texts live, relative to the install folder.
inline constexpr const char* kStringTablePath = "data/strings.ini";

// The one table behind GetString, alive for the whole run.
GHashTable& GetStringTable();

// The text of a key; the key itself when the table has none (or an empty one); "" for an
// empty key. Loads data/strings.ini on first use.
std::string GetString(std::string_view key);

// Replaces every occurrence of the token in one pass from left to right; the search
// resumes after each inserted replacement, so a replacement may contain the token.
void ReplaceTextToken(std::string_view token, std::string_view replacement, std::string& text);

// Empties the table at shutdown; lookups afterwards give their keys.
void ReleaseStringTable();
