#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "campaign/SIM_CampaignRef.h"
#include "engine/GRect.h"
#include "gui/GUI_Interlace.h"
#include "gui/GUI_OneOpen.h"
#include "gui/GUI_ShinyDialog.h"

class SIM_CampaignFleet;
class SIM_CampaignShip;
class SIM_CampaignState;
class SIM_CampaignFacility;
class GUI_ButtonText;
class GUI_IconButton;
class GUI_CampaignRepairBlueprint;
class GUI_CampaignRepairList;
class GUI_CampaignRepairSounds;
class GUI_RepairStatus;

// The drydock: the damaged ships of one fleet at a world with a repair yard or a shipyard, one
// at a time, with the blueprint of the ship, its list of damage and buttons that repair a piece,
// the ship or the fleet. Every repair costs cash and the yard's construction capacity for the
// turn; closing writes one log entry per repaired ship with its total. Modal; one at a time.
class GUI_CampaignRepairs : public GUI_ShinyDialog, public GUI_OneOpen<GUI_CampaignRepairs>
{
public:
    struct RepairRecord
    {
        SIM_CampaignShipRef ship;
        float amount = 0.0f;
    };
    // The yard a fleet is repaired at and the ships it can take there.
    struct Drydock
    {
        SIM_CampaignFacility* yard = nullptr;
        std::vector<SIM_CampaignShip*> ships;
    };

    GUI_CampaignRepairs(SIM_CampaignFleet& fleet, Drydock drydock);
    ~GUI_CampaignRepairs() override;
    void Draw() override;
    void Update() override;

    // The repair yard first, then the shipyards, each with the damaged ships it repairs
    // (captured ones only at a "shipyarda"); the first yard that can repair any of the fleet's
    // ships. No yard when none can.
    static Drydock FindDrydock(const SIM_CampaignFleet& fleet);
    // The dialog for the fleet, or null (nothing opens) when no yard there repairs any of its
    // ships.
    static GUI_CampaignRepairs* Open(SIM_CampaignFleet* fleet);
    static bool HasYardCapacity(float cost);
    static void AddConstructionSpent(float amount);
    static void RecordRepair(SIM_CampaignShip* ship, float amount);
    static void RefreshCurrentShip();
    static void PlayWeldSound();
    // "Repair All (1,250 CR)".
    static std::string CostLabel(const std::string& key, float total);

    void SelectShip(SIM_CampaignShip* ship);
    void UpdateShipArrows();
    void UpdateRepairAllButton();
    void UpdateRepairFleetButton();
    void OnPreviousShip();
    void OnNextShip();
    void OnRepairAll();
    void OnRepairFleet();

    GUI_Interlace headerOverlay;
    // Fleet and ships read as null once gone (the dialog is modal, so only a campaign let go
    // of behind it takes them).
    SIM_CampaignFleetRef fleet;
    GUI_CampaignRepairBlueprint* blueprint = nullptr;
    GUI_CampaignRepairList* repairList = nullptr;
    GUI_RepairStatus* armourStatus = nullptr;
    GUI_RepairStatus* hullStatus = nullptr;
    SIM_CampaignFacility* yard = nullptr;
    std::unique_ptr<GUI_CampaignRepairSounds> sounds;
    std::vector<RepairRecord> records;
    std::size_t position = 0;
    std::vector<SIM_CampaignShipRef> ships;
    SIM_CampaignShipRef currentShip;
    GRect header;
    GUI_IconButton* previousShip = nullptr;
    GUI_IconButton* nextShip = nullptr;
    GUI_ButtonText* repairAll = nullptr;
    GUI_ButtonText* repairFleet = nullptr;
    std::string title;
    // The yard's capacity left this turn, drawn above the list.
    GRect capacityRect;

private:
    // The fleet's campaign, whose treasury pays.
    SIM_CampaignState& campaign_;

    // The keys of one whole-ship or whole-fleet button: its label, its tooltip, and the
    // tooltips that say why it cannot repair.
    struct CostButtonKeys
    {
        const char* label;
        const char* tooltip;
        const char* noCash;
        const char* noCapacity;
        const char* nothing;
    };
    void UpdateCostButton(GUI_ButtonText& button, float total, const CostButtonKeys& keys);
    // The yard's capacity this turn (its limit at its world's loyalty) and what is left of it;
    // left is below 0 where more was spent than the loyalty now allows.
    void YardCapacity(float& capacity, float& left) const;
    void DrawCapacity();
};
