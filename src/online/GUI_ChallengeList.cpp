#include "online/GUI_ChallengeList.h"

GUI_ChallengeList& GetChallengeList()
{
    static GUI_ChallengeList mode;
    return mode;
}
