#pragma once
#include <memory>
#include <vector>

#include "campaign/SIM_CampaignBattleOutcome.h"
#include "campaign/SIM_CampaignPendingBattle.h"

class SIM_CampaignEncounter;
class SIM_CampaignFleet;
class SIM_CampaignState;

// Every battle of one campaign passes through here: the pending battles of the turn, their
// planning, and what a fought battle does to the campaign.
class SIM_CampaignBattleManager
{
public:
    explicit SIM_CampaignBattleManager(SIM_CampaignState& owner);
    ~SIM_CampaignBattleManager();
    SIM_CampaignBattleManager(const SIM_CampaignBattleManager&) = delete;
    SIM_CampaignBattleManager& operator=(const SIM_CampaignBattleManager&) = delete;

    void AddAIAttack(SIM_CampaignEncounter* target, SIM_CampaignEncounter* source);
    void AddPlayerAttack(SIM_CampaignFleet* fleet, SIM_CampaignEncounter* world);
    static bool IsFleetInBattle(const SIM_CampaignPendingBattle& battle,
                                const SIM_CampaignFleet* fleet);
    bool HasPendingBattleAt(const SIM_CampaignEncounter* world) const;
    void PlanTurnBattles();
    void DropFutileAttacks();
    void PruneAIAttacks();
    void AssignAIAttack(SIM_CampaignPendingBattle& battle);
    float EstimateAIAttackStrength(const SIM_CampaignPendingBattle& battle) const;
    // Takes the battle at the same world out of the pending list and hands it over.
    std::unique_ptr<SIM_CampaignPendingBattle>
    RemovePendingBattle(const SIM_CampaignPendingBattle& battle);
    void CheckUnopposedConquest(SIM_CampaignPendingBattle& battle);
    // The battle taken out of the pending list becomes the one being fought.
    void SetCurrentBattle(std::unique_ptr<SIM_CampaignPendingBattle> battle);
    SIM_CampaignPendingBattle* CurrentBattle() const { return current_.get(); }
    // Drops the current battle without a result (a battle that could not be set up).
    void CancelCurrentBattle();
    // The current battle goes back to the front of the pending list, its fleets committed
    // again (its preparation could not even start).
    void ReturnCurrentBattle();
    void ProcessBattleResult(bool won, const SIM_CampaignBattleOutcome& outcome);
    void ProcessRetreat(const SIM_CampaignBattleOutcome& outcome);
    // What leaving the battle being fought before its end costs: the battle counts as lost, so
    // every ship of its fleets goes, and an AI attack takes the world.
    struct LeavingCost
    {
        int ships = 0;
        float cost = 0.0f;
        const SIM_CampaignEncounter* world = nullptr;
        bool worldFalls = false;
        // A friendly world lies next door: the player could order the retreat instead.
        bool retreatOpen = false;
    };
    LeavingCost CostOfLeavingEarly() const;
    // A player world linked to the contested one, drawn from the campaign's random stream;
    // null when there is none (or no battle is being fought).
    SIM_CampaignEncounter* GetRetreatDestination() const;
    // Whether a world linked to the contested one is the player's: the battle screen offers
    // the retreat only then. (Where each fleet goes is decided per fleet when it retreats, so
    // no world is picked here and no random draw is taken.)
    bool HasRetreatDestination() const;
    // Drawn from the fleet's campaign stream when several worlds would do.
    static SIM_CampaignEncounter* GetFleetRetreatDestination(const SIM_CampaignEncounter& world,
                                                             const SIM_CampaignFleet& fleet);
    void QueueWorld(SIM_CampaignEncounter* world);
    void AddQueuedPlayerAttacks();
    void ApplyLostWorldFreeze();
    void MoveVictoriousAIFleet();
    void DestroyDefeatedFleets();
    void ClearBattleReports() { reports.clear(); }
    // A fleet is going: it leaves every battle's fleet list.
    void ForgetFleet(const SIM_CampaignFleet* fleet);

    std::vector<SIM_CampaignBattleReport> reports;
    std::vector<std::unique_ptr<SIM_CampaignPendingBattle>> pending;
    std::vector<SIM_CampaignEncounter*> queuedWorlds;

private:
    void ReturnToMap();

    SIM_CampaignState& owner_;
    std::unique_ptr<SIM_CampaignPendingBattle> current_;
};
