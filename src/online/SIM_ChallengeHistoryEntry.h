#pragma once
#include <string>

// One line of a challenge's history: who fought it, with what outcome, on which date.
struct SIM_ChallengeHistoryEntry
{
    std::string name;
    std::string outcome;
    std::string date;
};
