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

    // What a turn books from the facility when its world stands at the loyalty given: the
    // yield cut to whole credits (crew, pilots); nothing off a world the player holds.
    int CashBookedAt(float loyalty) const;
    int CrewBookedAt(float loyalty) const;
    int PilotsBookedAt(float loyalty) const;

    // Output only on a world the player holds; elsewhere these do nothing.
    void UpdateCashOutput();
    void UpdateCrewOutput();
    void ProduceCash();
    void ProduceCrew();
    void ResetConstruction();

    GAttributeList attributes;
    SIM_CampaignEncounter* world = nullptr;
    SIM_CampaignFacilityType* type = nullptr;

private:
    // What the facility yields a turn at that loyalty; 0 on a world the player does not hold.
    float Output(const char* perTurn, float loyalty) const;
    int Booked(const char* perTurn, float loyalty) const;
};
