#pragma once
#include "engine/GConfigPosition.h"

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// One section of a config text file: "[name]" followed by "key = value" lines. Reads one
// section, writes one section, and lists the sections of a file.
class GIniSection
{
public:
    struct Pair
    {
        std::string key;
        std::string value;
        // The line of the file it was read from, counted from 1; 0 for a pair added by code.
        std::int32_t line = 0;
    };

    // Limits of the format; longer text is cut.
    static constexpr std::size_t kMaxLineLength = 2047;
    static constexpr std::size_t kMaxKeyLength = 255;
    static constexpr std::size_t kMaxSectionNameLength = 253;
    static constexpr std::size_t kMaxNumberLength = 63;

    // Replaces the pairs with those of the section; true when it holds at least one pair.
    bool Load(const std::string& path, const std::string& sectionName);
    bool LoadStr(const std::string& path, const std::string& sectionName)
    {
        return Load(path, sectionName);
    }
    // Replaces the section-name list with the names of every section of the file, in order.
    void ListSections(const std::string& path);
    // Every section of the file in one pass, in file order, each with the pairs under its own
    // header (a name that repeats gives two sections). Empty when the file cannot be read or
    // is larger than sizeLimit. Lines with text before the first header are not pairs of any
    // section; their numbers go to strayLines when it is given.
    static std::vector<GIniSection>
    LoadAllSections(const std::string& path, std::int64_t sizeLimit,
                    std::vector<std::int32_t>* strayLines = nullptr);
    // The same for a file's bytes read elsewhere; fileName is what positions name.
    static std::vector<GIniSection>
    ParseAllSections(std::string_view bytes, const std::string& fileName,
                     std::vector<std::int32_t>* strayLines = nullptr);

    // The pairs of another section of the same file follow this one's, as a named Load reads
    // a section whose header appears twice.
    void AppendPairs(const GIniSection& other);

    // Keys beginning with "/" are ignored; a value in double quotes loses them.
    void AddValue(std::string_view key, std::string_view value);
    void AddValueStr(std::string_view key, const std::string& value) { AddValue(key, value); }
    // Adds "left,top,right,bottom".
    void AddRect(std::string_view key, int left, int top, int right, int bottom);

    // Writes "[name]", one line per pair and a blank line.
    void Write(std::ostream& out) const;

    bool HasKey(std::string_view key) const;
    // The value of the first pair with exactly this key, or an empty text. Valid until the
    // section is cleared, reloaded or destroyed.
    const std::string& GetString(std::string_view key) const;
    // The value read as a number; the default (or 0) when missing or empty.
    float GetFloat(std::string_view key, float defaultValue) const;
    int GetInt(std::string_view key) const;

    // Iterate every pair in file order, repeated keys included, from the start of the section
    // as loaded. NextValue leaves value untouched past the end; NextPair empties both.
    bool NextValue(std::string& value);
    bool NextPair(std::string& key, std::string& value);
    void ResetIteration() { cursor_ = 0; }

    // The value of a pair chosen by the runtime random generator; "" without pairs.
    std::string GetRandomValue() const;

    void Clear();

    const std::vector<Pair>& Pairs() const { return pairs_; }
    const std::vector<std::string>& SectionNames() const { return sectionNames_; }
    const std::string& SectionName() const { return sectionName_; }
    void SetSectionName(std::string name) { sectionName_ = std::move(name); }
    const std::string& FileName() const { return fileName_; }
    // The line of the header that first opened the section; 0 when the file has no such
    // section.
    std::int32_t SectionLine() const { return sectionLine_; }

    // Positions for warnings about what was read: the pair's own line; the line of the first
    // pair with the key, or the section header when the key is missing; the section header.
    GConfigPosition PositionOf(const Pair& pair) const;
    GConfigPosition PositionOfKey(std::string_view key) const;
    GConfigPosition SectionPosition() const;

private:
    // One "key = value" line (a line without "=" is a key alone).
    void AddLine(std::string_view line, std::int32_t lineNumber);
    void AddPair(std::string_view key, std::string_view value, std::int32_t line);

    std::vector<std::string> sectionNames_;
    std::size_t cursor_ = 0;
    std::vector<Pair> pairs_;
    std::string sectionName_;
    std::string fileName_;
    std::int32_t sectionLine_ = 0;
};
