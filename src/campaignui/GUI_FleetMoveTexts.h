#pragma once
#include <string>
#include <vector>

class SIM_CampaignEncounter;
class SIM_CampaignFleet;
class SIM_CampaignShip;

// The words the star map uses when a fleet move is refused or splits the fleet: which ships
// go, which stay and why, so that nothing happens to a fleet without the player being told.
class GUI_FleetMoveTexts
{
public:
    // The ships of a fleet that can travel to the world and those that cannot, in fleet order.
    struct Split
    {
        std::vector<const SIM_CampaignShip*> going;
        std::vector<const SIM_CampaignShip*> staying;
    };
    static Split SplitFor(const SIM_CampaignFleet& fleet, const SIM_CampaignEncounter& world);

    // "Northlight (Condor Bastion), Ember (16 x Kestrel Bomber)".
    static std::string ShipList(const std::vector<const SIM_CampaignShip*>& ships);
    static std::string ShipList(const SIM_CampaignFleet& fleet);
    // Why these ships cannot travel to the world: no engine, or a hull class the world bars;
    // the reasons joined with "; ", each naming its ships unless the sentence names them.
    static std::string WhyTheyStay(const std::vector<const SIM_CampaignShip*>& ships,
                                   const SIM_CampaignEncounter& world, bool namingShips = true);

    // The refusals of a fleet drop, each a whole sentence for the star map's notice band.
    static std::string MovedAlready(const SIM_CampaignFleet& fleet);
    static std::string Committed(const SIM_CampaignFleet& fleet);
    static std::string NotLinked(const SIM_CampaignFleet& fleet,
                                 const SIM_CampaignEncounter& world);
    static std::string NoneCanTravel(const SIM_CampaignFleet& fleet,
                                     const SIM_CampaignEncounter& world);
    // The question asked before the first split, and the notice after each one.
    static std::string SplitQuestion(const SIM_CampaignFleet& fleet,
                                     const SIM_CampaignEncounter& world);
    static std::string SplitDone(const SIM_CampaignFleet& going, const SIM_CampaignFleet& staying,
                                 const SIM_CampaignEncounter& from,
                                 const SIM_CampaignEncounter& world);
    // What the move arrow of a fleet says: its name and how many ships go.
    static std::string ArrowLabel(const SIM_CampaignFleet& fleet);
    static std::string PreviewLabel(const SIM_CampaignFleet& fleet,
                                    const SIM_CampaignEncounter& world);
};
