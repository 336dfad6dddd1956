#pragma once
#include "app/GUI_GameModeBase.h"

// The online challenge list. Its screen arrives with its own subsystem; until then the mode exists
// so that the frame can switch to it.
class GUI_ChallengeList : public GUI_GameModeBase
{
};

GUI_ChallengeList& GetChallengeList();
