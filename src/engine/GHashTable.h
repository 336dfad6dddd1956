#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

// A text table keyed by short upper-case keys, read from the [strings] section of a file.
// Entries are bucketed by the first and last letter of their key so a lookup compares whole
// keys only within one short bucket.
class GHashTable
{
public:
    static constexpr int kBucketCount = 54;
    // Characters of the section that the reader takes in; the rest of a larger section is lost.
    static constexpr std::size_t kMaxSectionCharacters = 127998;
    static constexpr std::size_t kMaxKeyLength = 255;
    static constexpr std::size_t kMaxValueLength = 2051;

    GHashTable() = default;
    virtual ~GHashTable() = default;
    GHashTable(const GHashTable&) = delete;
    GHashTable& operator=(const GHashTable&) = delete;

    // Reads the [strings] section of the file; without append the table is emptied first.
    // Marks the table loaded even when the file or section is missing.
    void LoadSection(const std::string& path, bool append);
    // Appends an entry at the end of its bucket; an existing entry with the key stays first.
    void Insert(std::string_view key, std::string_view value);
    // The value of the first entry with exactly this key, or an empty text. Valid until the
    // table is cleared.
    const std::string& Lookup(std::string_view key) const;
    void Clear();

    bool IsLoaded() const { return loaded_; }

    // 0 to 52: letter index of the first plus that of the last character, lower-cased, with
    // "a".."z" as 0..25 and everything else as 26. Keys must not be empty.
    static int BucketOf(std::string_view key);

private:
    struct Entry
    {
        std::string key;
        std::string value;
    };

    void AddLine(std::string_view text);

    std::array<std::vector<Entry>, kBucketCount> buckets_;
    bool loaded_ = false;
};
