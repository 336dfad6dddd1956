/*
 * Answers the front end's account questions through one hook, built on first use with a null
 * object behind it, so callers ask without a null check.
 */
#include "frontend/OnlineAccount.h"

namespace
{
struct NullOnlineAccount final : OnlineAccount
{
    bool IsUserNameStored() override { return false; }
    void CheckForNewMessages() override {}
    void CloseMessageNotice() override {}
    std::string ReadyUpdatePath() override { return {}; }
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
