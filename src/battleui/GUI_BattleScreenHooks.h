#pragma once
#include <string>
#include <vector>

#include "engine/GHook.h"

// What the battle screen's windows ask of screens and services above them: the statistics
// screens, the online server and the online tables. Those install themselves when they
// exist. The null answers nothing and does nothing, but records each call by name, so a
// test (and the log) sees what the player asked for.
class GUI_BattleScreenHooks
{
public:
    virtual ~GUI_BattleScreenHooks() = default;
    // The statistics browser and summary over the battle screen's statistics state.
    virtual void OpenStatistics() = 0;
    // What became of a line sent to another player, or of a rating: taken by the server, or
    // why not (the server's words, or empty when the server could not be reached).
    struct MessageAnswer
    {
        bool sent = false;
        std::string reason;
    };
    virtual MessageAnswer RateChallenge(const std::string& challengeId, int difficulty,
                                        int enjoyment) = 0;
    virtual MessageAnswer SendOnlineMessage(const std::string& text,
                                            const std::string& recipient) = 0;
    virtual void OpenRetaliation(const std::string& challengeId) = 0;
    // The survival score of the scenario just fought goes to the online table.
    virtual void SubmitSurvivalScore(int score, const std::string& scenarioName) = 0;
    virtual void OpenHighScoreTable(const std::string& scenarioName) = 0;
    // The player's stored online user name (empty when none).
    virtual std::string ReadUserName() = 0;
};

// The null answer: it records every call ("OpenStatistics", "RateChallenge id 3 4", ...).
class GUI_NullBattleScreenHooks final : public GUI_BattleScreenHooks
{
public:
    void OpenStatistics() override { calls.push_back("OpenStatistics"); }
    // Neither sends anything: the answer is "not sent", without a reason.
    MessageAnswer RateChallenge(const std::string& challengeId, int difficulty,
                                int enjoyment) override;
    MessageAnswer SendOnlineMessage(const std::string& text, const std::string& recipient) override;
    void OpenRetaliation(const std::string& challengeId) override;
    void SubmitSurvivalScore(int score, const std::string& scenarioName) override;
    void OpenHighScoreTable(const std::string& scenarioName) override;
    std::string ReadUserName() override { return {}; }

    std::vector<std::string> calls;
};

GHook<GUI_BattleScreenHooks>& BattleScreenHooks();
GUI_NullBattleScreenHooks& NullBattleScreenHooks();
