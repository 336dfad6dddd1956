/*
 * Looks up display names for stored scenario and race names, falling back to the given text when
 * no display name is found.
 */
#include "online/ChallengeNames.h"

#include "data/SIM_Race.h"
#include "data/SIM_Scenario.h"
#include "engine/StringTable.h"

std::string ChallengeNames::ScenarioName(const std::string& map)
{
    for (const SIM_Scenario* scenario : SIM_Scenario::AllScenarios.Items())
    {
        // This guiname is a string table key, whereas RaceName returns its guiname unchanged.
        if (scenario->name == map && !scenario->guiname.empty())
            return GetString(scenario->guiname);
    }
    return map;
}

std::string ChallengeNames::RaceName(const std::string& race)
{
    const SIM_Race* known = SIM_Race::GetRace(race, false);
    return known != nullptr && !known->guiname.empty() ? known->guiname : race;
}
