/*
 * Works out what a facility yields per turn and credits it to its campaign's progress. Output
 * scales the type's per-turn figure by a loyalty, and Booked cuts the result to whole units. The
 * loyalty is passed in, so the same sum also serves for a value the world does not have yet.
 * ProduceCash and ProduceCrew refresh the stored figures first and then credit the whole units.
 */
#include "campaign/SIM_CampaignFacility.h"

#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFacilityType.h"
#include "campaign/SIM_CampaignProgress.h"
#include "campaign/SIM_CampaignState.h"

namespace
{
// A facility without a world counts as not held.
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

float SIM_CampaignFacility::Output(const char* perTurn, float loyalty) const
{
    if (!HeldByPlayer(world) || !type)
    {
        return 0.0f;
    }
    return type->attributes.Get(perTurn) * loyalty;
}

int SIM_CampaignFacility::Booked(const char* perTurn, float loyalty) const
{
    // The fraction is lost, not carried over: 7 per turn at loyalty 0.5 gives 3.5 and books 3.
    // Results below 1, negative ones included, book 0.
    const int whole = static_cast<int>(Output(perTurn, loyalty));
    return whole >= 1 ? whole : 0;
}

int SIM_CampaignFacility::CashBookedAt(float loyalty) const
{
    return Booked("cash_per_turn", loyalty);
}

int SIM_CampaignFacility::CrewBookedAt(float loyalty) const
{
    return Booked("crew_per_turn", loyalty);
}

int SIM_CampaignFacility::PilotsBookedAt(float loyalty) const
{
    return Booked("pilots_per_turn", loyalty);
}

void SIM_CampaignFacility::UpdateCashOutput()
{
    if (!HeldByPlayer(world) || !type)
    {
        return;
    }
    attributes.Clear();
    // Stored unrounded, so it can be higher than the cash booked.
    attributes.Append("current_cash", Output("cash_per_turn", world->loyalty.value));
}

void SIM_CampaignFacility::UpdateCrewOutput()
{
    if (!HeldByPlayer(world) || !type)
    {
        return;
    }
    attributes.Clear();
    const float loyalty = world->loyalty.value;
    attributes.Append("current_crew", Output("crew_per_turn", loyalty));
    attributes.Append("current_pilots", Output("pilots_per_turn", loyalty));
}

void SIM_CampaignFacility::ProduceCash()
{
    if (!HeldByPlayer(world))
    {
        return;
    }
    UpdateCashOutput();
    const int cash = CashBookedAt(world->loyalty.value);
    SIM_CampaignProgress* progress = ProgressOf(world);
    // Without a campaign the figures above are still refreshed, but nothing is credited.
    if (cash > 0 && progress)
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
    const int crew = CrewBookedAt(world->loyalty.value);
    if (crew > 0 && progress)
    {
        progress->AddCrew(crew);
    }
    // Crew and pilots are rounded down separately, so one can be credited without the other.
    const int pilots = PilotsBookedAt(world->loyalty.value);
    if (pilots > 0 && progress)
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
