/*
 * Converts one scenario's progress between a GIniSection and the text appended to a string, with
 * the same key names and the same array slots 0, 1 and 2 for easy, medium and hard in both
 * directions.
 */
#include "data/SIM_ScenarioProgress.h"

#include "engine/GIniSection.h"

namespace
{
// A key that is present decides by its number, so "tutorial = 0" gives false even where the
// fallback would be true.
bool ReadFlag(const GIniSection& section, const char* key, bool missing)
{
    return section.HasKey(key) ? section.GetInt(key) != 0 : missing;
}

void WriteFlag(std::string& out, const char* key, bool value)
{
    out += key;
    out += value ? " = 1\n" : " = 0\n";
}
} // namespace

void SIM_ScenarioProgress::ReadSection(const GIniSection& section)
{
    tutorial = ReadFlag(section, "tutorial", scenarioName.find("tutorial") != std::string::npos);
    survival = ReadFlag(section, "survival", scenarioName.find("survival") != std::string::npos);
    beaten[0] = section.GetInt("beaten_easy") != 0;
    beaten[1] = section.GetInt("beaten_medium") != 0;
    beaten[2] = section.GetInt("beaten_hard") != 0;
    highestHonour[0] = section.GetInt("highest_honor_easy");
    highestHonour[1] = section.GetInt("highest_honor_medium");
    highestHonour[2] = section.GetInt("highest_honor_hard");
}

void SIM_ScenarioProgress::WriteSection(std::string& out) const
{
    // The leading newline leaves a blank line between this section and whatever the string already
    // holds.
    out += "\n[" + scenarioName + "]\n";
    WriteFlag(out, "tutorial", tutorial);
    WriteFlag(out, "survival", survival);
    WriteFlag(out, "beaten_easy", beaten[0]);
    WriteFlag(out, "beaten_medium", beaten[1]);
    WriteFlag(out, "beaten_hard", beaten[2]);
    out += "highest_honor_easy = " + std::to_string(highestHonour[0]) + "\n";
    out += "highest_honor_medium = " + std::to_string(highestHonour[1]) + "\n";
    out += "highest_honor_hard = " + std::to_string(highestHonour[2]) + "\n";
}
