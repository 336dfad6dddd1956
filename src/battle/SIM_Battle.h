#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "battle/SIM_AvoiderIndex.h"
#include "battle/SIM_BattleOrder.h"
#include "battle/SIM_BattleRandom.h"
#include "battle/SIM_BattleState.h"
#include "battle/SIM_CommsManager.h"
#include "battle/SIM_LooksRandom.h"
#include "battle/SIM_RetreatManager.h"
#include "battle/SIM_ShipUpdateScheduler.h"
#include "battle/SIM_StatsDatabase.h"
#include "battle/SIM_SurvivalMode.h"
#include "engine/GSlotPool.h"

class SIM_DecoyShip;
class SIM_DeployedFleet;
class SIM_Fleet;
class SIM_Race;
class SIM_Scenario;
class SIM_Bullet;
class SIM_BulletWeaponModule;
class SIM_KineticWeapon;
class SIM_Missile;
class SIM_MissileModule;
class SIM_PlasmaLauncherModule;
class SIM_Ship;
class SIM_ShipModule;
struct SIM_BattleFrame;

// A battle: set up from a scenario and two deployed fleets, it owns everything it simulates
// (fleets, ships and their companions) and steps it frame by frame until one side wins,
// retreats or is defeated. It runs the same with or without a screen: what drawn objects
// decide goes through the battle view (SIM_BattleView), and the frame's inputs come in as
// one value. Given a seed, a battle replays bit for bit.
//
// The lists other code walks (ships in battle, the removal queue, the draw order, every
// collision avoider) are views the battle fills and empties; deleting a ship takes it out of
// all of them, so two battles can run one after the other in one process.
class SIM_Battle
{
public:
    SIM_Battle();
    virtual ~SIM_Battle();
    SIM_Battle(const SIM_Battle&) = delete;
    SIM_Battle& operator=(const SIM_Battle&) = delete;

    // Stores the three and sets the battle up; false when one is missing.
    bool Start(SIM_Scenario* scenario, SIM_DeployedFleet* playerFleet,
               SIM_DeployedFleet* enemyFleet, bool campaign);
    // Fixes the random seed of the next set-ups (tests, benchmarks, replays); without one
    // the millisecond clock seeds each battle, as in play.
    void SetSeed(std::optional<std::uint32_t> seed) { seed_ = seed; }
    void Setup();

    // One battle frame of simulation work, in the frame's order: the player's orders of the
    // frame, the ship scheduler, each ship's drawing pass (warps and module passes, where
    // weapons fire) in draw order, the bullets and kinetic shells, the effects that push
    // ships, the score values, and last the battle's own update. Writes the scores into the
    // frame and empties its orders.
    void Step(SIM_BattleFrame& frame);
    // The player's orders carried out since the set-up, each with the number of its step.
    const std::vector<SIM_GivenOrder>& OrdersGiven() const { return ordersGiven_; }
    // A replay after a set-up with the same seed: each order is carried out again at the
    // start of the step of its number, ahead of the frame's own.
    void ReplayOrders(std::vector<SIM_GivenOrder> orders);
    // Steps since the set-up.
    std::uint64_t StepCount() const { return stepCount_; }
    // A bullet that was to miss met an asteroid on the screen, between two steps: it ends
    // without a miss record, carried out and kept as an order of the coming step.
    void StopBullet(const SIM_Bullet& bullet);
    void Update(const SIM_BattleFrame& frame);
    void CheckVictoryConditions(const SIM_BattleFrame& frame);
    // Records which rule ends the battle and the two strengths it read.
    void NoteEnd(SIM_BattleEndReason reason, float playerStrength, float enemyStrength);
    // Victory and defeat set the result and end the battle; the battle writes no record
    // itself (its owner books the result, see SetEndHandlers).
    void Victory();
    void Defeat();
    void EndBattle();
    void OnLeaveBattle();
    // Called as the battle ends (after the state, before the view hears of it) and as the
    // battle screen is left (before the reset): the owning session reads its outcome then.
    void SetEndHandlers(std::function<void()> ended, std::function<void()> left)
    {
        onEnded_ = std::move(ended);
        onLeft_ = std::move(left);
    }
    void Reset();

    // A new ship owned by the battle (not yet in any fleet).
    SIM_Ship& CreateShip();
    // A decoy of the owner for its projector, owned by the battle; deleted with DeleteShip.
    SIM_DecoyShip& CreateDecoy(SIM_Ship& owner, SIM_ShipModule* projector);
    // Deletes a ship (during a step: when the step ends); nothing keeps a pointer to it
    // afterwards.
    void DeleteShip(SIM_Ship& ship);
    SIM_Ship* GetShip(GSlotPool<SIM_Ship>::Handle handle) const { return ships_.Get(handle); }
    // Every live ship of the battle, in creation order.
    std::vector<SIM_Ship*> AllShips() const;

    std::vector<SIM_Ship*>& ShipsInBattle() { return shipsInBattle_; }
    std::vector<SIM_Ship*>& RemovalQueue() { return removalQueue_; }
    SIM_AvoiderIndex& Avoiders() { return avoiders_; }
    // Target searches look at the ships near them through each fleet's position index
    // while no ship moves: from the end of the ships' per-frame updates to the end of the
    // drawing pass of a step. Outside that stretch (and with the walk chosen) they walk the
    // fleet. The checked lookup does both, uses the walk's answer and counts differences.
    bool PositionsSettled() const { return positionsSettled_; }
    std::uint64_t SettledStretch() const { return settledStretch_; }
    // The ships' per-frame updates of the step are over (from the scheduler).
    void SettlePositions();
    void SetTargetLookup(SIM_AvoiderIndex::Lookup lookup) { targetLookup_ = lookup; }
    SIM_AvoiderIndex::Lookup GetTargetLookup() const { return targetLookup_; }
    void CountTargetLookup(bool sameAsWalk)
    {
        ++targetLookups_;
        targetMismatches_ += sameAsWalk ? 0 : 1;
    }
    std::size_t TargetLookups() const { return targetLookups_; }
    std::size_t TargetLookupMismatches() const { return targetMismatches_; }
    // Every bullet weapon and kinetic weapon of the battle's ships, in the order they were
    // built: the modules join when they are put on a ship and leave when they are deleted.
    std::vector<SIM_BulletWeaponModule*>& BulletWeapons() { return bulletWeapons_; }
    std::vector<SIM_KineticWeapon*>& KineticWeapons() { return kineticWeapons_; }
    // Every missile launcher of the battle's ships, in the order they joined.
    std::vector<SIM_MissileModule*>& MissileModules() { return missileModules_; }
    // Every plasma launcher of the battle's ships, in the order they joined (the drawing
    // side draws their torpedoes).
    std::vector<SIM_PlasmaLauncherModule*>& PlasmaLaunchers() { return plasmaLaunchers_; }
    // The missiles in flight (not scrambled), read by point defence and ECM.
    std::vector<SIM_Missile*>& LiveMissiles() { return liveMissiles_; }
    // The missile pass: steps every launcher's missile not drawn with its launcher.
    void UpdateMissiles(const SIM_BattleFrame& frame);
    // Moves every live bullet and kinetic shell once (and lets it hit); returns the number of
    // live bullets.
    int UpdateBullets(const SIM_BattleFrame& frame);
    int GetLiveBulletCount() const { return liveBullets_; }
    SIM_ShipUpdateScheduler& GetScheduler() { return scheduler_; }
    SIM_RetreatManager& GetRetreatManager() { return retreat_; }
    SIM_SurvivalMode& GetSurvivalMode() { return survival_; }
    SIM_Fleet* GetPlayerFleet() const { return playerFleet_.get(); }
    SIM_Fleet* GetEnemyFleet() const { return enemyFleet_.get(); }
    SIM_Scenario* GetScenario() const { return scenario_; }
    // The crews' radio and the statistics of this battle.
    SIM_CommsManager& GetCommsManager() { return comms_; }
    SIM_StatsDatabase& GetStatsDatabase() { return stats_; }
    // Stores a damage event stamped with the battle clock (once).
    void RecordDamageEvent(SIM_DamageEvent& event) { stats_.AddDamageEvent(event, clock_); }
    // True while Reset deletes everything (ships then skip their own clean-up).
    bool IsResetting() const { return resetting_; }
    // The battle clock of the frame being stepped.
    float GetClock() const { return clock_; }
    // The generator of every draw that only decides how the battle looks or sounds (the
    // drawing side's particles, sparks and sounds); never the simulation's streams.
    SIM_LooksRandom& GetLooksRandom() { return looksRandom_; }
    // The simulation's random streams of this battle, seeded by each set-up.
    SIM_BattleRandom& GetRandom() { return random_; }
    // The frame factor of the frame being stepped (its time / 12).
    float GetFrameFactor() const { return frameFactor_; }

    // Pushes every ship in battle away from a shockwave's centre.
    void ApplyShockwaveToAllShips(float strength, float x, float y);
    // Ship bookkeeping the ships call.
    void OnShipDestroyed(SIM_Ship& ship);

    bool setupDone = false;
    SIM_DeployedFleet* playerDeployedFleet = nullptr;
    SIM_DeployedFleet* enemyDeployedFleet = nullptr;
    SIM_Race* playerRace = nullptr;
    SIM_Race* enemyRace = nullptr;
    SIM_BattleState state = SIM_BattleState::FIGHTING;
    SIM_BattleResult result = SIM_BattleResult::DEFEAT;
    // Why the rules ended the battle, and both fleets' strength then (fractions of their own
    // strength at the start).
    SIM_BattleEndReason endReason = SIM_BattleEndReason::NONE;
    float endPlayerStrength = 0.0f;
    float endEnemyStrength = 0.0f;
    std::int32_t pointsEarned = 0;
    float timeSinceLastKill = 0.0f;
    bool survival = false;
    bool campaign = false;
    // In a campaign battle the attacker warps in: the player's ships when the player attacks.
    bool campaignPlayerAttacks = true;
    float sampleAccumulator = 0.0f;
    bool directControl = false;
    // The COMMS option of the frame being stepped: off, no crew line is queued.
    bool commsEnabled = true;
    float mapWidth = 0.0f;
    float mapHeight = 0.0f;

private:
    void CarryOut(const SIM_BattleOrder& order);
    void CarryOutStopBullet(const SIM_BattleOrder& order);

    SIM_Scenario* scenario_ = nullptr;
    std::optional<std::uint32_t> seed_;
    std::function<void()> onEnded_;
    std::function<void()> onLeft_;
    SIM_BattleRandom random_;
    SIM_LooksRandom looksRandom_;
    float clock_ = 0.0f;
    float frameFactor_ = 0.0f;
    std::uint64_t stepCount_ = 0;
    std::vector<SIM_GivenOrder> ordersGiven_;
    std::vector<SIM_GivenOrder> replay_;
    std::size_t replayCursor_ = 0;
    bool resetting_ = false;
    bool stepping_ = false;
    bool positionsSettled_ = false;
    std::uint64_t settledStretch_ = 0;
    SIM_AvoiderIndex::Lookup targetLookup_ = SIM_AvoiderIndex::Lookup::GRID;
    std::size_t targetLookups_ = 0;
    std::size_t targetMismatches_ = 0;
    std::vector<GSlotPool<SIM_Ship>::Handle> doomedShips_;
    std::vector<SIM_Ship*> shipsInBattle_;
    std::vector<SIM_Ship*> removalQueue_;
    SIM_AvoiderIndex avoiders_;
    std::vector<SIM_BulletWeaponModule*> bulletWeapons_;
    std::vector<SIM_KineticWeapon*> kineticWeapons_;
    std::vector<SIM_MissileModule*> missileModules_;
    std::vector<SIM_Missile*> liveMissiles_;
    std::vector<SIM_PlasmaLauncherModule*> plasmaLaunchers_;
    int liveBullets_ = 0;
    SIM_StatsDatabase stats_;
    SIM_CommsManager comms_{*this};
    SIM_ShipUpdateScheduler scheduler_{*this};
    SIM_RetreatManager retreat_{*this};
    SIM_SurvivalMode survival_{*this};
    // Declared after the lists above and before the fleets: ships leave the lists as they
    // are deleted, and are deleted before their fleets.
    std::unique_ptr<SIM_Fleet> playerFleet_;
    std::unique_ptr<SIM_Fleet> enemyFleet_;
    GSlotPool<SIM_Ship> ships_;
};

// The battle the game plays (the battle screen's, owned by GetBattleSession); tests and
// benchmarks make their own.
SIM_Battle& GetBattle();
