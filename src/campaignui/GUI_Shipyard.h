#pragma once
#include <array>
#include <string>

#include "campaign/SIM_CampaignRef.h"
#include "gui/GUI_OneOpen.h"
#include "gui/GUI_ShinyDialog.h"

class GUI_ButtonText;
class GUI_CampaignDesignDetails;
class GUI_CampaignDesignPicker;
class GUI_ConstructionLimit;
class GUI_ShipyardQuantity;
class SIM_CampaignEncounter;
class SIM_CampaignFacility;
class SIM_CampaignFleet;
class SIM_CampaignState;
class SIM_ShipDesign;

// The shipyard of one world building into one player fleet: the yard's capacity left this
// turn, the player's designs, the chosen design's details, the squadron size for fighters
// and the build button. A fleet made for it alone goes again when nothing was built.
class GUI_Shipyard : public GUI_ShinyDialog, public GUI_OneOpen<GUI_Shipyard>
{
public:
    static constexpr int kWidth = 422;
    static constexpr int kHeight = 614;
    static constexpr int kTopBorder = 66;

    GUI_Shipyard(SIM_CampaignEncounter* world, SIM_CampaignFleet* fleet);
    ~GUI_Shipyard() override;

    // Replaces the open shipyard with one for the world and fleet.
    static GUI_Shipyard* Open(SIM_CampaignEncounter* world, SIM_CampaignFleet* fleet);
    // A new, empty, named fleet at the world, for a shipyard opened from a facility.
    static SIM_CampaignFleet* CreateFleetAt(SIM_CampaignEncounter* world);
    // The fleet is being deleted elsewhere: the shipyard building into it closes.
    static void FleetGone(const SIM_CampaignFleet* fleet);

    // Where the dialog goes on a screen of that size.
    static GUIRect PlaceFor(int screenWidth, int screenHeight);

    void Draw() override;
    void Update() override;

    void SelectDesign(SIM_ShipDesign* design);
    void RefreshCapacity();
    void RefreshBuildState();
    // Builds the selected design into the fleet (one squadron for fighters).
    void Build();
    void OnBuild();
    // The squadron size the next build would have: the slider's count for a fighter.
    int Quantity() const;

    SIM_CampaignEncounter* world = nullptr;
    SIM_CampaignFacility* yard = nullptr;
    // Null once the fleet is gone (the shipyard then closes).
    SIM_CampaignFleetRef fleet;
    GUI_CampaignDesignPicker* picker = nullptr;
    GUI_CampaignDesignDetails* details = nullptr;
    GUI_ShipyardQuantity* quantity = nullptr;
    GUI_ConstructionLimit* constructionBar = nullptr;
    GUI_ButtonText* buildButton = nullptr;
    int buildState = 0;
    // The button's texts: ready, no cash, no crew, wrong class, no pilots.
    std::array<std::string, 5> tooltips;
    float remainingCapacity = 0.0f;
    bool discarding = false;

private:
    SIM_CampaignState& campaign_;

    void SetBuildTooltip(const std::string& text);
    void DiscardEmptyFleet();

    SIM_ShipDesign* selected = nullptr;
};

// The squadron size of the open shipyard's fighter design; 1 otherwise.
int GetSquadronSize();
