#pragma once
#include <string>

#include "battleui/GUI_BattleScreenHooks.h"
#include "fleet/GUI_ChallengePostHook.h"

class SIM_Scenario;

// The online answers to the deployment screen's POST and to the post-mortems' retaliation,
// survival score, high-score, rating and message buttons. The statistics go on to the answer
// installed before this one.
class GUI_ChallengePostingAnswers final : public GUI_BattleScreenHooks, public GUI_ChallengePostHook
{
public:
    explicit GUI_ChallengePostingAnswers(GUI_BattleScreenHooks& before) : before_(before) {}

    void OpenStatistics() override { before_.OpenStatistics(); }
    // The server's answer is read: a refusal comes back with the server's words.
    MessageAnswer RateChallenge(const std::string& challengeId, int difficulty,
                                int enjoyment) override;
    MessageAnswer SendOnlineMessage(const std::string& text, const std::string& recipient) override;
    void OpenRetaliation(const std::string& challengeId) override;
    void SubmitSurvivalScore(int score, const std::string& scenarioName) override;
    void OpenHighScoreTable(const std::string& scenarioName) override;
    std::string ReadUserName() override;
    void OpenNewChallenge() override;

    // The scenario of that name: the deployment's own first, else the loaded ones.
    static SIM_Scenario* FindScenario(const std::string& scenarioName);

    // Installs the one instance over whatever answers the battle screen now, and as the
    // deployment screen's POST. Call after the statistics opener is installed.
    static void Install();

private:
    GUI_BattleScreenHooks& before_;
};
