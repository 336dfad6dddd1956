#pragma once
#include "engine/GHook.h"

// The deployment screen's POST button asks the online screens to open the dialog that posts
// the deployed fleet as a challenge. The online screens install the answer; the null one
// only logs that posting is not available.
class GUI_ChallengePostHook
{
public:
    virtual ~GUI_ChallengePostHook() = default;
    virtual void OpenNewChallenge() = 0;
};

GHook<GUI_ChallengePostHook>& ChallengePostHook();
