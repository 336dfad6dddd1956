/*
 * Reads bracketed sections of key and value lines into ordered pairs that remember their line
 * numbers. Load gathers one named section, while ParseAllSections makes an object for each header;
 * both send lines through AddLine to AddPair, which applies the comment and quote rules. Lookups
 * scan the pairs from the front, so the first of several equal keys wins. NextValue and NextPair
 * walk the same pairs with one shared cursor, and Write puts them out as text again.
 */
#include "engine/GIniSection.h"

#include "engine/GBufferedFile.h"
#include "engine/NumberConversion.h"
#include "engine/TextFunctions.h"
#include "platform/FileSystem.h"
#include "platform/RuntimeRandom.h"

#include <fstream>
#include <iterator>

namespace
{
// Lines are C texts in the file format: anything after a NUL byte is not part of them.
void CutAtNul(std::string& text)
{
    std::size_t nul = text.find('\0');
    if (nul != std::string::npos)
    {
        text.resize(nul);
    }
}

const std::string& EmptyText()
{
    // Static because GetString returns a reference that must stay valid after the call.
    static const std::string empty;
    return empty;
}
} // namespace

bool GIniSection::Load(const std::string& path, const std::string& sectionName)
{
    pairs_.clear();
    cursor_ = 0;
    sectionLine_ = 0;
    fileName_ = path;
    sectionName_ = sectionName.substr(0, kMaxSectionNameLength);
    const std::string header = "[" + sectionName_ + "]";

    GBufferedFile file;
    file.Load(path);
    bool inside = false;
    std::string line;
    std::int32_t lineNumber = 0;
    while (file.ReadLine(line, kMaxLineLength))
    {
        ++lineNumber;
        CutAtNul(line);
        bool bracket = !line.empty() && line[0] == '[';
        if (bracket)
        {
            // Blanks after the closing bracket are cut so that "[hull]  " still equals the header.
            // The comparison is otherwise exact, letter case included.
            line.resize(TrimRight(line).size());
        }
        if (!inside)
        {
            // In a file with sections a, b, a, asking for a collects the pairs of both, while
            // sectionLine_ stays at the first header.
            inside = line == header;
            if (inside && sectionLine_ == 0)
            {
                sectionLine_ = lineNumber;
            }
            continue;
        }
        if (bracket)
        {
            inside = false;
            continue;
        }

        AddLine(line, lineNumber);
    }
    cursor_ = 0;
    if (pairs_.empty())
    {
        LogConfigWarning(SectionPosition(), "ini section empty " + sectionName_);
        return false;
    }
    return true;
}

void GIniSection::AddLine(std::string_view line, std::int32_t lineNumber)
{
    std::string_view rest = TrimLeft(line);
    // Only the first equals sign splits, so "speed = 10 = fast" gives the key "speed" and the
    // value "10 = fast".
    std::size_t equals = rest.find('=');
    std::string_view key;
    std::string_view value;
    if (equals == std::string_view::npos)
    {
        // A line without an equals sign becomes a key with an empty value, which serves plain
        // lists of names.
        key = rest;
    }
    else
    {
        key = TrimRight(rest.substr(0, equals));
        value = TrimRight(TrimLeft(rest.substr(equals + 1)));
    }
    // Blank lines and lines that start with "=" have no key and are dropped.
    if (!key.empty())
    {
        AddPair(key.substr(0, kMaxKeyLength), value, lineNumber);
    }
}

std::vector<GIniSection> GIniSection::LoadAllSections(const std::string& path,
                                                      std::int64_t sizeLimit,
                                                      std::vector<std::int32_t>* strayLines)
{
    GBufferedFile file;
    // A file that fails to load gives an empty list and leaves strayLines untouched, just as a
    // file without headers gives an empty list.
    if (!file.Load(path, sizeLimit))
    {
        return {};
    }
    return ParseAllSections(file.Data(), path, strayLines);
}

std::vector<GIniSection> GIniSection::ParseAllSections(std::string_view bytes,
                                                       const std::string& path,
                                                       std::vector<std::int32_t>* strayLines)
{
    std::vector<GIniSection> sections;
    GBufferedFile file;
    file.Assign(bytes);
    std::string line;
    std::int32_t lineNumber = 0;
    while (file.ReadLine(line, kMaxLineLength))
    {
        ++lineNumber;
        CutAtNul(line);
        if (!line.empty() && line[0] == '[')
        {
            // The same name rule as ListSections: the trimmed line without its first and
            // last character.
            std::string name = MakeTrimmedString(line);
            // "[hull]" has 6 characters, so 4 are taken from the second on, giving "hull". A lone
            // "[" is too short and gives an empty name.
            name = name.size() >= 2 ? name.substr(1, name.size() - 2) : std::string();
            // Every header starts a new section, so repeated names stay separate here, whereas
            // Load joins them. The reference is used only until the next emplace_back, which may
            // move the sections.
            GIniSection& section = sections.emplace_back();
            section.fileName_ = path;
            section.sectionName_ = name.substr(0, kMaxSectionNameLength);
            section.sectionLine_ = lineNumber;
            continue;
        }
        if (sections.empty())
        {
            // Text before the first header belongs to no section. Its line numbers are reported if
            // the caller asked for them, blank lines excepted.
            if (strayLines != nullptr && !TrimLeft(line).empty())
            {
                strayLines->push_back(lineNumber);
            }
            continue;
        }
        sections.back().AddLine(line, lineNumber);
    }
    return sections;
}

void GIniSection::ListSections(const std::string& path)
{
    sectionNames_.clear();
    std::ifstream in(platform::ResolvePath(path), std::ios::binary);
    if (!in.is_open())
    {
        return;
    }
    // Lines arrive in pieces of at most 31,999 characters, line feed included.
    constexpr std::size_t kPieceLength = 31999;
    std::string piece;
    // Handles one piece and empties it for the next. The name is stored at full length, without
    // the cut that the parsing methods apply.
    auto takePiece = [&]()
    {
        CutAtNul(piece);
        if (!piece.empty() && piece[0] == '[')
        {
            std::string name = MakeTrimmedString(piece);
            name = name.size() >= 2 ? name.substr(1, name.size() - 2) : std::string();
            sectionNames_.push_back(std::move(name));
        }
        piece.clear();
    };
    std::istreambuf_iterator<char> it(in), end;
    for (; it != end; ++it)
    {
        piece += *it;
        // A line of 40,000 characters, line feed included, arrives as pieces of 31,999 and 8,001,
        // and each piece is tested for a leading bracket.
        if (*it == '\n' || piece.size() == kPieceLength)
        {
            takePiece();
        }
    }
    // The last line may lack a line feed and would be lost without this.
    if (!piece.empty())
    {
        takePiece();
    }
}

void GIniSection::AppendPairs(const GIniSection& other)
{
    // The pairs already here stay in front, so on equal keys they keep winning lookups. The other
    // section must not be this one, since a vector cannot insert its own range.
    pairs_.insert(pairs_.end(), other.pairs_.begin(), other.pairs_.end());
}

void GIniSection::AddValue(std::string_view key, std::string_view value)
{
    AddPair(key, value, 0);
}

void GIniSection::AddPair(std::string_view key, std::string_view value, std::int32_t line)
{
    // A key that begins with a slash marks a comment, so "// note" never becomes a pair.
    if (!key.empty() && key[0] == '/')
    {
        return;
    }
    if (!value.empty() && value[0] == '"')
    {
        value.remove_prefix(1);
        // The search runs from the end, so quotes inside survive: "say "hi" now" becomes say "hi"
        // now. Anything after the last quote is dropped, and without a closing quote the whole
        // rest is kept.
        std::size_t closing = value.rfind('"');
        if (closing != std::string_view::npos)
        {
            value = value.substr(0, closing);
        }
    }
    pairs_.push_back({std::string(key), std::string(value), line});
}

void GIniSection::AddRect(std::string_view key, int left, int top, int right, int bottom)
{
    AddValue(key, std::to_string(left) + "," + std::to_string(top) + "," + std::to_string(right) +
                      "," + std::to_string(bottom));
}

void GIniSection::Write(std::ostream& out) const
{
    out << '[' << sectionName_ << "]\n";
    for (const Pair& pair : pairs_)
    {
        // A bare key is read back by AddLine as a key with an empty value, so such pairs survive a
        // round trip.
        if (pair.value.empty())
        {
            out << pair.key << '\n';
        }
        else
        {
            out << pair.key << " = " << pair.value << '\n';
        }
    }
    out << '\n';
}

// Tells a missing key from one with an empty value, which GetString answers alike.
bool GIniSection::HasKey(std::string_view key) const
{
    for (const Pair& pair : pairs_)
    {
        if (pair.key == key)
        {
            return true;
        }
    }
    return false;
}

// The result refers into pairs_, so copy it before adding pairs, loading or clearing.
const std::string& GIniSection::GetString(std::string_view key) const
{
    for (const Pair& pair : pairs_)
    {
        if (pair.key == key)
        {
            return pair.value;
        }
    }
    return EmptyText();
}

float GIniSection::GetFloat(std::string_view key, float defaultValue) const
{
    const std::string& value = GetString(key);
    // The default covers a missing key and an empty value alike; other text goes to the number
    // parser, cut to kMaxNumberLength.
    if (value.empty())
    {
        return defaultValue;
    }
    return ParseDecimalFloat(std::string_view(value).substr(0, kMaxNumberLength));
}

int GIniSection::GetInt(std::string_view key) const
{
    return ParseDecimalInt(std::string_view(GetString(key)).substr(0, kMaxNumberLength));
}

bool GIniSection::NextValue(std::string& value)
{
    if (cursor_ >= pairs_.size())
    {
        // At the end value keeps its old content, whereas NextPair clears both of its outputs.
        return false;
    }
    value = pairs_[cursor_++].value;
    return true;
}

bool GIniSection::NextPair(std::string& key, std::string& value)
{
    if (cursor_ >= pairs_.size())
    {
        key.clear();
        value.clear();
        return false;
    }
    key = pairs_[cursor_].key;
    value = pairs_[cursor_].value;
    ++cursor_;
    return true;
}

std::string GIniSection::GetRandomValue() const
{
    if (pairs_.empty())
    {
        return {};
    }
    // The cast makes the remainder unsigned, so the index stays within the list: with 3 pairs a
    // draw of 7 picks index 1. The empty case has to return earlier, as a remainder by 0 is
    // undefined.
    std::size_t index = static_cast<std::size_t>(platform::RuntimeRandom()) % pairs_.size();
    return pairs_[index].value;
}

void GIniSection::Clear()
{
    // The file name, section name and header line remain, so SectionPosition still answers.
    pairs_.clear();
    cursor_ = 0;
}

GConfigPosition GIniSection::PositionOf(const Pair& pair) const
{
    return {fileName_, sectionName_, pair.line};
}

GConfigPosition GIniSection::PositionOfKey(std::string_view key) const
{
    for (const Pair& pair : pairs_)
    {
        if (pair.key == key)
        {
            return PositionOf(pair);
        }
    }
    // A missing key is reported at the section's header; a present one at the same first match
    // that GetString reads.
    return SectionPosition();
}

GConfigPosition GIniSection::SectionPosition() const
{
    return {fileName_, sectionName_, sectionLine_};
}
