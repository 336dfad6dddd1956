#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "campaign/SIM_CampaignBattleRunner.h"
#include "campaign/SIM_CampaignFigures.h"
#include "campaign/SIM_CampaignPendingBattle.h"
#include "campaign/SIM_FleetUploader.h"

class SIM_CampaignEncounter;
class SIM_CampaignState;
class SIM_DeployedFleet;

// Runs the campaign it is given without its screens: what the end-turn button, the AI-moves
// sequence and the end-of-turn dialog do, as plain calls. The screens call the same steps in
// their own time, on the campaign they show.
class SIM_CampaignTurnDriver
{
public:
    struct BattleRecord
    {
        int world = 0;
        SIM_CampaignBattleKind kind = BATTLE_PLAYER_ATTACK;
        // 0 victory, 1 defeat, 2 retreat, -1 not fought (unopposed or cancelled).
        int result = -1;
        std::uint32_t seed = 0;
        std::string opponent;
    };
    struct TurnSummary
    {
        int turn = 0;
        std::vector<BattleRecord> battles;
        bool victory = false;
        bool defeat = false;
        bool saved = false;
        // What the end-of-turn screen shows: its summary, its list of the turn's battles and
        // its log, read when the turn's battles are over (EndTurn fills them).
        SIM_CampaignFigures::EndOfTurn endOfTurn;
        std::vector<SIM_CampaignBattleReport> reports;
        std::vector<SIM_CampaignFigures::LogEntry> log;
    };

    explicit SIM_CampaignTurnDriver(SIM_CampaignState& state);
    SIM_CampaignState& State() const { return state_; }

    // The campaign's generators, for a campaign that replays: the runtime generator and the
    // random rings of this state and of every state made from now on.
    void SeedCampaign(std::uint32_t seed);
    // A new campaign in its own emptied folder, saved once from this state; it is played by
    // loading it into a fresh state.
    bool CreateCampaign(const std::string& name, const std::string& mapName);
    // Builds the campaign's star map in this state, which holds no campaign yet, and reads its
    // save; false when it could not be read (or the state already held a campaign).
    bool LoadCampaign(const std::string& name);

    // One whole turn: the AI's moves and every battle, maintenance, then victory, defeat or
    // the save.
    TurnSummary EndTurn();

    // The turn's steps, one function each, shared with the star map's turn sequence so that
    // the headless turn and the played one cannot drift apart.
    // The turn's change (the end-turn button): worlds updated, the battles planned.
    void StartTurn();
    // The queued player attacks join the list; the first pending battle, or null when the
    // turn's battles are over.
    SIM_CampaignPendingBattle* NextPendingBattle();
    // The battle's world is reached: an unopposed conquest that now meets player fleets
    // turns into an AI attack, and one that stays a conquest freezes the AI's next attacks.
    // True when the battle is (still) an unopposed conquest.
    bool ArriveAtBattle(SIM_CampaignPendingBattle& battle);
    // The conquest has been shown: it leaves the list, and the turn's battle list names the
    // world lost.
    void ConcludeConquest(const SIM_CampaignPendingBattle& battle);
    // FIGHT: the battle is counted, leaves the list and becomes the one being prepared.
    // Null (logged) when it was no longer pending.
    SIM_CampaignPendingBattle* TakeBattle(SIM_CampaignPendingBattle& battle);
    // The taken battle could not be prepared at all: it is pending again and not counted.
    void UntakeBattle();
    // The fought battle's seed, from the campaign's runtime generator.
    std::uint32_t NextBattleSeed();
    // The battle's end: a retreat, or a victory or defeat, booked by the battle manager.
    void ApplyBattleResult(const SIM_CampaignBattleOutcome& outcome);
    // No battle left: the maintenance is computed and paid.
    void EndBattles();
    // The end-of-turn screen's close: clears the turn's change logs and reports, then
    // victory (every world the player's), defeat (beaten) or the save.
    void FinishTurn(TurnSummary& summary);
    // Prepares a battle at the world: opponent, AI fleet, battle area, the enemy's fleet.
    // False (logged) when no opponent could be had: the battle is cancelled.
    bool SetupBattle(SIM_CampaignEncounter& world, SIM_CampaignPendingBattle& battle,
                     SIM_DeployedFleet& enemy);
    // Replaces the real headless battle (the benchmark scripts its outcomes).
    void SetBattleRunner(SIM_CampaignBattleFn runner) { runner_ = std::move(runner); }

private:
    BattleRecord FightBattle(SIM_CampaignPendingBattle& battle);

    SIM_CampaignState& state_;
    SIM_CampaignBattleFn runner_ = FightCampaignBattle;
    SIM_FleetUploader uploader_;
};
