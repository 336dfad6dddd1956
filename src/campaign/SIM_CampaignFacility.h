#pragma once
#include "engine/GAttributeList.h"

class SIM_CampaignEncounter;
class SIM_CampaignFacilityType;

// One facility on a world, with its current output ("current_cash", "current_crew",
// "current_pilots") or this turn's use of its capacity ("construction_spent").
class SIM_CampaignFacility
{
public:
    SIM_CampaignFacility(SIM_CampaignEncounter* world, SIM_CampaignFacilityType* type)
        : world(world), type(type)
    {
    }

    // Output only on a world the player holds; elsewhere these do nothing.
    void UpdateCashOutput();
    void UpdateCrewOutput();
    void ProduceCash();
    void ProduceCrew();
    void ResetConstruction();

    GAttributeList attributes;
    SIM_CampaignEncounter* world = nullptr;
    SIM_CampaignFacilityType* type = nullptr;
};
