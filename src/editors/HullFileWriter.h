#pragma once
#include <array>
#include <string>

class GUI_EditorBase;

// The hull editor's save. The whole new text of the hull file is built first: the sections
// the six section editors own are written by them, in their own formats, except that what the
// player left as it was keeps the file's text; every other
// section, and the lines before the first one, are copied byte for byte, in the file's order. It is
// then checked and replaces the hull file in one step, so an interrupted save leaves the old file
// or the new one, and a hull that cannot be read is never replaced.
class HullFileWriter
{
public:
    // The editors by section index: hulks, slots, targets, runninglights, engineglows,
    // explosions.
    using Editors = std::array<const GUI_EditorBase*, 6>;
    enum class Result
    {
        Saved,
        Unreadable,  // the hull file lists no section (missing, empty or unreadable)
        WriteFailed, // the folder or the file cannot be written; the old file stays
    };
    static constexpr std::array<const char*, 6> kSectionNames = {
        "hulks", "slots", "targets", "runninglights", "engineglows", "explosions"};

    // A section an editor wrote, with every line and value the player did not change as the
    // file's section has it; the file's section itself, byte for byte, when nothing changed.
    static std::string KeepUnchangedText(const std::string& fileSection,
                                         const std::string& written);
    // The new text; empty when the file lists no section.
    static std::string BuildText(const std::string& hullPath, const Editors& editors);
    static Result Save(const std::string& hullPath, const Editors& editors);
};
