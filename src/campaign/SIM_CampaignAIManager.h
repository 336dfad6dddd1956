#pragma once
#include "campaign/SIM_CampaignTrackedValue.h"

class SIM_CampaignEncounter;

// The AI's side of one world. On a world the AI holds it grows or shrinks the world's fleet
// (fear after big player wins nearby, the size of player forces next door); on a world the
// player holds it tracks the threat against it and rolls each turn for an attack.
class SIM_CampaignAIManager
{
public:
    explicit SIM_CampaignAIManager(SIM_CampaignEncounter* world) : world(world) {}

    void CheckForAttacks();
    void BanishFear();
    void UpdateFleetSize();
    void UpdateProximityBoost();
    void FreezeAttacks(int turns);
    void AddThreatChange(const SIM_CampaignValueChange& change);
    // A linked world the AI holds that may attack this one; null when there is none.
    SIM_CampaignEncounter* PickAttackSource() const;

    SIM_CampaignEncounter* world = nullptr;
    SIM_CampaignTrackedValue threat;
    int attackFreeze = 0;
    float fearBoost = 0.0f;
    float proximityBoost = 0.0f;
    float currentFleet = 0.0f;
};
