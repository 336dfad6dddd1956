/*
 * Supplies the hook for posting challenges, with a fallback that writes a debug log line instead
 * of opening a dialog.
 */
#include "fleet/GUI_ChallengePostHook.h"

#include "engine/GDebugLog.h"

namespace
{
class NullChallengePostHook final : public GUI_ChallengePostHook
{
public:
    void OpenNewChallenge() override { GetDebugLog().WriteLine("Post challenge is not available"); }
};
} // namespace

GHook<GUI_ChallengePostHook>& ChallengePostHook()
{
    return StaticHook<GUI_ChallengePostHook, NullChallengePostHook>("challenge posting");
}
