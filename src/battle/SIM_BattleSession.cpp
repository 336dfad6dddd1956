/*
 * Takes a battle from set-up to booked result. Start keeps the scenario and fleets and hands the
 * battle pointers to them; Run then steps it, or other code does. When the battle ends, it calls
 * back into OnEnded, which stores the outcome and books it. OnLeft later reads that stored
 * outcome, not the battle's ships. Fight wraps the whole path for a battle in a temporary session.
 */
#include "battle/SIM_BattleSession.h"

#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleFrame.h"
#include "battle/SIM_BattleRecords.h"
#include "battle/SIM_ChallengeBattle.h"
#include "battle/SIM_ChallengeReports.h"
#include "battle/SIM_Fleet.h"
#include "battle/SIM_ModuleStats.h"
#include "battle/SIM_Ship.h"
#include "battle/SIM_ShipModule.h"
#include "data/SIM_Scenario.h"
#include "engine/ErrorFunctions.h"
#include "engine/GDebugLog.h"

SIM_BattleSession::SIM_BattleSession()
    : playerFleet_(std::make_unique<SIM_DeployedFleet>()),
      enemyFleet_(std::make_unique<SIM_DeployedFleet>()), battle_(std::make_unique<SIM_Battle>())
{
    // Both handlers capture this, so the session must stay at one address while its battle lives.
    battle_->SetEndHandlers([this] { OnEnded(); }, [this] { OnLeft(); });
}

SIM_BattleSession::~SIM_BattleSession() = default;

SIM_BattleSession& GetBattleSession()
{
    static SIM_BattleSession session;
    return session;
}

// Start resets and reuses the same battle object, so this reference stays good from one battle to
// the next.
SIM_Battle& GetBattle()
{
    return GetBattleSession().Battle();
}

bool SIM_BattleSession::Start(SIM_Scenario& scenario, SIM_BattleSetup setup)
{
    // The old battle's ships go before the records they were built from.
    if (battle_->setupDone)
    {
        battle_->Reset();
    }
    // The old battle is gone: what it was set up from may go too.
    challenge_ = std::move(setup.challenge);
    // Compared by address: the caller must pass the challenge's own scenario object, not an equal
    // copy.
    VLT_ASSERT(challenge_ == nullptr || &challenge_->Scenario() == &scenario);
    scenario_ = &scenario;
    kind_ = setup.kind;
    outcome_ = SIM_BattleOutcome{};
    // A missing fleet becomes an empty one, so the battle gets no null fleet and OnEnded can read
    // the cost.
    playerFleet_ =
        setup.playerFleet ? std::move(setup.playerFleet) : std::make_unique<SIM_DeployedFleet>();
    enemyFleet_ =
        setup.enemyFleet ? std::move(setup.enemyFleet) : std::make_unique<SIM_DeployedFleet>();
    // The seed must be in place before Start, because the set-up seeds the random streams.
    battle_->SetSeed(setup.seed);
    battle_->campaignPlayerAttacks = setup.playerAttacks;
    if (!battle_->Start(&scenario, playerFleet_.get(), enemyFleet_.get(),
                        setup.kind == SIM_BattleKind::CAMPAIGN))
    {
        return false;
    }
    if (IsOnlineChallenge())
    {
        ChallengeReportsHook()->ReportAttempt(scenario.GetChallengeId());
    }
    return true;
}

bool SIM_BattleSession::IsOnlineChallenge() const
{
    return kind_ == SIM_BattleKind::CHALLENGE && scenario_ != nullptr &&
           !scenario_->GetChallengeId().empty();
}

bool SIM_BattleSession::Fighting() const
{
    // A battle not yet set up also has the state FIGHTING, hence the first test.
    return battle_->setupDone && battle_->state == SIM_BattleState::FIGHTING;
}

int SIM_BattleSession::Run(SIM_BattleFrame& frame, const Limits& limits,
                           const std::function<void(SIM_Battle&)>& afterStep)
{
    int frames = 0;
    // The clock is tested before each step, so the last one may pass the limit: at 10 ms frames
    // and speed 1 a step adds 4 ms, and a limit of 10 stops after three steps, at 12. A paused
    // frame adds no time, so then only maxFrames stops the loop.
    while (frames < limits.maxFrames && Fighting() && frame.clock < limits.clockLimitMs)
    {
        frame = frame.Next(limits.frameMs, limits.speed);
        battle_->Step(frame);
        if (afterStep)
        {
            afterStep(*battle_);
        }
        ++frames;
    }
    // A battle stopped by a limit never reached OnEnded: its standing is stored with ended false,
    // and nothing is booked.
    if (!outcome_.ended)
    {
        outcome_ = MakeOutcome();
    }
    return frames;
}

SIM_BattleOutcome SIM_BattleSession::Fight(SIM_Scenario& scenario, SIM_BattleSetup setup,
                                           const Limits& limits)
{
    SIM_BattleSession session;
    if (!session.Start(scenario, std::move(setup)))
    {
        // The empty outcome reads as DEFEAT, so callers must look at ended first.
        return {};
    }
    SIM_BattleFrame frame;
    session.Run(frame, limits);
    return session.Outcome();
}

SIM_BattleOutcome SIM_BattleSession::MakeOutcome() const
{
    SIM_BattleOutcome outcome;
    const SIM_Battle& battle = *battle_;
    outcome.ended = battle.setupDone && battle.state != SIM_BattleState::FIGHTING;
    outcome.result = battle.result;
    outcome.points = battle.pointsEarned;
    outcome.clock = battle.GetClock();
    for (const SIM_Fleet* fleet : {battle.GetPlayerFleet(), battle.GetEnemyFleet()})
    {
        if (fleet == nullptr)
        {
            continue;
        }
        for (const SIM_Ship* ship : fleet->ships)
        {
            if (ship->IsDecoy())
            {
                continue;
            }
            SIM_ShipOutcome line;
            line.playerSide = fleet == battle.GetPlayerFleet();
            line.shipid = ship->shipid;
            switch (ship->state)
            {
            case SIM_ShipState::DYING:
            case SIM_ShipState::DESTROYED:
                line.fate = SIM_ShipFate::DESTROYED;
                break;
            case SIM_ShipState::RETREATED:
                line.fate = SIM_ShipFate::RETREATED;
                break;
            default:
                line.fate = SIM_ShipFate::ALIVE;
                break;
            }
            line.integrity = ship->integrity;
            for (const auto& module : ship->modules)
            {
                // The ship's AI has no slot: it is never damaged.
                if (module->slotIndex >= 0)
                {
                    line.modules.push_back(
                        SIM_ModuleDamage{module->slotIndex, module->healthRatio});
                }
                if (module->stats)
                {
                    // Outside the slot test, so a module without a slot still adds its damage; two
                    // modules with 30 and 20 of one kind give 50.
                    for (std::size_t kind = 0; kind < line.damageDealt.size(); ++kind)
                    {
                        line.damageDealt[kind] += module->stats->damage[kind];
                    }
                }
            }
            outcome.ships.push_back(std::move(line));
        }
    }
    return outcome;
}

void SIM_BattleSession::OnEnded()
{
    // Taken before booking, which needs it as input; the points are therefore filled in again at
    // the end.
    outcome_ = MakeOutcome();
    // The road a player took, for reading a log afterwards (and for a scripted run to follow).
    static constexpr const char* kResultNames[] = {"victory", "defeat", "retreat"};
    const auto result = static_cast<std::size_t>(outcome_.result);
    GetDebugLog().WriteLine(std::string("Battle ended: ") +
                            (result < 3 ? kResultNames[result] : "unknown"));
    if (scenario_ != nullptr)
    {
        battle_->pointsEarned =
            BattleRecordsHook()->BookOutcome(*scenario_, outcome_, playerFleet_->cost);
    }
    outcome_.points = battle_->pointsEarned;
}

void SIM_BattleSession::OnLeft()
{
    // A challenge won under direct control does not count as beaten.
    if (IsOnlineChallenge() && outcome_.ended && outcome_.result == SIM_BattleResult::VICTORY &&
        !battle_->directControl)
    {
        ChallengeReportsHook()->ReportVictory(scenario_->GetChallengeId());
    }
    if (scenario_ != nullptr)
    {
        BattleRecordsHook()->BookLeft(*scenario_, outcome_);
    }
}
