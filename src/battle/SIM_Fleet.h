#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "battle/SIM_FleetPositionIndex.h"

class SIM_Battle;
class SIM_DeployedFleet;
class SIM_FighterSquadron;
class SIM_Race;
class SIM_Ship;
class SIM_ShipDesign;
class SIM_ShipOrders;

// One side of a battle: its ships (owned by the battle, listed here), its squadrons, its
// strength, its deployment strip and the size classes it still fields.
class SIM_Fleet
{
public:
    struct Strip
    {
        std::int32_t left = 0;
        std::int32_t top = 0;
        std::int32_t right = 0;
        std::int32_t bottom = 0;
    };

    explicit SIM_Fleet(SIM_Battle& battle);
    virtual ~SIM_Fleet();
    SIM_Fleet(const SIM_Fleet&) = delete;
    SIM_Fleet& operator=(const SIM_Fleet&) = delete;

    // Builds the ships of every record; with register set they also join the scheduler.
    void CreateShips(SIM_DeployedFleet& deployed, bool registerShips);
    void AddShip(SIM_Ship& ship, SIM_ShipDesign& design, std::unique_ptr<SIM_ShipOrders> orders);
    void SetupSquadrons();
    void UpdateClassesPresent();
    void NotifyEnemyClassesChanged();
    void UpdateStrength();
    bool HasNoCapitalShips() const;
    // The ship with the greatest strength, the first of equals; null for an empty fleet or
    // one whose ships all have strength 0.
    SIM_Ship* GetStrongestShip() const;
    void RefreshAllOrders();
    // Every ship of the fleet in play whose design is the given ship's and that the screen
    // shows becomes selected (the battle itself knows no camera: the caller says what is
    // on screen). The selection of the others stays.
    void SelectShipsOfDesign(const SIM_Ship& ship,
                             const std::function<bool(const SIM_Ship&)>& isOnScreen);
    void DeselectAll();
    // current / total strength, 0 for an empty fleet.
    float GetStrengthFraction() const;
    // Forgets a ship that is being deleted.
    void ForgetShip(const SIM_Ship& ship);
    // The live list changes only through these two (appends; removes every occurrence), so
    // the position index knows when it is out of date.
    void ListShip(SIM_Ship& ship);
    void UnlistShip(const SIM_Ship& ship);
    // The live ships sorted by place while the battle's ships stand still and the grid
    // lookup is chosen; null otherwise (the caller walks the live list).
    const SIM_FleetPositionIndex* SettledPositions();

    std::vector<SIM_Ship*> liveShips;
    std::vector<SIM_Ship*> ships;
    std::vector<std::unique_ptr<SIM_FighterSquadron>> squadrons;
    bool defeated = false;
    Strip strip;
    SIM_Fleet* enemy = nullptr;
    float totalStrength = 0.0f;
    float currentStrength = 0.0f;
    float totalCost = 0.0f;
    SIM_Race* race = nullptr;
    std::array<bool, 3> classesPresent{};

private:
    SIM_Battle& battle_;
    SIM_FleetPositionIndex positions_;
    std::uint64_t listVersion_ = 0;
};
