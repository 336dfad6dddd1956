#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "data/SIM_ScenarioDifficulty.h"

class GIniSection;

// The player's record of one scenario: beaten at each difficulty and the best honour there.
class SIM_ScenarioProgress
{
public:
    // Reads the keys of a loaded sc.dat section; the name must be set first because missing
    // tutorial and survival keys follow it.
    void ReadSection(const GIniSection& section);
    // Appends the record as written to sc.dat.
    void WriteSection(std::string& out) const;
    void SetScenarioName(const std::string& name) { scenarioName = name; }
    const std::string& GetScenarioName() const { return scenarioName; }

    bool IsBeatenAtAnyDifficulty() const { return beaten[0] || beaten[1] || beaten[2]; }
    bool& Beaten(SIM_ScenarioDifficulty d) { return beaten[static_cast<int>(d)]; }
    std::int32_t& HighestHonour(SIM_ScenarioDifficulty d)
    {
        return highestHonour[static_cast<int>(d)];
    }

    std::array<std::int32_t, 3> highestHonour{};
    std::string scenarioName;
    std::array<bool, 3> beaten{};
    bool tutorial = false;
    bool survival = false;
};
