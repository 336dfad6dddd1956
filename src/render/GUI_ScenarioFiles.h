#pragma once
#include <string>

// The file names a scenario gives for its scenery (terrain pictures, its own effect): a name
// is taken only when it is bare, without folders or "..", so scenario files cannot reach
// outside the game's own folders. Unknown names fall back to the default, and each is
// reported once per run, not once per battle or per frame.
class GUI_ScenarioFiles
{
public:
    static bool IsBareName(const std::string& name);
    // Writes the message to the error log the first time it is given; false after that.
    static bool ReportOnce(const std::string& message);
};
