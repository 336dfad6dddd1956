#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "campaign/SIM_CampaignAIManager.h"
#include "campaign/SIM_CampaignFacility.h"
#include "campaign/SIM_CampaignFacilityType.h"
#include "campaign/SIM_CampaignTerritory.h"
#include "campaign/SIM_CampaignTrackedValue.h"
#include "data/SIM_Scenario.h"

class GIniSection;
class SIM_Campaign;
class SIM_CampaignFile;
class SIM_CampaignFleet;
class SIM_CampaignState;
struct SIM_CampaignPendingBattle;

// A world of the star map: a battle scenario read from its world file, with its place on
// the map, its wormholes, facilities, the player fleets stationed there, its owner, race,
// loyalty and the AI's manager of it.
class SIM_CampaignEncounter : public SIM_Scenario
{
public:
    explicit SIM_CampaignEncounter(SIM_Campaign* campaign);
    ~SIM_CampaignEncounter() override;

    // The world file's own keys; the scenario loader calls it after the scenario's.
    void LoadExtra() override;

    // The campaign state that plays on the world's star map; null on a map read on its own.
    SIM_CampaignState* Owner() const;

    bool IsLinkedTo(const SIM_CampaignEncounter* world) const;
    // Hops from this world to the other; -1 when the world file gives none.
    int GetHopCount(const SIM_CampaignEncounter* world) const;
    SIM_CampaignFacility* FindFacilityByClass(SIM_CampaignFacilityClass facilityClass) const;
    bool HasFacilityType(const std::string& typeName) const;
    bool HasRepairFacility() const;
    // Cruisers need "shipyarda", frigates "shipyarda" or "shipyardb", fighters any shipyard.
    bool CanBuildShipClass(int shipClass) const;
    // The in-service value of the player fleets stationed here.
    float GetPlayerFleetStrength() const;
    // The AI fleet this world fields at rest: its enemy fleet cost by difficulty level.
    int GetBaseFleetSize() const;
    const std::string& GetRace() const { return race; }
    void SetRace(const std::string& name) { race = name; }
    const std::string& GetPlanetName() const { return planetName; }
    // The name shown to the player.
    const std::string& DisplayName() const { return guiname.empty() ? name : guiname; }

    void UpdateWorldTurn();
    void UpdateLoyalty();
    // What the next turn's update will find: how many turns the player will then have held
    // the world, and its loyalty once that update's changes are made. The update makes
    // exactly these changes, so what is read here ahead of the turn is what the turn books by.
    int TurnsHeldAtNextTurn() const;
    float LoyaltyAtNextTurn() const;
    // A world left without any player fleet during the turn takes back this turn's loyalty
    // credited to a fleet standing guard there: no fleet guards it any longer.
    void WithdrawGarrisonIfUnguarded();
    // The world's section of progress.txt, at the given position of the world list.
    std::string SaveState(int index) const;
    // A section of a save being read: faults are named as lines of that file.
    void LoadState(const GIniSection& section, SIM_CampaignFile& file);
    // False when the source world's stored AI fleet holds a ship class this world bars.
    bool CanAttackFrom(const SIM_CampaignEncounter* source) const;

    std::vector<SIM_CampaignEncounter*> links;
    std::vector<std::unique_ptr<SIM_CampaignFacility>> facilities;
    std::vector<SIM_CampaignFleet*> fleets;
    std::vector<std::pair<SIM_CampaignEncounter*, int>> hopCounts;
    // EncounterID and hops as the world file lists them; resolved once every world exists.
    std::vector<std::pair<int, int>> hopCountIds;
    std::vector<int> wormholes;
    int encounterId = 0;
    std::string planetName;
    float planetValue = 0.0f;
    float mapIconSize = 0.0f;
    float planetX = 0.0f;
    float planetY = 0.0f;
    float mapPositionX = 0.0f;
    float mapPositionY = 0.0f;
    SIM_Campaign* campaign = nullptr;
    int homeWorld = 0;
    std::string challengeName;
    SIM_CampaignTerritory territory = TERRITORY_UNKNOWN;
    std::string race;
    float challengeMapSizeX = 0.0f;
    float challengeMapSizeY = 0.0f;
    int enemyFleetCost = 0;
    std::unique_ptr<SIM_CampaignAIManager> aiManager;
    SIM_CampaignTrackedValue loyalty;
    float garrisonLoyalty = 0.0f;
    int turnsSinceConquest = 0;
    // The owner the world had when this turn's update reached it (its loyalty lines speak of
    // that owner); -1 between turns.
    int turnStartTerritory = -1;
    // The world was won or lost by the player after this turn's update reached it.
    bool ChangedHandsThisTurn() const
    {
        return turnStartTerritory >= 0 &&
               (turnStartTerritory == TERRITORY_PLAYER) != (territory == TERRITORY_PLAYER);
    }
    // False when the world file had no [config] of its own; such a world is left out.
    bool extraLoaded = false;

private:
    // The turn's loyalty changes of a world held turnsHeld turns, made on the value given;
    // the share a fleet standing guard adds is returned.
    float MakeTurnLoyaltyChanges(SIM_CampaignTrackedValue& value, int turnsHeld) const;
};
