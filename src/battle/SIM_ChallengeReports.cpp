/*
 * Supplies the default for the challenge-report hook, which does nothing, so battle code can
 * report without online services present.
 */
#include "battle/SIM_ChallengeReports.h"

namespace
{
class NoChallengeReports final : public SIM_ChallengeReports
{
public:
    void ReportAttempt(const std::string&) override {}
    void ReportVictory(const std::string&) override {}
};
} // namespace

GHook<SIM_ChallengeReports>& ChallengeReportsHook()
{
    return StaticHook<SIM_ChallengeReports, NoChallengeReports>("challenge reports");
}
