#pragma once
#include <string>

// What the online screens show for the names a challenge or a score carries: the server
// keeps a scenario's file name (its map) and, from some clients, a race's file name; the
// player reads the names the game shows everywhere else.
class ChallengeNames
{
public:
    // The scenario's display name for a scenario file name; the text itself when no
    // loaded scenario has that name.
    static std::string ScenarioName(const std::string& map);
    // The race's display name for a race file name; the text itself otherwise (a display
    // name already, or a race this game does not have).
    static std::string RaceName(const std::string& race);
};
