#pragma once
#include <vector>

#include "campaign/SIM_CampaignRef.h"
#include "gui/GUI_Interlace.h"
#include "gui/GUI_OneOpen.h"
#include "gui/GUI_ShinyDialog.h"
#include "gui/GUI_TextBatch.h"

class SIM_CampaignShipsLog;
class GUI_ScrollingWindow;
class GUI_ShipsLogEntry;

// A ship's career as a scrolling list: one row per log entry, oldest first. One at a time.
class GUI_ShipsLog : public GUI_ShinyDialog, public GUI_OneOpen<GUI_ShipsLog>
{
public:
    static constexpr const char* kElementName = "CAMPAIGN_SHIPSLOG";

    explicit GUI_ShipsLog(SIM_CampaignShipsLog& log);
    ~GUI_ShipsLog() override;
    void Draw() override;
    // A window whose ship is gone closes before anything of it is reached.
    void Update() override;

    // Replaces the open log window with one for this log, where the player last left it.
    static GUI_ShipsLog* Open(SIM_CampaignShipsLog& log);
    // The rows that fit a screen of that height.
    static int VisibleRows(int screenHeight, int entries);
    void Layout();
    // Moves the window up off the star map's bottom panel when it lies over it.
    void StayClearOfTheBottomPanel();

    GUI_TextBatch textBatch;
    GUI_ScrollingWindow* scroller = nullptr;
    // The ship whose log it is; null once the ship is gone.
    SIM_CampaignShipRef ship;
    // Every row is a child window; the layout shows the ones that fit from the first line on.
    std::vector<GUI_ShipsLogEntry*> rows;
    GUI_Interlace interlace;
};
