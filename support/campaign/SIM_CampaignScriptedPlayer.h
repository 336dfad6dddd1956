#pragma once
#include <string>

class SIM_CampaignEncounter;
class SIM_CampaignFleet;
class SIM_CampaignState;

// A simple player for headless campaigns (tests, the tuning tool, the benchmark), playing
// the way a sensible new player would, deterministically: each turn it builds a mix of ships
// at every shipyard it holds, within cash, crew, pilots and the yard's capacity; it gathers
// the fleets at each world, leaves a garrison on border worlds, attacks every enemy world
// next to it that a fleet is clearly stronger than (several attacks a turn), and sends the
// fleets of quiet worlds towards the front.
class SIM_CampaignScriptedPlayer
{
public:
    // Builds and moves in the campaign it is handed; the turn is then ended by the driver.
    void PlayTurn(SIM_CampaignState& state);
    // The ships a turn built and the attacks it ordered, for the reports.
    int built = 0;
    int attacks = 0;
    // Cash kept back for the maintenance bill (at least; more once the bill grows).
    int reserve = 1500;
    // A fleet attacks when its strength beats the enemy's estimate by this factor.
    float attackMargin = 1.3f;

    // What the AI is expected to field at the world if attacked now: its stored fleet, or
    // the world's fleet within the battle budget of the difficulty level (of the world's
    // campaign).
    static float EstimateDefence(const SIM_CampaignEncounter& world);
    // A fleet's worth in battle: each ship's cost times its quantity and integrity.
    static float FightingStrength(const SIM_CampaignFleet& fleet);

private:
    void Build(SIM_CampaignState& state);
    void Merge(SIM_CampaignState& state);
    void Attack(SIM_CampaignState& state);
    void Advance(SIM_CampaignState& state);
    // The fleet value that should stay at a player world next to the enemy.
    float GarrisonNeed(const SIM_CampaignEncounter& world) const;
    // Leaves ships of the fleet behind until the world's garrison is met; false when the
    // garrison needs the whole fleet.
    bool LeaveGarrison(SIM_CampaignFleet& fleet, float need);

    // Where the next build starts in the design list, so the yards turn out a mix.
    int nextDesign_ = 0;
};
