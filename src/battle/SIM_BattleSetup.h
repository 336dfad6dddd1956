#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "battle/SIM_DeployedFleet.h"

class SIM_ChallengeBattle;

// What kind of battle a session fights; the campaign and challenge kinds fight a generated
// or campaign scenario whose enemy fleet comes with the set-up.
enum class SIM_BattleKind : std::int32_t
{
    SKIRMISH = 0,
    SURVIVAL = 1,
    CAMPAIGN = 2,
    CHALLENGE = 3,
};

// Everything a battle session is set up from besides the scenario. The two fleets are handed
// over; their records carry any damage from earlier battles (SIM_DeployedShip::damage), which
// the set-up puts on the battle ships. A missing fleet is an empty one (outside the campaign
// the enemy's is read from the scenario anyway).
struct SIM_BattleSetup
{
    SIM_BattleKind kind = SIM_BattleKind::SKIRMISH;
    // In a campaign battle the attacker warps in: the player's ships when the player attacks.
    bool playerAttacks = true;
    // A fixed seed replays the battle bit for bit; none seeds it from the millisecond clock.
    std::optional<std::uint32_t> seed;
    std::unique_ptr<SIM_DeployedFleet> playerFleet;
    std::unique_ptr<SIM_DeployedFleet> enemyFleet;
    // The accepted online challenge a CHALLENGE battle is fought from (its scenario is the
    // one the session is started with): the session keeps it while its battle lasts, since
    // the battle refers to its scenario and its ships to its designs.
    std::shared_ptr<SIM_ChallengeBattle> challenge;
};
