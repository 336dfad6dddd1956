#pragma once
#include <string>

#include "engine/CTexturedSprite.h"
#include "gui/GUI_WindowBase.h"

struct SIM_CampaignShipLogEntry;
class GUI_ShipsLog;

// One row of a ship's log: the kind's icon, the turn, the kind's title and the entry's text.
class GUI_ShipsLogEntry : public GUI_WindowBase
{
public:
    static constexpr int kHeight = 60;

    GUI_ShipsLogEntry(const SIM_CampaignShipLogEntry& entry, GUI_ShipsLog& owner);
    void Draw() override;
    bool IsDialog() override { return false; }

    const SIM_CampaignShipLogEntry& entry;
    std::string title;
    CTexturedSprite icon;
    GUI_ShipsLog& owner;
};
