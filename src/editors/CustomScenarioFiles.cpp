/*
 * Turns a typed file name into a scenario file in the player's folder, and writes or reads that
 * file. PathFor checks the name and gives the path and scenario name that Write passes on to Fill.
 * Load tests the file's variables before it builds a scenario, and registers the scenario only
 * once it has loaded.
 */
#include "editors/CustomScenarioFiles.h"

#include <filesystem>
#include <memory>

#include "data/AnomalyTypes.h"
#include "data/SIM_Scenario.h"
#include "engine/FileFunctions.h"
#include "engine/GDebugLog.h"
#include "engine/GIniSection.h"
#include "engine/GTokenizer.h"
#include "engine/StringTable.h"
#include "engine/SystemFunctions.h"

std::string CustomScenarioFiles::Folder()
{
    return GetDebugLog().UserFolder() + "/custom_scenarios";
}

bool CustomScenarioFiles::IsPlainName(const std::string& fileName)
{
    if (fileName.empty() || fileName.size() > kMaxNameLength || fileName[0] == '.')
        return false;
    for (const char c : fileName)
    {
        // Where char is signed, bytes from 0x80 up are negative and would count as control
        // characters, refusing accented names.
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || u < 0x20 || u == 0x7F)
            return false;
    }
    return true;
}

bool CustomScenarioFiles::PathFor(const std::string& fileName, std::string& path, std::string& name)
{
    if (!IsPlainName(fileName))
        return false;
    std::string file = fileName;
    // The length test keeps size() - 4 from wrapping round. The match is exact: "duel" becomes
    // "duel.txt", and "duel.TXT" becomes "duel.TXT.txt".
    if (file.size() < 4 || file.compare(file.size() - 4, 4, ".txt") != 0)
        file += ".txt";
    path = Folder() + "/" + file;
    name = file.substr(0, file.size() - 4);
    // The name is plain, so the path stays inside the folder; checked once more all the same.
    const std::filesystem::path folder = std::filesystem::path(Folder()).lexically_normal();
    // Both sides are normalised, so a doubled slash in the user folder does not make equal folders
    // differ. path and name are already set here, so a caller must go by the result.
    const std::filesystem::path full = std::filesystem::path(path).lexically_normal();
    return full.parent_path() == folder;
}

void CustomScenarioFiles::Fill(SIM_Scenario& scenario, const std::string& path,
                               const std::string& name, const Values& values)
{
    const int size = values.mapSize;
    const float s = static_cast<float>(size);
    scenario.gui_id = 1000;
    scenario.name = name;
    scenario.guiname = name;
    scenario.backdrop = values.backdrop;
    // Swaps the last four characters, taken to be the extension: "stars.jpg" gives
    // "stars_icon.jpg". A shorter name would make the subtraction wrap, hence the size test.
    scenario.icon = values.backdrop.size() >= 4
                        ? values.backdrop.substr(0, values.backdrop.size() - 4) + "_icon.jpg"
                        : std::string("_icon.jpg");
    scenario.shader.clear();
    scenario.enemyrace = "federation";
    scenario.size = GetString("MAP_SIZE_CUSTOM");
    scenario.mapsizex = s;
    scenario.mapsizey = s;
    scenario.starfield = values.starfield;
    scenario.fleetcostlimit = values.fleetCostLimit;
    scenario.pilotlimit = values.pilotLimit;
    scenario.typeText = "SKIRMISH";
    scenario.type = SIM_ScenarioType::SKIRMISH;
    // The player gets the left third and the AI the right third, 10 units in from the map edge.
    // For a size of 1024 that is x 10 to 341 and x 682 to 1014, both with y 10 to 1014.
    scenario.playerDeployment = {10, 10, static_cast<std::int32_t>(s / 3.0f),
                                 static_cast<std::int32_t>(s - 10.0f)};
    scenario.aiDeployment = {static_cast<std::int32_t>(s - s / 3.0f), 10,
                             static_cast<std::int32_t>(s - 10.0f),
                             static_cast<std::int32_t>(s - 10.0f)};
    scenario.challengeAuthor.clear();
    scenario.custom = true;
    scenario.filePath = path;
}

bool CustomScenarioFiles::Write(SIM_Scenario& scenario, const std::string& path,
                                const std::string& name, const Values& values)
{
    // The scenario is changed in memory even when the save below fails.
    Fill(scenario, path, name, values);
    scenario.RebuildVariablesWithValues();
    EnsureDirectoryExists(Folder());
    return scenario.Save();
}

SIM_Scenario* CustomScenarioFiles::Load(const std::string& path, std::string& error)
{
    if (!FileExists(path))
    {
        error = path;
        GetDebugLog().WriteLine("Custom scenario missing: " + path);
        return nullptr;
    }
    // The game ends on an unknown variable of its own data; a player's file is refused.
    GIniSection variables;
    variables.Load(path, "variables");
    for (const GIniSection::Pair& pair : variables.Pairs())
    {
        GTokenizer fields;
        // The key may hold several comma-separated fields; the first is the variable's name.
        fields.Init(pair.key, ',');
        const std::string variable = fields.NextString();
        // Known multipliers, known flags and names that begin with "_sl_" pass; rfind from
        // position 0 is a starts-with test.
        if (FindAnomalyMultiplier(variable) < 0 && FindAnomalyFlag(variable) < 0 &&
            variable.rfind("_sl_", 0) != 0)
        {
            error = path + " (" + variable + ")";
            GetDebugLog().WriteLine("Custom scenario names an unknown variable: " + error);
            return nullptr;
        }
    }
    // Held by unique_ptr so that a failed load destroys it; on success the registry takes
    // ownership and the caller gets a plain pointer.
    auto scenario = std::make_unique<SIM_Scenario>();
    if (!scenario->Load(path))
    {
        error = path;
        GetDebugLog().WriteLine("Custom scenario cannot be used: " + path);
        return nullptr;
    }
    scenario->custom = true;
    return SIM_Scenario::AllScenarios.Adopt(std::move(scenario));
}
