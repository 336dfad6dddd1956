#include "campaignui/GUI_AIMovesManager.h"

GUI_AIMovesManager& GetAIMovesManager()
{
    static GUI_AIMovesManager manager;
    return manager;
}
