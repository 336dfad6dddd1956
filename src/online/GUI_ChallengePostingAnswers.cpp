/*
 * Answers the battle and deployment screens' online requests by sending them to the server or
 * opening the matching window. Ratings and messages share one path: the server call fills a local
 * reply, and AnswerOf turns it into the result the screen shows, logging failures. Requests that
 * lack their challenge or scenario end with a log line. Install puts one instance in front of the
 * earlier hooks and keeps those for the statistics.
 */
#include "online/GUI_ChallengePostingAnswers.h"

#include "app/SIM_Options.h"
#include "battle/SIM_ChallengeBattle.h"
#include "data/SIM_Race.h"
#include "data/SIM_Scenario.h"
#include "engine/GDebugLog.h"
#include "engine/GHook.h"
#include "fleet/GUI_DeploymentGUI.h"
#include "online/GUI_HighScoreTable.h"
#include "online/GUI_NewChallengeEntry.h"
#include "online/SIM_Server.h"

// Names must match exactly. The deployed scenario wins over a loaded one of the same name; among
// the loaded ones the first match counts, and null means there is none.
SIM_Scenario* GUI_ChallengePostingAnswers::FindScenario(const std::string& scenarioName)
{
    if (SIM_Scenario* deployed = GetDeploymentGUI().GetScenario();
        deployed != nullptr && deployed->name == scenarioName)
        return deployed;
    for (SIM_Scenario* scenario : SIM_Scenario::AllScenarios.Items())
    {
        if (scenario->name == scenarioName)
            return scenario;
    }
    return nullptr;
}

void GUI_ChallengePostingAnswers::OpenRetaliation(const std::string& challengeId)
{
    // The challenge just fought is the one the deployment screen holds.
    const std::shared_ptr<SIM_ChallengeBattle>& fought = GetDeploymentGUI().Challenge();
    // The id must be that of the challenge held now: a request for "12" while the deployment
    // screen holds "15" is logged and opens nothing.
    if (fought == nullptr || challengeId.empty() || fought->GetRecord().id != challengeId)
    {
        GetDebugLog().WriteLine("No challenge to retaliate against: " +
                                SIM_Server::CleanText(challengeId));
        return;
    }
    OpenRetaliationWindow(fought);
}

namespace
{
// What the server said to a request that reached it (or did not: reached false), logged as
// what became of the thing named.
GUI_BattleScreenHooks::MessageAnswer AnswerOf(bool reached, const SIM_Server::Answer& reply,
                                              const std::string& what)
{
    // An unreached server gives an answer without a reason, while a refusal carries the server's
    // message, so the caller can tell the two apart.
    if (!reached)
    {
        GetDebugLog().WriteLine(what + " did not reach the server");
        return {};
    }
    GUI_BattleScreenHooks::MessageAnswer answer;
    // Just this one response counts as sent; anything else is a refusal.
    answer.sent = reply.response == protocol::kTrue;
    if (!answer.sent)
    {
        answer.reason = reply.message;
        GetDebugLog().WriteLine(what + " was refused: " + answer.reason);
    }
    return answer;
}
} // namespace

GUI_BattleScreenHooks::MessageAnswer
GUI_ChallengePostingAnswers::RateChallenge(const std::string& challengeId, int difficulty,
                                           int enjoyment)
{
    // A refusal must show this answer's words, never an earlier request's.
    SIM_Server::Answer reply;
    const bool reached = GetServer().RateChallenge(challengeId, difficulty, enjoyment, &reply);
    return AnswerOf(reached, reply,
                    "The rating of challenge " + SIM_Server::CleanText(challengeId));
}

GUI_BattleScreenHooks::MessageAnswer
GUI_ChallengePostingAnswers::SendOnlineMessage(const std::string& text,
                                               const std::string& recipient)
{
    SIM_Server::Answer reply;
    const bool reached = GetServer().SendOnlineMessage(text, recipient, &reply);
    return AnswerOf(reached, reply, "The message to " + SIM_Server::CleanText(recipient));
}

void GUI_ChallengePostingAnswers::SubmitSurvivalScore(int score, const std::string& scenarioName)
{
    if (scenarioName.empty())
    {
        GetDebugLog().WriteLine("A survival score without its scenario is not posted");
        return;
    }
    std::string race;
    // Without a chosen race the score is still posted, with an empty race name.
    if (const SIM_Race* chosen = GetOptions().GetChosenRace())
        race = chosen->name;
    GetServer().AddSurvivalScore(score, scenarioName, race);
}

void GUI_ChallengePostingAnswers::OpenHighScoreTable(const std::string& scenarioName)
{
    // The leading :: picks the free function. The bare name would find this method first, which
    // takes a string and not a scenario.
    if (const SIM_Scenario* scenario = FindScenario(scenarioName))
    {
        ::OpenHighScoreTable(*scenario);
        return;
    }
    GetDebugLog().WriteLine("No scenario for the high score table: " +
                            SIM_Server::CleanText(scenarioName));
}

std::string GUI_ChallengePostingAnswers::ReadUserName()
{
    return GetServer().ReadUserName();
}

void GUI_ChallengePostingAnswers::OpenNewChallenge()
{
    OpenNewChallengeWindow();
}

void GUI_ChallengePostingAnswers::Install()
{
    // Taking the current hooks out first yields the ones to pass statistics on to; if there were
    // none, the null hooks stand in, so before_ refers to an object. The static is built on the
    // first call alone, and a later call does not change its before_.
    GUI_BattleScreenHooks* before = BattleScreenHooks().Install(nullptr);
    static GImmortal<GUI_ChallengePostingAnswers> answers(
        before != nullptr ? *before : NullBattleScreenHooks());
    BattleScreenHooks().Install(&answers.Get());
    ChallengePostHook().Install(&answers.Get());
}
