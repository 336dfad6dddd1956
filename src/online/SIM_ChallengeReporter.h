#pragma once
#include "battle/SIM_ChallengeReports.h"

class SIM_Server;

// Sends a challenge battle's attempt and victory to the server. A report the server takes
// marks the challenge list's counts as changed, so the list downloads them when it next
// opens; a server that cannot be reached only leaves a log line.
class SIM_ChallengeReporter final : public SIM_ChallengeReports
{
public:
    explicit SIM_ChallengeReporter(SIM_Server& server) : server_(server) {}

    void ReportAttempt(const std::string& challengeId) override;
    void ReportVictory(const std::string& challengeId) override;

    // Installs the reporter over the game's server, once for the whole run.
    static void Install();

private:
    SIM_Server& server_;
};
