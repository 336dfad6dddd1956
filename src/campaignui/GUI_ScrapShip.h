#pragma once
#include <array>
#include <string>

#include "campaign/SIM_CampaignRef.h"
#include "engine/CTexturedSprite.h"
#include "gui/GUI_OneOpen.h"
#include "gui/GUI_ShinyDialog.h"

class GUI_ButtonText;
class SIM_CampaignShip;

// Asks before a campaign ship is scrapped, showing what it is and what it brings back. OK
// takes the ship out of the campaign for its refund; Cancel changes nothing. Modal.
class GUI_ScrapShip : public GUI_ShinyDialog, public GUI_OneOpen<GUI_ScrapShip>
{
public:
    static constexpr float kWidth = 500.0f;
    static constexpr float kHeight = 200.0f;

    explicit GUI_ScrapShip(SIM_CampaignShip* ship);
    ~GUI_ScrapShip() override;

    void Draw() override;

    static GUI_ScrapShip* Open(SIM_CampaignShip* ship);

    // Scraps the ship and closes the dialog.
    void Confirm();

    // Null once the ship is gone.
    SIM_CampaignShipRef ship;
    GUI_ButtonText* okButton = nullptr;
    GUI_ButtonText* cancelButton = nullptr;
    CTexturedSprite hull;
    std::array<std::string, 5> labels;
    std::array<std::string, 5> values;
    int refund = 0;

private:
};
