#pragma once
#include <array>
#include <string>

#include "campaign/SIM_CampaignRef.h"
#include "engine/GTimer.h"
#include "gui/GUI_TextBatch.h"
#include "gui/GUI_WindowBase.h"

class GUI_Shipyard;
class SIM_CampaignShip;
class SIM_ShipDesign;

// Seven rows about a design or a ship: name, cost, speed, hull, armour, shields, and crew
// (pilots for fighters). In the shipyard the row of what blocks the build blinks red and white.
class GUI_CampaignShipSummary : public GUI_WindowBase
{
public:
    static constexpr int kRows = 7;
    static constexpr double kBlinkMilliseconds = 200.0;
    enum Row : int
    {
        ROW_NAME = 0,
        ROW_COST = 1,
        ROW_SPEED = 2,
        ROW_HULL = 3,
        ROW_ARMOUR = 4,
        ROW_SHIELDS = 5,
        ROW_LAST = 6,
    };
    struct Pair
    {
        std::string label;
        std::string value;
    };

    GUI_CampaignShipSummary();
    ~GUI_CampaignShipSummary() override;

    void Draw() override;
    void SetShip(SIM_CampaignShip* shown);
    void SetDesign(SIM_ShipDesign* shown);
    void UpdateValues();
    // The row a shipyard's build state makes blink; -1 for none.
    static int BlockingRow(int buildState);
    // The same for the design shown: the last row shows pilots for fighters and crew for
    // the others, so only a shortfall that row shows blinks there.
    static int HighlightedRow(int buildState, bool fighter);
    // The blink after that much time has run: the flag flips at every 200 ms.
    void AdvanceBlink(double milliseconds);

    GUI_TextBatch textBatch;
    SIM_ShipDesign* design = nullptr;
    // Null once the ship is gone.
    SIM_CampaignShipRef ship;
    int mode = 1;
    std::string name;
    Pair cost;
    Pair speed;
    Pair hull;
    Pair shields;
    Pair armour;
    Pair crew;
    Pair pilots;
    std::array<GUIRect, kRows> rows{};
    GUI_Shipyard* shipyard = nullptr;
    GTimer blinkTimer;
    double blinkTime = 0.0;
    bool blinkOn = true;

private:
    bool blinking_ = false;
};
