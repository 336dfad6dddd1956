#pragma once
#include "frontend/OnlineAccount.h"

// The front end's questions to the online services: the user-name file, the messages and
// the update start-up downloaded.
class SIM_OnlineAccount final : public OnlineAccount
{
public:
    bool IsUserNameStored() override;
    void CheckForNewMessages() override;
    void CloseMessageNotice() override;
    std::string ReadyUpdatePath() override;
    void OpenSurvivalScores(SIM_Scenario& scenario) override;
    // Installs the one instance into the front end's hook.
    static void Install();
};
