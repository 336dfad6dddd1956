/*
 * Forwards the front end's account questions to the online services behind them and holds no state
 * of its own.
 */
#include "online/SIM_OnlineAccount.h"

#include "online/GUI_HighScoreTable.h"
#include "online/GUI_LoginScreen.h"
#include "online/GUI_OnlineMessagePopup.h"
#include "online/SIM_AutoUpdater.h"
#include "online/SIM_Server.h"

bool SIM_OnlineAccount::IsUserNameStored()
{
    return GetServer().IsUserNameStored();
}

void SIM_OnlineAccount::CheckForNewMessages()
{
    CheckForNewOnlineMessages();
}

void SIM_OnlineAccount::CloseMessageNotice()
{
    CloseOnlineMessagePopup();
}

std::string SIM_OnlineAccount::ReadyUpdatePath()
{
    return SIM_AutoUpdater::ReadyPatchPath();
}

void SIM_OnlineAccount::OpenSurvivalScores(SIM_Scenario& scenario)
{
    OpenHighScoreTable(scenario);
}

void SIM_OnlineAccount::Install()
{
    // The hook is handed a pointer, so the object has to outlive this call.
    static SIM_OnlineAccount account;
    OnlineAccountHook().Install(&account);
}
