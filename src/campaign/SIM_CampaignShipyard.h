#pragma once
#include <string>

class SIM_CampaignEncounter;
class SIM_CampaignFacility;
class SIM_CampaignFleet;
class SIM_CampaignProgress;
class SIM_CampaignShip;
class SIM_CampaignState;
class SIM_ShipDesign;

// Building ships at a world's shipyard: what a design costs in cash, crew, pilots and this
// turn's construction capacity, whether the player can pay it, and the build itself. The
// shipyard screen and its design icons ask the same questions here, so their answers agree.
class SIM_CampaignShipyard
{
public:
    // Why the build button is off; the button checks cash, crew, class, pilots in that order.
    enum BuildState : int
    {
        BUILD_OK = 0,
        BUILD_WRONG_CLASS = 1,
        BUILD_NO_CREW = 2,
        BUILD_NO_PILOTS = 3,
        BUILD_NO_CASH = 4,
    };
    // Why a design icon is refused; the icon shows the last failing test.
    enum Refusal : int
    {
        REFUSAL_NONE = 0,
        REFUSAL_CREW = 1,
        REFUSAL_CASH = 2,
        REFUSAL_PILOTS = 3,
        REFUSAL_CONSTRUCTION = 4,
        REFUSAL_CLASS = 5,
    };
    static constexpr int kMaxSquadron = 16;

    struct Tests
    {
        bool cash = true;
        bool crew = true;
        bool pilots = true;
        bool construction = true;
        bool shipClass = true;
        bool AllPass() const { return cash && crew && pilots && construction && shipClass; }
    };

    // The type's "construction_limit"; 0 for a type without one.
    static float ConstructionLimit(const SIM_CampaignFacility& yard);
    // Limit x loyalty (clamped to 0..1) less this turn's "construction_spent".
    static float RemainingCapacity(const SIM_CampaignFacility& yard);
    // Remaining capacity against the full limit, 0..1; a yard without a limit shows none.
    static float FillFraction(const SIM_CampaignFacility& yard);

    // Ships in one build: the squadron size for fighters, one otherwise.
    static int Quantity(const SIM_ShipDesign& design, int squadronSize);
    static bool IsFighter(const SIM_ShipDesign& design);
    // Crew a build of that many needs: none for fighters.
    static int CrewNeeded(const SIM_ShipDesign& design, int quantity);

    // The build button's tests for a build of that many at the yard.
    static Tests Check(const SIM_ShipDesign& design, int quantity, const SIM_CampaignFacility& yard,
                       const SIM_CampaignProgress& progress);
    // The button's state: the first failure of cash, crew, class, pilots. A failure of the
    // construction test alone leaves the previous state (and its tooltip) as it was.
    static int BuildStateOf(const Tests& tests, int previous);
    // The design icon's reason: each failing test of cash, crew, pilots, construction, class
    // overwrites the one before.
    static int RefusalOf(const Tests& tests);

    // A new, undamaged ship of the campaign, of the design, with a random name, the next id and
    // a construction entry in its log naming the world. The caller puts it into a fleet.
    static SIM_CampaignShip* CreateShip(SIM_CampaignState& state, SIM_ShipDesign* design,
                                        int quantity, const std::string& worldName);
    // Builds quantity ships of the design (one squadron for fighters) into the fleet at the
    // yard's world and pays for them from the fleet's campaign: cash, crew, pilots, construction
    // capacity; the maintenance bill is recomputed and "ships_built" counts them. Null when the
    // design or the fleet is missing (reported).
    static SIM_CampaignShip* Build(SIM_ShipDesign* design, int quantity, SIM_CampaignFleet* fleet,
                                   SIM_CampaignFacility* yard);
};
