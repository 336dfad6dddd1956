#pragma once
#include <string>

#include "engine/GHook.h"

// What a battle against an online challenge tells the server: every attempt when the battle
// is set up, and a victory won without direct control when the battle is left. The online
// services install the answering side; the null one sends nothing (tests, tools, no online).
class SIM_ChallengeReports
{
public:
    virtual ~SIM_ChallengeReports() = default;
    virtual void ReportAttempt(const std::string& challengeId) = 0;
    virtual void ReportVictory(const std::string& challengeId) = 0;
};

GHook<SIM_ChallengeReports>& ChallengeReportsHook();
