#pragma once
#include <string>
#include <string_view>

class SIM_ShipDesign;

// The rules for the files the designer writes. A typed design name becomes one
// file name in the player's ships folder and nothing else.
class DesignFileNames
{
public:
    static constexpr std::size_t kMaxNameLength = 64;

    // Letters, digits, blanks, '-' and '.', not starting with '.', 1 to 64 characters, and
    // not only blanks.
    static bool IsSafeDesignName(std::string_view name);
    // "<folder>/<lower-cased name>.txt"; empty for a name that is not safe.
    static std::string SavePath(const std::string& shipsFolder, std::string_view name);

    enum class SaveOutcome
    {
        Saved,
        UnsafeName,
        WriteFailed,
    };
    // Saves the design under the typed name: its guiname stays as typed, its name and file
    // name are lower-cased. An unsafe name changes nothing; a failed write keeps the new
    // names but reports it.
    static SaveOutcome SaveAs(SIM_ShipDesign& design, const std::string& shipsFolder,
                              std::string_view typedName);
};
