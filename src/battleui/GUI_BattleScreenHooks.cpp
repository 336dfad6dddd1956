/*
 * Gives the battle screen's hook a stand-by answer that logs each request as a line of text and
 * carries nothing out. Callers reach whatever is installed through BattleScreenHooks, while
 * NullBattleScreenHooks gives direct access to the log.
 */
#include "battleui/GUI_BattleScreenHooks.h"

GUI_BattleScreenHooks::MessageAnswer
GUI_NullBattleScreenHooks::RateChallenge(const std::string& challengeId, int difficulty,
                                         int enjoyment)
{
    calls.push_back("RateChallenge " + challengeId + " " + std::to_string(difficulty) + " " +
                    std::to_string(enjoyment));
    return {};
}

GUI_BattleScreenHooks::MessageAnswer
GUI_NullBattleScreenHooks::SendOnlineMessage(const std::string& text, const std::string& recipient)
{
    // The recipient is logged ahead of the text, the reverse of the parameter order.
    calls.push_back("SendOnlineMessage " + recipient + " " + text);
    return {};
}

void GUI_NullBattleScreenHooks::OpenRetaliation(const std::string& challengeId)
{
    calls.push_back("OpenRetaliation " + challengeId);
}

void GUI_NullBattleScreenHooks::SubmitSurvivalScore(int score, const std::string& scenarioName)
{
    calls.push_back("SubmitSurvivalScore " + std::to_string(score) + " " + scenarioName);
}

void GUI_NullBattleScreenHooks::OpenHighScoreTable(const std::string& scenarioName)
{
    calls.push_back("OpenHighScoreTable " + scenarioName);
}

GUI_NullBattleScreenHooks& NullBattleScreenHooks()
{
    static GUI_NullBattleScreenHooks null;
    return null;
}

GHook<GUI_BattleScreenHooks>& BattleScreenHooks()
{
    // Evaluating the argument builds the null object first, so it is also destroyed after the
    // hook.
    static GHook<GUI_BattleScreenHooks> hook("BattleScreenHooks", NullBattleScreenHooks());
    return hook;
}
