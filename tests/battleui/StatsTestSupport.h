/*
 * Builds the small battle the statistics tests read, with no simulation run: ships, fleets and a
 * squadron are linked by hand, and events come from Hit and Miss. SetUp prepares the starter data
 * through its base class, then fills members that derived fixtures use directly. The battle
 * creates the ships, the fleets list them, and the fixture and the events refer to them by raw
 * pointer, so those pointers are good only between SetUp and TearDown.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "../battle/BattleTestSupport.h"
#include "battle/SIM_FighterSquadron.h"
#include "battle/SIM_StatsDatabase.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipModuleType.h"

// A small battle record made by hand on the starter data: two player cruisers, a player
// squadron of two fighters and two enemy ships, with the events and strength samples each
// test writes.
class StatsFixture : public StarterDataTestBase
{
protected:
    void SetUp() override
    {
        // Module types and ship designs are looked up by name below, so the starter data has to be
        // in place first.
        StarterDataTestBase::SetUp();
        battle_ = std::make_unique<SIM_Battle>();
        player_ = std::make_unique<SIM_Fleet>(*battle_);
        enemy_ = std::make_unique<SIM_Fleet>(*battle_);
        laser_ = SIM_ShipModuleType::GetModuleType("cruiser_laser", true);
        cannon_ = SIM_ShipModuleType::GetModuleType("cruiser_cannon", true);
        fighterCannon_ = SIM_ShipModuleType::GetModuleType("fighter_cannon", true);
        lineA_ = &AddShip(*player_, "ai_fed_line", "Line A", 1000.0f);
        lineB_ = &AddShip(*player_, "ai_fed_escort", "Escort B", 600.0f);
        fighter1_ = &AddShip(*player_, "ai_fed_interceptor", "Wing 1", 50.0f);
        fighter2_ = &AddShip(*player_, "ai_fed_interceptor", "Wing 2", 50.0f);
        auto squadron = std::make_unique<SIM_FighterSquadron>();
        squadron->ships = {fighter1_, fighter2_};
        squadron->leader = fighter1_;
        // The fighters take the raw pointer before the move below empties the local; the squadron
        // itself keeps its address.
        fighter1_->squadron = squadron.get();
        fighter2_->squadron = squadron.get();
        player_->squadrons.push_back(std::move(squadron));
        enemyX_ = &AddShip(*enemy_, "ai_fed_line", "Enemy X", 900.0f);
        enemyY_ = &AddShip(*enemy_, "ai_fed_escort", "Enemy Y", 500.0f);
    }
    void TearDown() override
    {
        // The battle goes before the fleets its ships point to. Left to the members, destruction
        // would run in reverse order of declaration, fleets first.
        battle_.reset();
        player_.reset();
        enemy_.reset();
        StarterDataTestBase::TearDown();
    }

    SIM_Ship& AddShip(SIM_Fleet& fleet, const std::string& design, const std::string& name,
                      float strength)
    {
        // SetUp keeps the returned address while more ships are created, so a ship must not move
        // in memory once made.
        SIM_Ship& ship = battle_->CreateShip();
        ship.fleet = &fleet;
        ship.design = SIM_ShipDesign::GetDesign(design);
        ship.name = name;
        ship.strength = strength;
        fleet.ships.push_back(&ship);
        return ship;
    }
    // A hit with the amounts of each kind, or a miss worth the damage.
    static SIM_DamageEvent Hit(const SIM_Ship* attacker, const SIM_Ship* target,
                               const SIM_ShipModuleType* type, float time, float reflected,
                               float shield, float armourStopped, float armour, float hull)
    {
        SIM_DamageEvent event;
        event.attackerShip = attacker;
        event.targetShip = target;
        event.attackerModuleType = type;
        event.time = time;
        // The total is the sum of the five kinds: amounts of 1, 2, 3, 4 and 5 make a hit worth 15.
        event.damage = reflected + shield + armourStopped + armour + hull;
        event.shieldDeflected = reflected;
        event.shieldAbsorbed = shield;
        event.armourDeflected = armourStopped;
        event.armourAbsorbed = armour;
        event.hullDamage = hull;
        event.hit = 1;
        return event;
    }
    static SIM_DamageEvent Miss(const SIM_Ship* attacker, const SIM_Ship* target,
                                const SIM_ShipModuleType* type, float time, float damage)
    {
        SIM_DamageEvent event;
        event.attackerShip = attacker;
        event.targetShip = target;
        event.attackerModuleType = type;
        event.time = time;
        // Only the total is set; the amounts by kind keep the event's defaults.
        event.damage = damage;
        event.hit = 0;
        return event;
    }

    std::unique_ptr<SIM_Battle> battle_;
    std::unique_ptr<SIM_Fleet> player_;
    std::unique_ptr<SIM_Fleet> enemy_;
    SIM_ShipModuleType* laser_ = nullptr;
    SIM_ShipModuleType* cannon_ = nullptr;
    SIM_ShipModuleType* fighterCannon_ = nullptr;
    SIM_Ship* lineA_ = nullptr;
    SIM_Ship* lineB_ = nullptr;
    SIM_Ship* fighter1_ = nullptr;
    SIM_Ship* fighter2_ = nullptr;
    SIM_Ship* enemyX_ = nullptr;
    SIM_Ship* enemyY_ = nullptr;
};
