/*
 * Loads a [strings] section into buckets and answers lookups from them. LoadSection finds the
 * section and feeds each line to AddLine, which separates key from value and hands the pair to
 * Insert. Insert and Lookup both pick the bucket through BucketOf, so they agree on where a key
 * lives. Within a bucket the order of insertion decides which duplicate wins.
 */
#include "engine/GHashTable.h"

#include "engine/GBufferedFile.h"
#include "engine/TextFunctions.h"

namespace
{
int LetterIndex(char c)
{
    if (c >= 'A' && c <= 'Z')
    {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z')
    {
        return c - 'a';
    }
    return 26;
}

// "[strings]" in any letter case, blanks around it allowed.
bool IsSectionHeader(std::string_view line, std::string_view name)
{
    // Only the line is lower-cased below, so the name must be passed in lower case.
    line = TrimLeft(line);
    while (!line.empty() && IsBlank(line.back()))
    {
        line.remove_suffix(1);
    }
    // For "strings" the trimmed line must have exactly 7 + 2 = 9 characters, which rules out
    // blanks inside the brackets. The size test also keeps front() and back() off an empty line.
    if (line.size() != name.size() + 2 || line.front() != '[' || line.back() != ']')
    {
        return false;
    }
    for (std::size_t i = 0; i < name.size(); ++i)
    {
        char c = line[i + 1];
        char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != name[i])
        {
            return false;
        }
    }
    return true;
}
} // namespace

int GHashTable::BucketOf(std::string_view key)
{
    if (key.empty())
    {
        return 0;
    }
    // "KEY" lands in 10 + 24 = 34. A one-character key counts its letter twice, and two
    // non-letters give the highest index, 52.
    return LetterIndex(key.front()) + LetterIndex(key.back());
}

void GHashTable::LoadSection(const std::string& path, bool append)
{
    loaded_ = true;
    if (!append)
    {
        Clear();
    }
    // Like the profile reader this replaces: the first [strings] section, up to the next line
    // that starts with "[", each line one text, the whole cut at kMaxSectionCharacters
    // (every text counted with its terminator).
    GBufferedFile file;
    // Without append the table was already cleared, so a file that fails to load leaves it empty.
    if (!file.Load(path))
    {
        return;
    }
    std::string line;
    bool inside = false;
    std::size_t remaining = kMaxSectionCharacters;
    while (file.ReadLine(line, std::string::npos))
    {
        std::size_t nul = line.find('\0');
        if (nul != std::string::npos)
        {
            line.resize(nul);
        }
        if (!inside)
        {
            inside = IsSectionHeader(line, "strings");
            continue;
        }
        std::string_view text = TrimLeft(line);
        if (!text.empty() && text.front() == '[')
        {
            break;
        }
        // The extra 1 stands for the terminator. With 10 left, a line of 9 characters fits and
        // leaves 0, while one of 12 is cut to its first 10, parsed, and ends the reading.
        if (line.size() + 1 > remaining)
        {
            AddLine(std::string_view(line).substr(0, remaining));
            break;
        }
        remaining -= line.size() + 1;
        AddLine(line);
    }
}

void GHashTable::AddLine(std::string_view text)
{
    // Blank lines, comments and lines without "=" carry no text.
    std::string_view trimmed = TrimLeft(text);
    if (trimmed.empty() || trimmed.front() == ';')
    {
        return;
    }
    std::size_t equals = text.find('=');
    if (equals == std::string_view::npos)
    {
        return;
    }
    std::string key;
    for (char c : text.substr(0, equals))
    {
        // Blanks are removed inside the key too, so "MY KEY" is stored as "MYKEY". Characters past
        // the length limit are dropped.
        if (!IsBlank(c) && key.size() < kMaxKeyLength)
        {
            key += c;
        }
    }
    if (key.empty())
    {
        return;
    }
    // A backslash makes the next quote, equals sign or line feed a stored character.
    std::string value;
    bool escape = false;
    // Starts at the equals sign itself, which is dropped like any unescaped one. For the text
    // ="a\"b" the outer quotes go, the backslash lets the inner quote through, and the value is
    // a"b.
    for (char c : text.substr(equals))
    {
        if (value.size() >= kMaxValueLength)
        {
            break;
        }
        if (c == '"' || c == '=' || c == '\n')
        {
            if (escape)
            {
                value += c;
                escape = false;
            }
        }
        else if (c == '\\')
        {
            escape = true;
        }
        else
        {
            value += c;
        }
    }
    Insert(key, value);
}

void GHashTable::Insert(std::string_view key, std::string_view value)
{
    buckets_[static_cast<std::size_t>(BucketOf(key))].push_back(
        {std::string(key), std::string(value)});
}

const std::string& GHashTable::Lookup(std::string_view key) const
{
    static const std::string empty;
    if (key.empty())
    {
        return empty;
    }
    for (const Entry& entry : buckets_[static_cast<std::size_t>(BucketOf(key))])
    {
        // The comparison is case-sensitive although the bucket is not: "Key" and "KEY" share a
        // bucket but do not match.
        if (entry.key == key)
        {
            return entry.value;
        }
    }
    return empty;
}

void GHashTable::Clear()
{
    for (auto& bucket : buckets_)
    {
        // Only the entries go; loaded_ keeps its value.
        bucket.clear();
    }
}
