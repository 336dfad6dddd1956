#pragma once
#include "campaign/SIM_CampaignRef.h"
#include "gui/GUI_Dialog.h"
#include "gui/GUI_OneOpen.h"

class GUI_ButtonText;
class GUI_TextEditWindow;
class SIM_CampaignFleet;

// Renames a player fleet: a text field with the fleet's name, OK (only with a name), a
// random name from the fleet-name pool, and Cancel. A chosen name leaves the pool.
class GUI_FleetRename : public GUI_Dialog, public GUI_OneOpen<GUI_FleetRename>
{
public:
    static constexpr int kMaximumLength = 64;
    static constexpr float kWidth = 400.0f;
    static constexpr float kHeight = 140.0f;

    explicit GUI_FleetRename(SIM_CampaignFleet* fleet);
    ~GUI_FleetRename() override;

    void Draw() override;

    // Deletes an open rename dialog and opens one for the fleet.
    static GUI_FleetRename* Open(SIM_CampaignFleet* fleet);

    // OK: the entered name becomes the fleet's; false (nothing changes) while it is empty.
    bool Confirm();
    void PickRandomName();

    GUI_ButtonText* okButton = nullptr;
    GUI_ButtonText* randomButton = nullptr;
    GUI_ButtonText* cancelButton = nullptr;
    // Null once the fleet is gone: OK then names nothing.
    SIM_CampaignFleetRef fleet;
    GUI_TextEditWindow* textEdit = nullptr;

private:
};
