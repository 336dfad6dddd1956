/*
 * Plays a small battle to its end for each row of a table and compares the calls made on
 * SIM_ChallengeReports with the row's list. The recorder, installed through
 * ChallengeReportsHook(), appends attempts and victories to one list, so their order is checked as
 * well as their number. The session lives in an inner block and is destroyed before the scenario's
 * fields are put back and the lists are compared.
 */
#include "BattleTestSupport.h"

#include <gtest/gtest.h>

#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleSession.h"
#include "battle/SIM_ChallengeReports.h"

namespace
{
class RecordingReports final : public SIM_ChallengeReports
{
public:
    void ReportAttempt(const std::string& id) override { calls.push_back("attempt " + id); }
    void ReportVictory(const std::string& id) override { calls.push_back("victory " + id); }
    std::vector<std::string> calls;
};

// Which battles the server hears of: a challenge's attempt when it is set up, and its victory
// when it is left, unless the player took direct control.
struct ReportCase
{
    const char* name;
    SIM_BattleKind kind;
    bool directControl;
    // The exact calls expected, in order; an empty list means that no report at all may be made.
    std::vector<std::string> calls;
};
} // namespace

class ChallengeReportsTest : public BattleTestBase, public ::testing::WithParamInterface<ReportCase>
{
};

TEST_P(ChallengeReportsTest, TheServerHearsOfCleanChallengeBattles)
{
    const ReportCase& c = GetParam();
    RecordingReports reports;
    ScopedHook<SIM_ChallengeReports> installed(ChallengeReportsHook(), reports);
    SIM_Scenario* scenario = testsupport::StarterData::FindScenario("skirmish_convoy");
    ASSERT_NE(scenario, nullptr);
    // FindScenario hands out a scenario this test does not own, so both fields are put back after
    // the battle.
    scenario->generated = true;
    scenario->SetChallengeId("41");
    {
        SIM_BattleSession session;
        SIM_BattleSetup setup;
        setup.kind = c.kind;
        setup.seed = 77;
        setup.playerFleet = std::make_unique<SIM_DeployedFleet>();
        ASSERT_TRUE(setup.playerFleet->Load("data/sample deployment/deployed.txt", nullptr, false));
        setup.enemyFleet = std::make_unique<SIM_DeployedFleet>();
        setup.enemyFleet->AddShip(
            testsupport::DeployedShip("ai_fed_raider", 1, 1800.0f, 700.0f, 270.0f, 1, true));
        ASSERT_TRUE(session.Start(*scenario, std::move(setup)));
        // Set between Start and Run: the attempt is still expected in this case, and just the
        // victory is withheld.
        session.Battle().directControl = c.directControl;
        SIM_BattleFrame frame;
        SIM_BattleSession::Limits limits;
        limits.frameMs = 100.0f / 0.4f;
        limits.maxFrames = 200000;
        session.Run(frame, limits);
        // A run that stopped at the frame limit must fail here, not later as a missing victory.
        ASSERT_TRUE(session.Outcome().ended);
        ASSERT_EQ(session.Outcome().result, SIM_BattleResult::VICTORY);
        // Has to come while the session still holds the battle, as leaving is what reports the
        // victory.
        session.Battle().OnLeaveBattle();
    }
    scenario->generated = false;
    scenario->SetChallengeId("");
    EXPECT_EQ(reports.calls, c.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Battles, ChallengeReportsTest,
    ::testing::Values(
        ReportCase{"won", SIM_BattleKind::CHALLENGE, false, {"attempt 41", "victory 41"}},
        ReportCase{"wonUnderDirectControl", SIM_BattleKind::CHALLENGE, true, {"attempt 41"}},
        ReportCase{"notAChallengeBattle", SIM_BattleKind::SKIRMISH, false, {}}),
    [](const ::testing::TestParamInfo<ReportCase>& info) { return info.param.name; });
