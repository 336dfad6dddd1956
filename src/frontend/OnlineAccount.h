#pragma once
#include <string>

#include "engine/GHook.h"

class SIM_Scenario;

// What the front end asks of the online services: whether the player has stored an online
// user name (the challenge button and the survival high scores need one), the new messages
// the main menu announces, and an update that start-up downloaded. The online services
// install the answers; the null one says no name is stored, has no messages and no update.
class OnlineAccount
{
public:
    virtual ~OnlineAccount() = default;
    virtual bool IsUserNameStored() = 0;
    // When the main menu is built: new messages are fetched and announced.
    virtual void CheckForNewMessages() = 0;
    // When the main menu is left: the announcement goes.
    virtual void CloseMessageNotice() = 0;
    // Where a downloaded and verified update waits; empty when there is none.
    virtual std::string ReadyUpdatePath() = 0;
    // The survival high-score button of the scenario details: the scenario's online table.
    // The null answer shows nothing.
    virtual void OpenSurvivalScores(SIM_Scenario& scenario) {}
};

GHook<OnlineAccount>& OnlineAccountHook();

bool IsOnlineUserNameStored();
