/*
 * Works out whether a yard can build a design, and carries out the build. Check fills one flag per
 * condition, and BuildStateOf and RefusalOf each boil the flags down to one answer, with different
 * priorities. Build does not call Check, so the caller tests first; Build then makes the ship,
 * adds it to the fleet, takes the cash, yard capacity, crew and pilots, and refreshes the screens.
 * Build limits the quantity through Quantity but Check takes it as given, so pass Check a quantity
 * that went through Quantity.
 */
#include "campaign/SIM_CampaignShipyard.h"

#include <algorithm>

#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFacility.h"
#include "campaign/SIM_CampaignFacilityType.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignProgress.h"
#include "campaign/SIM_CampaignScreens.h"
#include "campaign/SIM_CampaignShip.h"
#include "campaign/SIM_CampaignShipsLog.h"
#include "campaign/SIM_CampaignState.h"
#include "campaign/SIM_CampaignStats.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "engine/ErrorFunctions.h"
#include "engine/TextFunctions.h"

float SIM_CampaignShipyard::ConstructionLimit(const SIM_CampaignFacility& yard)
{
    return yard.type != nullptr ? yard.type->attributes.Get("construction_limit") : 0.0f;
}

// Loyalty scales the limit, not what is left: a limit of 1000 at loyalty 0.8 with 500 spent leaves
// 300. If loyalty then drops to 0.4 the result is -100, so callers must expect less than zero. A
// yard without a world counts as having no loyalty.
float SIM_CampaignShipyard::RemainingCapacity(const SIM_CampaignFacility& yard)
{
    const float loyalty =
        yard.world != nullptr ? std::clamp(yard.world->loyalty.value, 0.0f, 1.0f) : 0.0f;
    return ConstructionLimit(yard) * loyalty - yard.attributes.Get("construction_spent");
}

float SIM_CampaignShipyard::FillFraction(const SIM_CampaignFacility& yard)
{
    const float limit = ConstructionLimit(yard);
    // A yard type without a limit has nothing to fill (and nothing to divide by).
    if (!(limit > 0.0f))
        return 0.0f;
    // Measured against the full limit, so an unused yard at loyalty 0.8 shows 0.8 and not 1. The
    // clamp hides a capacity below zero.
    return std::clamp(RemainingCapacity(yard) / limit, 0.0f, 1.0f);
}

bool SIM_CampaignShipyard::IsFighter(const SIM_ShipDesign& design)
{
    return design.hull != nullptr && design.hull->GetClass() == SIM_ShipClass::FIGHTER;
}

int SIM_CampaignShipyard::Quantity(const SIM_ShipDesign& design, int squadronSize)
{
    // A request for 0 fighters becomes 1; any other hull gives 1 whatever was asked.
    return IsFighter(design) ? std::clamp(squadronSize, 1, kMaxSquadron) : 1;
}

int SIM_CampaignShipyard::CrewNeeded(const SIM_ShipDesign& design, int quantity)
{
    return IsFighter(design) ? 0 : design.crewRequired * quantity;
}

// Runs through all the tests without stopping at the first failure, because the two functions that
// read them rank the failures differently.
SIM_CampaignShipyard::Tests SIM_CampaignShipyard::Check(const SIM_ShipDesign& design, int quantity,
                                                        const SIM_CampaignFacility& yard,
                                                        const SIM_CampaignProgress& progress)
{
    Tests tests;
    const float cost = design.cost * static_cast<float>(quantity);
    tests.cash = cost <= static_cast<float>(progress.cash);
    tests.crew = progress.crew >= CrewNeeded(design, quantity);
    // One pilot for each ship, whatever its class, which is also what Build takes.
    tests.pilots = progress.pilots >= quantity;
    tests.construction = cost <= RemainingCapacity(yard);
    VLT_ASSERT(yard.world != nullptr);
    const int shipClass = design.hull != nullptr ? static_cast<int>(design.hull->GetClass()) : -1;
    tests.shipClass = yard.world != nullptr && yard.world->CanBuildShipClass(shipClass);
    return tests;
}

// The first failure wins, in the order written. With both cash and pilots short this gives
// BUILD_NO_CASH, where RefusalOf gives REFUSAL_PILOTS.
int SIM_CampaignShipyard::BuildStateOf(const Tests& tests, int previous)
{
    if (!tests.cash)
        return BUILD_NO_CASH;
    if (!tests.crew)
        return BUILD_NO_CREW;
    if (!tests.shipClass)
        return BUILD_WRONG_CLASS;
    if (!tests.pilots)
        return BUILD_NO_PILOTS;
    // Too little yard capacity has no state of its own here: the caller's earlier state stands.
    if (!tests.construction)
        return previous;
    return BUILD_OK;
}

// Later tests overwrite earlier ones, so the last failure wins: class over construction, pilots,
// crew and cash.
int SIM_CampaignShipyard::RefusalOf(const Tests& tests)
{
    int reason = REFUSAL_NONE;
    if (!tests.cash)
        reason = REFUSAL_CASH;
    if (!tests.crew)
        reason = REFUSAL_CREW;
    if (!tests.pilots)
        reason = REFUSAL_PILOTS;
    if (!tests.construction)
        reason = REFUSAL_CONSTRUCTION;
    if (!tests.shipClass)
        reason = REFUSAL_CLASS;
    return reason;
}

// The design goes in first, since both the records and the name are made from it. The ship has no
// fleet yet; Build adds it to one.
SIM_CampaignShip* SIM_CampaignShipyard::CreateShip(SIM_CampaignState& state, SIM_ShipDesign* design,
                                                   int quantity, const std::string& worldName)
{
    SIM_CampaignShip* ship = state.CreateShip();
    ship->SetDesign(design);
    ship->CreateModuleRecords();
    ship->id = state.NextShipId();
    ship->quantity = quantity;
    ship->AssignRandomName();
    ship->log->AddConstructionEntry(worldName);
    return ship;
}

// A null argument, or a design without a hull, returns null before anything is made or spent. Past
// that point nothing is refused, so cash, crew, pilots and capacity must have been tested.
SIM_CampaignShip* SIM_CampaignShipyard::Build(SIM_ShipDesign* design, int quantity,
                                              SIM_CampaignFleet* fleet, SIM_CampaignFacility* yard)
{
    VLT_ASSERT(fleet != nullptr);
    VLT_ASSERT(design != nullptr && design->hull != nullptr);
    VLT_ASSERT(yard != nullptr);
    if (fleet == nullptr || design == nullptr || design->hull == nullptr || yard == nullptr)
        return nullptr;
    quantity = Quantity(*design, quantity);
    SIM_CampaignState& state = fleet->Owner();
    SIM_CampaignProgress& progress = state.progress;
    const std::string worldName = yard->world != nullptr ? yard->world->DisplayName() : "";
    SIM_CampaignShip* ship = CreateShip(state, design, quantity, worldName);
    fleet->AddShip(ship);

    const float cost = design->cost * static_cast<float>(quantity);
    // The cash paid loses its fraction while the yard is charged the exact cost: three craft at
    // 333.5 take 1000 cash and 1000.5 capacity.
    progress.SpendCash(static_cast<int>(cost));
    yard->attributes.Add("construction_spent", cost);

    progress.crew -= CrewNeeded(*design, quantity);
    VLT_ASSERT(progress.crew >= 0);
    CampaignScreensHook()->SetCrewCounter(progress.crew);
    progress.pilots -= quantity;
    VLT_ASSERT(progress.pilots >= 0);
    CampaignScreensHook()->SetPilotsCounter(progress.pilots);

    // Comes after the ship has joined the fleet and before the counters refresh, so the bill they
    // can show is the new one.
    progress.CalcMaintenance();
    CampaignScreensHook()->RefreshCounters();
    CampaignScreensHook()->RefreshFleetDetails();
    // A first ship puts a new fleet into the manager's rows; a later one changes its make-up.
    CampaignScreensHook()->RefreshFleetManager();
    // Counts craft, not orders: a squadron of 4 adds 4. A campaign may have no statistics.
    if (progress.stats)
        progress.stats->AddInt("ships_built", quantity);
    state.debugLog.Log(FormatText("Built ship %d (%s x %d) into fleet %d", ship->id,
                                  design->name.c_str(), quantity, fleet->fleetId));
    return ship;
}
