#pragma once
#include <climits>
#include <functional>
#include <limits>
#include <memory>

#include "battle/SIM_BattleOutcome.h"
#include "battle/SIM_BattleSetup.h"

class SIM_Battle;
class SIM_ChallengeBattle;
class SIM_Scenario;
struct SIM_BattleFrame;

// One battle from set-up to outcome: it owns the battle and both deployed fleets, refers to
// the scenario, and when the battle ends it reads the outcome record (before anything is
// released) and hands it to the records hook, which writes the player's files.
//
// Headless use, one call:
//
//     SIM_BattleSetup setup;
//     setup.seed = 1234;
//     setup.playerFleet = std::move(myFleet);      // the enemy's comes from the scenario
//     SIM_BattleOutcome outcome = SIM_BattleSession::Fight(scenario, std::move(setup), {});
//
// Stepping by hand: Start, then Run (or the battle's own Step) while Fighting(), then
// Outcome().
class SIM_BattleSession
{
public:
    // How Run steps: a fixed frame time at a fixed speed, until the battle ends, maxFrames
    // have been stepped or the battle clock reached clockLimitMs.
    struct Limits
    {
        float frameMs = 1000.0f / 60.0f;
        float speed = 1.0f;
        int maxFrames = INT_MAX;
        float clockLimitMs = std::numeric_limits<float>::infinity();
    };

    SIM_BattleSession();
    ~SIM_BattleSession();
    SIM_BattleSession(const SIM_BattleSession&) = delete;
    SIM_BattleSession& operator=(const SIM_BattleSession&) = delete;

    // Takes the set-up's fleets and sets the battle up; false when it did not start. An
    // earlier battle of this session is released first.
    bool Start(SIM_Scenario& scenario, SIM_BattleSetup setup);
    // Steps by the limits; afterStep runs after every frame. Returns the frames stepped;
    // Outcome() then holds the record (ended false when a limit stopped it first).
    int Run(SIM_BattleFrame& frame, const Limits& limits,
            const std::function<void(SIM_Battle&)>& afterStep = {});
    // Sets a battle up in a session of its own, fights it by the limits and hands back its
    // outcome (a failed start gives an outcome that did not end). The default limits fight to
    // the end of the battle, in frames of 1/60 s at speed 1.
    static SIM_BattleOutcome Fight(SIM_Scenario& scenario, SIM_BattleSetup setup,
                                   const Limits& limits);

    bool Fighting() const;
    // The record taken when the battle ended (or when Run stopped short of the end).
    const SIM_BattleOutcome& Outcome() const { return outcome_; }
    // The record of the battle as it stands now.
    SIM_BattleOutcome MakeOutcome() const;

    SIM_Battle& Battle() { return *battle_; }
    SIM_DeployedFleet& PlayerFleet() { return *playerFleet_; }
    SIM_DeployedFleet& EnemyFleet() { return *enemyFleet_; }
    // A battle against a downloaded online challenge (reported to the server).
    bool IsOnlineChallenge() const;
    // The accepted challenge the battle was set up from; null for any other battle.
    const SIM_ChallengeBattle* Challenge() const { return challenge_.get(); }

private:
    void OnEnded();
    void OnLeft();

    SIM_Scenario* scenario_ = nullptr;
    SIM_BattleKind kind_ = SIM_BattleKind::SKIRMISH;
    // Before the fleets and the battle: what the battle refers to goes after it.
    std::shared_ptr<SIM_ChallengeBattle> challenge_;
    std::unique_ptr<SIM_DeployedFleet> playerFleet_;
    std::unique_ptr<SIM_DeployedFleet> enemyFleet_;
    // After the fleets: the battle's ships are released before the records they came from.
    std::unique_ptr<SIM_Battle> battle_;
    SIM_BattleOutcome outcome_;
};

// The session of the battle the game shows (GetBattle is its battle).
SIM_BattleSession& GetBattleSession();
