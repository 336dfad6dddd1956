#pragma once
#include <string>

class SIM_Scenario;

// The scenario editor's files: <user folder>/custom_scenarios/<name>.txt. Names typed by the
// player must stay plain file names inside that folder; a file that cannot be used is
// refused with a message instead of ending the game.
class CustomScenarioFiles
{
public:
    static constexpr std::size_t kMaxNameLength = 64;

    // What the editor's panels hold when the scenario is written.
    struct Values
    {
        std::string backdrop;
        int mapSize = 1024;
        int fleetCostLimit = 2000;
        int pilotLimit = 1;
        bool starfield = false;
    };

    static std::string Folder();
    // False for "/", "\", ":", control characters, a leading ".", "." or "..", an empty
    // name and names over kMaxNameLength characters.
    static bool IsPlainName(const std::string& fileName);
    // The path and scenario name a typed file name gives (".txt" appended unless the name
    // already ends in exactly ".txt"); false for a name that is not plain.
    static bool PathFor(const std::string& fileName, std::string& path, std::string& name);
    // Sets every field the editor owns (deployment zones from the map size).
    static void Fill(SIM_Scenario& scenario, const std::string& path, const std::string& name,
                     const Values& values);
    // Fill, the variables from the anomalies and supply limits, then the atomic write.
    static bool Write(SIM_Scenario& scenario, const std::string& path, const std::string& name,
                      const Values& values);
    // A new registered scenario read from the file, or null with the reason in error (a
    // missing or broken file, a variable the game does not know).
    static SIM_Scenario* Load(const std::string& path, std::string& error);
};
