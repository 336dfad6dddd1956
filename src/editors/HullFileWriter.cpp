#include "editors/HullFileWriter.h"

#include <fstream>
#include <iterator>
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

std::vector<std::string> NamesOf(const SplitFile& file)
{
    std::vector<std::string> names;
    for (const SplitFile::Section& section : file.sections)
        names.push_back(section.name);
    return names;
}
} // namespace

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
                editors[i]->WriteSection(text);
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
