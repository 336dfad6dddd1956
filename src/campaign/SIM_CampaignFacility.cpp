#include "campaign/SIM_CampaignFacility.h"

#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFacilityType.h"
#include "campaign/SIM_CampaignProgress.h"
#include "campaign/SIM_CampaignState.h"

namespace
{
bool HeldByPlayer(const SIM_CampaignEncounter* world)
{
    return world && world->territory == TERRITORY_PLAYER;
}

// What the facility yields goes to the campaign of its world (none on a map read on its own).
SIM_CampaignProgress* ProgressOf(const SIM_CampaignEncounter* world)
{
    SIM_CampaignState* state = world ? world->Owner() : nullptr;
    return state ? &state->progress : nullptr;
}
} // namespace

float SIM_CampaignFacility::Output(const char* perTurn) const
{
    if (!HeldByPlayer(world) || !type)
    {
        return 0.0f;
    }
    return type->attributes.Get(perTurn) * world->loyalty.value;
}

float SIM_CampaignFacility::CashOutput() const
{
    return Output("cash_per_turn");
}

float SIM_CampaignFacility::CrewOutput() const
{
    return Output("crew_per_turn");
}

float SIM_CampaignFacility::PilotsOutput() const
{
    return Output("pilots_per_turn");
}

void SIM_CampaignFacility::UpdateCashOutput()
{
    if (!HeldByPlayer(world) || !type)
    {
        return;
    }
    attributes.Clear();
    attributes.Append("current_cash", CashOutput());
}

void SIM_CampaignFacility::UpdateCrewOutput()
{
    if (!HeldByPlayer(world) || !type)
    {
        return;
    }
    attributes.Clear();
    attributes.Append("current_crew", CrewOutput());
    attributes.Append("current_pilots", PilotsOutput());
}

void SIM_CampaignFacility::ProduceCash()
{
    if (!HeldByPlayer(world))
    {
        return;
    }
    UpdateCashOutput();
    const int cash = static_cast<int>(attributes.Get("current_cash"));
    SIM_CampaignProgress* progress = ProgressOf(world);
    if (cash >= 1 && progress)
    {
        progress->EarnCash(cash);
    }
}

void SIM_CampaignFacility::ProduceCrew()
{
    if (!HeldByPlayer(world))
    {
        return;
    }
    UpdateCrewOutput();
    SIM_CampaignProgress* progress = ProgressOf(world);
    const int crew = static_cast<int>(attributes.Get("current_crew"));
    if (crew > 0 && progress)
    {
        progress->AddCrew(crew);
    }
    const int pilots = static_cast<int>(attributes.Get("current_pilots"));
    if (pilots >= 1 && progress)
    {
        progress->AddPilots(pilots);
    }
}

void SIM_CampaignFacility::ResetConstruction()
{
    if (HeldByPlayer(world))
    {
        attributes.Set("construction_spent", 0.0f);
    }
}
