#pragma once
#include "frontend/OnlineAccount.h"

// The front end's question about the user name, answered from the user-name file.
class SIM_OnlineAccount final : public OnlineAccount
{
public:
    bool IsUserNameStored() override;
    // Installs the one instance into the front end's hook.
    static void Install();
};
