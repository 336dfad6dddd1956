#pragma once
#include "battleui/GUI_BattleScreenHooks.h"

// The battle screen's windows open the statistics screens through this answer; the online
// calls it passes on to whatever answered before it (the null answer until the online
// screens install themselves).
class GUI_StatisticsOpener final : public GUI_BattleScreenHooks
{
public:
    explicit GUI_StatisticsOpener(GUI_BattleScreenHooks& online) : online_(online) {}

    void OpenStatistics() override;
    MessageAnswer RateChallenge(const std::string& challengeId, int difficulty,
                                int enjoyment) override
    {
        return online_.RateChallenge(challengeId, difficulty, enjoyment);
    }
    MessageAnswer SendOnlineMessage(const std::string& text, const std::string& recipient) override
    {
        return online_.SendOnlineMessage(text, recipient);
    }
    void OpenRetaliation(const std::string& challengeId) override
    {
        online_.OpenRetaliation(challengeId);
    }
    void SubmitSurvivalScore(int score, const std::string& scenarioName) override
    {
        online_.SubmitSurvivalScore(score, scenarioName);
    }
    void OpenHighScoreTable(const std::string& scenarioName) override
    {
        online_.OpenHighScoreTable(scenarioName);
    }
    std::string ReadUserName() override { return online_.ReadUserName(); }

private:
    GUI_BattleScreenHooks& online_;
};

// Installs the opener once, for the whole run.
void InstallStatisticsOpener();
