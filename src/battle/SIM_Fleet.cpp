/*
 * Turns deployment records into ships and keeps the fleet's sums and lists in step with them.
 * CreateShips builds ships one by one through AddShip and finishes with SetupSquadrons, which
 * needs all squadron members to exist. During the battle the Update methods recompute classes and
 * strength from the lists, and a change of classes is passed on to the enemy's ships. ListShip and
 * UnlistShip raise listVersion_, by which SettledPositions knows that its index is out of date.
 */
#include "battle/SIM_Fleet.h"

#include <algorithm>
#include <cmath>

#include "battle/SIM_Battle.h"
#include "battle/SIM_DeployedFleet.h"
#include "battle/SIM_FighterSquadron.h"
#include "battle/SIM_Ship.h"
#include "battle/SIM_ShipOrders.h"
#include "battle/SIM_TacticalModule.h"
#include "data/SIM_Race.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "engine/ErrorFunctions.h"

SIM_Fleet::SIM_Fleet(SIM_Battle& battle) : battle_(battle) {}

// The battle deletes the ships before their fleets, so the lists name nothing by now.
SIM_Fleet::~SIM_Fleet() = default;

void SIM_Fleet::CreateShips(SIM_DeployedFleet& deployed, bool registerShips)
{
    for (SIM_DeployedShip* record : deployed.Ships())
    {
        SIM_ShipDesign* design = SIM_ShipDesign::GetDesign(record->design);
        VLT_ASSERT(design != nullptr);
        // A record whose design is gone or has no hull yields no ships; the other records are
        // still built.
        if (design == nullptr || design->hull == nullptr)
        {
            continue;
        }
        // Each ship gets a copy of its own, since AddShip takes ownership and a squadron's record
        // serves many ships.
        auto copyOrders = [&]
        {
            auto orders = std::make_unique<SIM_ShipOrders>();
            SIM_ShipOrders::CopyOrders(*orders, *record->orders);
            return orders;
        };
        // A quantity of 0 or less also yields one ship, and such a ship belongs to no squadron.
        if (record->quantity <= 1)
        {
            SIM_Ship& ship = battle_.CreateShip();
            ship.name = record->name;
            ship.shipid = record->shipid;
            AddShip(ship, *design, copyOrders());
            // Comes after AddShip, since the ship must be built from its design first; the fleet's
            // strength has by then been summed without this damage.
            ship.ApplyCarriedDamage(record->damage);
            ship.x = record->x;
            ship.y = record->y;
            ship.SetAngle(record->angle);
            if (registerShips)
            {
                // Registered last, when position and angle are set.
                battle_.GetScheduler().AddShip(ship);
            }
            continue;
        }
        // Squadrons stand on a square grid, each fighter shaken a little inside its cell.
        const int n = static_cast<int>(std::sqrt(static_cast<float>(record->quantity)));
        const float s = 1.5f * design->hull->width;
        squadrons.push_back(std::make_unique<SIM_FighterSquadron>());
        SIM_FighterSquadron& squadron = *squadrons.back();
        // Centre of the first cell, chosen so that the columns lie evenly around the record: with
        // 4 columns of 30 units they stand at -45, -15, 15 and 45.
        const float firstX = record->x - static_cast<float>(n) * s / 2.0f + s / 2.0f;
        const float firstY = record->y - static_cast<float>(n) * s / 2.0f + s / 2.0f;
        float cellX = firstX;
        float cellY = firstY;
        int column = 0;
        for (int i = 0; i < record->quantity; ++i)
        {
            SIM_Ship& ship = battle_.CreateShip();
            squadron.ships.push_back(&ship);
            ship.squadron = &squadron;
            ship.name = record->name;
            ship.shipid = record->shipid;
            AddShip(ship, *design, copyOrders());
            ship.ApplyCarriedDamage(record->damage);
            // At most half a cell either way, so each fighter stays within its own cell.
            ship.x = cellX + battle_.GetRandom().Range(-s / 2.0f, s / 2.0f);
            ship.y = cellY + battle_.GetRandom().Range(-s / 2.0f, s / 2.0f);
            ship.SetAngle(record->angle);
            cellX += s;
            if (++column >= n)
            {
                column = 0;
                cellX = firstX;
                cellY += s;
            }
            if (registerShips)
            {
                battle_.GetScheduler().AddShip(ship);
            }
        }
    }
    // Goes over all squadrons of the fleet, including those from an earlier call.
    SetupSquadrons();
}

void SIM_Fleet::AddShip(SIM_Ship& ship, SIM_ShipDesign& design,
                        std::unique_ptr<SIM_ShipOrders> orders)
{
    ships.push_back(&ship);
    ship.SetFleet(*this);
    ship.InitFromDesign(design, std::move(orders));
    // Strength is read only after InitFromDesign has set the ship up. Both sums grow together
    // here; later only currentStrength is recomputed.
    totalStrength += ship.strength;
    currentStrength += ship.strength;
    totalCost += design.cost;
}

void SIM_Fleet::SetupSquadrons()
{
    // Orders are refreshed before any of them is looked up below.
    RefreshAllOrders();
    for (const auto& squadron : squadrons)
    {
        VLT_ASSERT(!squadron->ships.empty());
        if (squadron->ships.empty())
        {
            continue;
        }
        // The first member leads to begin with, whether able or not; ChooseLeader may replace it
        // later.
        squadron->leader = squadron->ships.front();
        if (squadron->leader->GetOrders().HasOrder("STICKTOGETHER"))
        {
            // The order matters: offsets first, then who holds which, then the positions that
            // follow from them.
            squadron->SetupFormation();
            squadron->AssignPlaces();
            squadron->PlaceMembers();
        }
    }
    if (!ships.empty() && ships.front()->design && ships.front()->design->hull)
    {
        // The first ship's hull decides the race for the whole fleet.
        race = SIM_Race::GetRace(ships.front()->design->hull->GetRaceName(), false);
    }
}

// Rebuilds the three flags from the live ships and compares them with the old ones, so the enemy
// is told only when a class appears or vanishes. The enemy must be linked before the first change.
void SIM_Fleet::UpdateClassesPresent()
{
    const std::array<bool, 3> before = classesPresent;
    classesPresent.fill(false);
    for (SIM_Ship* ship : liveShips)
    {
        if (!ship->IsOutOfPlay() && ship->state != SIM_ShipState::WARPING &&
            ship->state != SIM_ShipState::RETREATED)
        {
            // The class number is the index, so it has to lie between 0 and 2.
            classesPresent[static_cast<int>(ship->GetHullClass())] = true;
        }
    }
    if (before != classesPresent)
    {
        NotifyEnemyClassesChanged();
    }
}

void SIM_Fleet::NotifyEnemyClassesChanged()
{
    VLT_ASSERT(enemy != nullptr);
    if (enemy == nullptr)
    {
        return;
    }
    for (SIM_Ship* ship : enemy->liveShips)
    {
        ship->RefreshAttackClassFlag();
    }
}

// Sums the present strength of all ships not destroyed; retreated ones still count. Ships removed
// by ForgetShip stay in totalStrength and so weigh as losses.
void SIM_Fleet::UpdateStrength()
{
    currentStrength = 0.0f;
    for (SIM_Ship* ship : ships)
    {
        if (ship->state != SIM_ShipState::DESTROYED)
        {
            currentStrength += ship->strength;
        }
    }
    // With a total of 500, a strength of 49 means defeat and 50 does not. A fleet with no strength
    // at all is never defeated.
    defeated = totalStrength > 0.0f && currentStrength / totalStrength < 0.1f;
}

SIM_Ship* SIM_Fleet::GetStrongestShip() const
{
    SIM_Ship* best = nullptr;
    for (SIM_Ship* ship : ships)
    {
        if (ship->strength > 0.0f && (best == nullptr || ship->strength > best->strength))
        {
            best = ship;
        }
    }
    return best;
}

// True for an empty fleet as well. A larger ship that has retreated still counts as present, since
// only destruction rules it out.
bool SIM_Fleet::HasNoCapitalShips() const
{
    return std::all_of(ships.begin(), ships.end(),
                       [](const SIM_Ship* ship)
                       {
                           return ship->state == SIM_ShipState::DESTROYED ||
                                  ship->GetHullClass() == SIM_ShipClass::FIGHTER;
                       });
}

void SIM_Fleet::RefreshAllOrders()
{
    for (SIM_Ship* ship : ships)
    {
        if (ship->tacticalModule != nullptr)
        {
            ship->tacticalModule->RefreshOrders();
        }
    }
}

void SIM_Fleet::SelectShipsOfDesign(const SIM_Ship& ship,
                                    const std::function<bool(const SIM_Ship&)>& isOnScreen)
{
    for (SIM_Ship* other : ships)
    {
        // Designs are compared by address, and the screen test comes last, so it is asked only
        // about matching ships in play.
        if (other->design == ship.design && !other->outOfPlay && isOnScreen(*other))
        {
            other->SetSelected(true);
        }
    }
}

void SIM_Fleet::DeselectAll()
{
    for (SIM_Ship* ship : ships)
    {
        // Clears the flag directly instead of going through SetSelected, for ships out of play
        // too.
        ship->selected = false;
        ship->DeselectWeapons();
    }
}

float SIM_Fleet::GetStrengthFraction() const
{
    return totalStrength > 0.0f ? currentStrength / totalStrength : 0.0f;
}

void SIM_Fleet::ListShip(SIM_Ship& ship)
{
    liveShips.push_back(&ship);
    // Must follow every change of the list, or the position index would go on answering from the
    // old one. No check is made for a ship listed twice.
    ++listVersion_;
}

void SIM_Fleet::UnlistShip(const SIM_Ship& ship)
{
    std::erase(liveShips, &ship);
    ++listVersion_;
}

// Fetch the index anew for each use: the pointer leads to a member that is refilled in place, and
// its positions hold only while the ships stand still.
const SIM_FleetPositionIndex* SIM_Fleet::SettledPositions()
{
    if (!battle_.PositionsSettled() ||
        battle_.GetTargetLookup() == SIM_AvoiderIndex::Lookup::BRUTE_FORCE)
    {
        return nullptr;
    }
    positions_.Prepare(liveShips, listVersion_, battle_.SettledStretch(), battle_.mapWidth,
                       battle_.mapHeight);
    return &positions_;
}

// Uses only the ship's address and none of its members. UnlistShip raises the list version, so the
// index drops its entry at the next Prepare.
void SIM_Fleet::ForgetShip(const SIM_Ship& ship)
{
    UnlistShip(ship);
    std::erase(ships, &ship);
    for (const auto& squadron : squadrons)
    {
        std::erase(squadron->ships, &ship);
        for (SIM_Ship*& holder : squadron->placeHolders)
        {
            // Leaves a hole in the wedge until AssignPlaces runs again.
            holder = holder == &ship ? nullptr : holder;
        }
        if (squadron->leader == &ship)
        {
            // Only a stopgap: the first member may be unable to lead, which ChooseLeader checks.
            // An emptied squadron stays in the list without a leader.
            squadron->leader = squadron->ships.empty() ? nullptr : squadron->ships.front();
        }
    }
}
