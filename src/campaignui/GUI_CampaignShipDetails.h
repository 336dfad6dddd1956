#pragma once
#include "campaign/SIM_CampaignRef.h"
#include "engine/CTexturedSprite.h"
#include "gui/GUI_OneOpen.h"
#include "gui/GUI_ShinyDialog.h"

class GUI_ButtonText;
class SIM_CampaignShip;

// The details window of one campaign ship: the ship's design with its damage, and the
// ship's actions (scrap, rename, log). One is open at a time; it reopens where the player
// left it.
class GUI_CampaignShipDetails : public GUI_ShinyDialog, public GUI_OneOpen<GUI_CampaignShipDetails>
{
public:
    static constexpr const char* kElementName = "CAMPAIGN_SHIP_DETAILS";
    static constexpr float kPanelWidth = 230.0f;

    explicit GUI_CampaignShipDetails(SIM_CampaignShip* ship);
    ~GUI_CampaignShipDetails() override;

    void Draw() override;
    // A window whose ship is gone closes before anything of it is reached.
    void Update() override;

    // Replaces the open details window with one for the ship.
    static GUI_CampaignShipDetails* Open(SIM_CampaignShip* ship);
    // The window's height for a design of that many modules (a row of icons per five).
    static int HeightFor(int modules, float topBorder);
    // The ship's actions, shared with the ship menu.
    static void Rename(SIM_CampaignShip* ship);
    static void ShowLog(SIM_CampaignShip* ship);

    // Puts the buttons along the bottom edge (after a move too).
    void Layout();

    // The design-details panel filling the client area; while there is none the window shows
    // the hull, the design and the integrity itself.
    GUI_WindowBase* designPanel = nullptr;
    // Null once the ship is gone.
    SIM_CampaignShipRef ship;
    GUI_ButtonText* scrapButton = nullptr;
    GUI_ButtonText* renameButton = nullptr;
    GUI_ButtonText* logButton = nullptr;
    CTexturedSprite hull;

private:
    void DrawSummary();
};
