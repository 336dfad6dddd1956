#include "online/SIM_OnlineAccount.h"

#include "online/SIM_Server.h"

bool SIM_OnlineAccount::IsUserNameStored()
{
    return GetServer().IsUserNameStored();
}

void SIM_OnlineAccount::Install()
{
    static SIM_OnlineAccount account;
    OnlineAccountHook().Install(&account);
}
