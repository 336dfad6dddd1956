#include "editors/HullFileWriter.h"

#include <sstream>
#include <vector>

#include "editors/GUI_EditorBase.h"
#include "engine/GDebugLog.h"
#include "engine/GIniSection.h"
#include "platform/AtomicFileWriter.h"

namespace
{
// The names of the "[...]" lines of a text, in order.
std::vector<std::string> SectionsOfText(const std::string& text)
{
    std::vector<std::string> names;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
    {
        if (!line.empty() && line[0] == '[' && line.back() == ']')
            names.push_back(line.substr(1, line.size() - 2));
    }
    return names;
}
} // namespace

std::string HullFileWriter::BuildText(const std::string& hullPath, const Editors& editors)
{
    GIniSection lister;
    lister.ListSections(hullPath);
    std::string text;
    for (const std::string& name : lister.SectionNames())
    {
        bool owned = false;
        for (std::size_t i = 0; i < kSectionNames.size(); ++i)
        {
            if (name == kSectionNames[i] && editors[i] != nullptr)
            {
                editors[i]->WriteSection(text);
                owned = true;
                break;
            }
        }
        if (owned)
            continue;
        GIniSection section;
        section.Load(hullPath, name);
        std::ostringstream copy;
        section.Write(copy);
        text += copy.str();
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
    if (SectionsOfText(text) != lister.SectionNames())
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
