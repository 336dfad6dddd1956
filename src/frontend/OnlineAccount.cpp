#include "frontend/OnlineAccount.h"

bool IsOnlineUserNameStored()
{
    return false;
}
