#include "frontend/OnlineAccount.h"

namespace
{
struct NullOnlineAccount final : OnlineAccount
{
    bool IsUserNameStored() override { return false; }
};
} // namespace

GHook<OnlineAccount>& OnlineAccountHook()
{
    static NullOnlineAccount none;
    static GHook<OnlineAccount> hook("OnlineAccount", none);
    return hook;
}

bool IsOnlineUserNameStored()
{
    return OnlineAccountHook()->IsUserNameStored();
}
