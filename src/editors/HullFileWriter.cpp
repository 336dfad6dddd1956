#include "editors/HullFileWriter.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

#include "editors/GUI_EditorBase.h"
#include "engine/GDebugLog.h"
#include "engine/GIniSection.h"
#include "engine/TextFunctions.h"
#include "platform/AtomicFileWriter.h"
#include "platform/FileSystem.h"

namespace
{
// A hull file cut at its section lines: the lines before the first section, then each
// section from its "[...]" line up to the next line beginning with "[", byte for byte.
struct SplitFile
{
    struct Section
    {
        std::string name;
        std::string text;
    };
    std::string preamble;
    std::vector<Section> sections;
};

SplitFile Split(const std::string& bytes)
{
    SplitFile file;
    std::string* current = &file.preamble;
    for (std::size_t start = 0; start < bytes.size();)
    {
        const std::size_t feed = bytes.find('\n', start);
        const std::size_t end = feed == std::string::npos ? bytes.size() : feed + 1;
        const std::string_view line(bytes.data() + start, end - start);
        if (line.front() == '[')
        {
            // The same name rule as the section reader: the trimmed line without its first
            // and last character.
            std::string name = MakeTrimmedString(line);
            name = name.size() >= 2 ? name.substr(1, name.size() - 2) : std::string();
            file.sections.push_back({std::move(name), {}});
            current = &file.sections.back().text;
        }
        current->append(line);
        start = end;
    }
    return file;
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(platform::ResolvePath(path), std::ios::binary);
    if (!in)
        return {};
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One "key = value" line of a section, as it stands in the text (line end included).
struct ItemLine
{
    std::string key;
    std::string value;
    std::string line;
};

std::string Trim(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(kBlanks) - first + 1));
}

// The item lines of a section's text: every line holding "=" (comments and blanks skipped).
std::vector<ItemLine> ItemLines(const std::string& text)
{
    std::vector<ItemLine> items;
    for (std::size_t start = 0; start < text.size();)
    {
        const std::size_t feed = text.find('\n', start);
        const std::size_t end = feed == std::string::npos ? text.size() : feed + 1;
        const std::string line = text.substr(start, end - start);
        start = end;
        const std::size_t equals = line.find('=');
        if (line.empty() || line.front() == '[' || line.starts_with("/") ||
            equals == std::string::npos)
            continue;
        items.push_back({Trim(std::string_view(line).substr(0, equals)),
                         Trim(std::string_view(line).substr(equals + 1)), line});
    }
    return items;
}

bool IsNumberStart(std::string_view text, std::size_t at)
{
    const auto digit = [&text](std::size_t i)
    { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    if (digit(at))
        return true;
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        return digit(at + 1) || (at + 1 < text.size() && text[at + 1] == '.' && digit(at + 2));
    return at < text.size() && text[at] == '.' && digit(at + 1);
}

// A text cut into its numbers and the words between them: "(sparks-128-60)" gives "(sparks",
// "-128", "-60", ")". The flag says which pieces are numbers.
std::vector<std::pair<std::string_view, bool>> Pieces(std::string_view text)
{
    std::vector<std::pair<std::string_view, bool>> pieces;
    std::size_t i = 0;
    while (i < text.size())
    {
        const std::size_t start = i;
        if (IsNumberStart(text, i))
        {
            ++i;
            while (i < text.size() && ((text[i] >= '0' && text[i] <= '9') || text[i] == '.'))
                ++i;
            pieces.emplace_back(text.substr(start, i - start), true);
            continue;
        }
        ++i;
        while (i < text.size() && !IsNumberStart(text, i))
            ++i;
        pieces.emplace_back(text.substr(start, i - start), false);
    }
    return pieces;
}

// True when the file's number reads as the editor's once written with as many decimals.
bool SameNumber(std::string_view file, std::string_view written)
{
    const std::size_t point = written.find('.');
    const int decimals =
        point == std::string_view::npos ? 0 : static_cast<int>(written.size() - point - 1);
    // Read as the editors read it, into a float.
    const float kept = std::strtof(std::string(file).c_str(), nullptr);
    const double shown = std::strtod(FormatText("%.*f", decimals, kept).c_str(), nullptr);
    const double now = std::strtod(std::string(written).c_str(), nullptr);
    return std::fabs(shown - now) < 0.5 * std::pow(10.0, -decimals);
}

// True when a value of the file and one an editor wrote hold the same words and numbers.
bool SameValue(std::string_view file, std::string_view written)
{
    const auto a = Pieces(file);
    const auto b = Pieces(written);
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        if (a[i].second != b[i].second)
            return false;
        if (a[i].second ? !SameNumber(a[i].first, b[i].first) : a[i].first != b[i].first)
            return false;
    }
    return true;
}

std::vector<std::string_view> Fields(std::string_view value)
{
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;)
    {
        const std::size_t comma = value.find(',', start);
        fields.push_back(value.substr(
            start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos)
            return fields;
        start = comma + 1;
    }
}

// The editor's value with every field that did not change written as the file had it.
std::string KeepUnchangedFields(const std::string& file, const std::string& written)
{
    const std::vector<std::string_view> before = Fields(file);
    std::string out;
    const std::vector<std::string_view> now = Fields(written);
    for (std::size_t i = 0; i < now.size(); ++i)
    {
        std::string_view kept = now[i];
        if (i < before.size() && SameValue(before[i], now[i]))
            kept = before[i];
        else
        {
            for (std::string_view old : before)
            {
                if (SameValue(old, now[i]))
                {
                    kept = old;
                    break;
                }
            }
        }
        if (i > 0)
            out += ',';
        out += kept;
    }
    return out;
}

std::vector<std::string> NamesOf(const SplitFile& file)
{
    std::vector<std::string> names;
    for (const SplitFile::Section& section : file.sections)
        names.push_back(section.name);
    return names;
}
} // namespace

std::string HullFileWriter::KeepUnchangedText(const std::string& fileSection,
                                              const std::string& written)
{
    const std::vector<ItemLine> before = ItemLines(fileSection);
    const std::vector<ItemLine> now = ItemLines(written);
    std::vector<std::string> lines;
    for (const ItemLine& item : now)
    {
        const ItemLine* sameKey = nullptr;
        const ItemLine* sameValue = nullptr;
        for (const ItemLine& old : before)
        {
            if (old.key == item.key)
                sameKey = &old;
            if (sameValue == nullptr && SameValue(old.value, item.value))
                sameValue = &old;
        }
        if (sameKey != nullptr && SameValue(sameKey->value, item.value))
            lines.push_back(sameKey->line);
        else if (sameValue != nullptr)
            lines.push_back(item.key + " = " + sameValue->value + "\n");
        else if (sameKey != nullptr)
            lines.push_back(item.key + " = " + KeepUnchangedFields(sameKey->value, item.value) +
                            "\n");
        else
            lines.push_back(item.line);
    }
    // Nothing changed: the section as the file has it, comments and all.
    bool unchanged = lines.size() == before.size();
    for (std::size_t i = 0; unchanged && i < lines.size(); ++i)
        unchanged = lines[i] == before[i].line;
    if (unchanged)
        return fileSection;
    // The editor's heading line and its closing blank line around the values.
    const std::size_t headEnd = written.find('\n');
    std::string text =
        written.substr(0, headEnd == std::string::npos ? written.size() : headEnd + 1);
    for (const std::string& line : lines)
    {
        text += line;
        if (!line.ends_with('\n'))
            text += '\n';
    }
    return text + "\n";
}

std::string HullFileWriter::BuildText(const std::string& hullPath, const Editors& editors)
{
    const SplitFile file = Split(ReadBytes(hullPath));
    if (file.sections.empty())
        return {};
    // What no section editor writes stays exactly as it was: the lines before the first
    // section (the file's comments) and every section the editors do not own.
    std::string text = file.preamble;
    for (const SplitFile::Section& section : file.sections)
    {
        bool owned = false;
        for (std::size_t i = 0; i < kSectionNames.size(); ++i)
        {
            if (section.name == kSectionNames[i] && editors[i] != nullptr)
            {
                // Values the player did not change keep the file's own text: a name is
                // never read back as a number, and "128" does not become "128.00".
                std::string written;
                editors[i]->WriteSection(written);
                text += KeepUnchangedText(section.text, written);
                owned = true;
                break;
            }
        }
        if (!owned)
            text += section.text;
    }
    return text;
}

HullFileWriter::Result HullFileWriter::Save(const std::string& hullPath, const Editors& editors)
{
    GIniSection lister;
    lister.ListSections(hullPath);
    const std::string text = BuildText(hullPath, editors);
    if (lister.SectionNames().empty() || text.empty())
    {
        GetDebugLog().WriteLine("Hull save: " + hullPath + " cannot be read; it is left as it is");
        return Result::Unreadable;
    }
    // Every section of the file must come back in its place before the file is replaced.
    if (NamesOf(Split(text)) != lister.SectionNames())
    {
        GetDebugLog().WriteLine("Hull save: the new text of " + hullPath +
                                " lost a section; the file is left as it is");
        return Result::Unreadable;
    }
    platform::AtomicFileWriter writer(hullPath);
    if (!writer.IsOpen() || !writer.Write(text) || !writer.Commit())
    {
        GetDebugLog().WriteLine("Hull save: " + hullPath + " cannot be written");
        return Result::WriteFailed;
    }
    GetDebugLog().WriteLine("Hull save: wrote " + hullPath);
    return Result::Saved;
}
