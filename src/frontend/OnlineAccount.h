#pragma once
#include "engine/GHook.h"

// What the front end asks of the online services: whether the player has stored an online
// user name (the challenge button and the survival high scores need one). The online
// services install the answer; the null one says no name is stored.
class OnlineAccount
{
public:
    virtual ~OnlineAccount() = default;
    virtual bool IsUserNameStored() = 0;
};

GHook<OnlineAccount>& OnlineAccountHook();

bool IsOnlineUserNameStored();
