/*
 * Checks a typed design name, derives the lower-case file path from it and saves the design there.
 * SaveAs relies on SavePath, which relies on IsSafeDesignName, and an empty path is how a refusal
 * travels back up. The design is not touched until that check has passed.
 */
#include "fleet/DesignFileNames.h"

#include <filesystem>
#include <system_error>

#include "data/SIM_ShipDesign.h"
#include "engine/TextFunctions.h"

namespace fs = std::filesystem;

namespace
{
bool IsNameCharacter(char c)
{
    // The underscore is there for the refit's mark names ("hammer_mk1").
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
           c == '-' || c == '.' || c == '_';
}
} // namespace

bool DesignFileNames::IsSafeDesignName(std::string_view name)
{
    // The length is tested before front() is called, because front() on an empty view is
    // undefined.
    if (name.empty() || name.size() > kMaxNameLength || name.front() == '.' || name.front() == '_')
    {
        return false;
    }
    bool hasVisible = false;
    for (char c : name)
    {
        if (!IsNameCharacter(c))
        {
            return false;
        }
        // Blanks are allowed characters, so one non-blank must also turn up: "a b" passes, three
        // blanks do not.
        hasVisible = hasVisible || c != ' ';
    }
    return hasVisible;
}

std::string DesignFileNames::SavePath(const std::string& shipsFolder, std::string_view name)
{
    if (!IsSafeDesignName(name) || shipsFolder.empty())
    {
        return std::string();
    }
    // Names differing only in case share a file: "Hammer" and "HAMMER" both give hammer.txt.
    return shipsFolder + "/" + ToLowerCase(name) + ".txt";
}

DesignFileNames::SaveOutcome DesignFileNames::SaveAs(SIM_ShipDesign& design,
                                                     const std::string& shipsFolder,
                                                     std::string_view typedName)
{
    const std::string path = SavePath(shipsFolder, typedName);
    if (path.empty())
    {
        return SaveOutcome::UnsafeName;
    }
    // A first save may come before anything made the player's folder.
    std::error_code ec;
    // The error code keeps a failure from throwing; the result of Save decides the outcome.
    fs::create_directories(fs::path(shipsFolder), ec);
    design.guiname = std::string(typedName);
    design.name = ToLowerCase(typedName);
    design.filePath = path;
    return design.Save(path) ? SaveOutcome::Saved : SaveOutcome::WriteFailed;
}
