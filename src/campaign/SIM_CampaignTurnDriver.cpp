#include "campaign/SIM_CampaignTurnDriver.h"

#include "battle/SIM_DeployedFleet.h"
#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignBattlePreparation.h"
#include "campaign/SIM_CampaignDeployment.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignEnemiesDB.h"
#include "campaign/SIM_CampaignFile.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignMapManager.h"
#include "campaign/SIM_CampaignOnline.h"
#include "campaign/SIM_CampaignOpponentChooser.h"
#include "campaign/SIM_CampaignOptions.h"
#include "campaign/SIM_CampaignSaveSet.h"
#include "campaign/SIM_CampaignState.h"
#include "engine/ErrorFunctions.h"
#include "engine/FileFunctions.h"
#include "engine/GIniSection.h"
#include "engine/TextFunctions.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

SIM_CampaignTurnDriver::SIM_CampaignTurnDriver(SIM_CampaignState& state) : state_(state) {}

std::uint32_t SIM_CampaignTurnDriver::NextBattleSeed()
{
    return state_.random.NextSeed();
}

void SIM_CampaignTurnDriver::StartTurn()
{
    state_.progress.NextTurn();
}

SIM_CampaignPendingBattle* SIM_CampaignTurnDriver::NextPendingBattle()
{
    SIM_CampaignBattleManager& battles = state_.battles;
    battles.AddQueuedPlayerAttacks();
    return battles.pending.empty() ? nullptr : battles.pending.front().get();
}

bool SIM_CampaignTurnDriver::ArriveAtBattle(SIM_CampaignPendingBattle& battle)
{
    SIM_CampaignBattleManager& battles = state_.battles;
    battles.CheckUnopposedConquest(battle);
    if (battle.kind != BATTLE_UNOPPOSED_CONQUEST)
    {
        return false;
    }
    battles.ApplyLostWorldFreeze();
    return true;
}

void SIM_CampaignTurnDriver::ConcludeConquest(const SIM_CampaignPendingBattle& battle)
{
    SIM_CampaignBattleManager& battles = state_.battles;
    const std::unique_ptr<SIM_CampaignPendingBattle> taken = battles.RemovePendingBattle(battle);
    if (taken && taken->target)
    {
        // Not fought, but the turn's end lists it with the battles: the world is lost.
        battles.reports.push_back({taken->target,
                                   static_cast<int>(SIM_CampaignBattleOutcome::DEFEAT),
                                   BATTLE_UNOPPOSED_CONQUEST});
    }
}

SIM_CampaignPendingBattle* SIM_CampaignTurnDriver::TakeBattle(SIM_CampaignPendingBattle& battle)
{
    // The battle counts as fought from the moment FIGHT is pressed.
    state_.progress.stats->AddInt("battles_fought", 1);
    std::unique_ptr<SIM_CampaignPendingBattle> taken = state_.battles.RemovePendingBattle(battle);
    if (!taken)
    {
        return nullptr;
    }
    state_.battles.SetCurrentBattle(std::move(taken));
    return state_.battles.CurrentBattle();
}

void SIM_CampaignTurnDriver::UntakeBattle()
{
    if (!state_.battles.CurrentBattle())
    {
        return;
    }
    state_.progress.stats->AddInt("battles_fought", -1);
    state_.battles.ReturnCurrentBattle();
}

void SIM_CampaignTurnDriver::ApplyBattleResult(const SIM_CampaignBattleOutcome& outcome)
{
    SIM_CampaignBattleManager& battles = state_.battles;
    if (outcome.result == SIM_CampaignBattleOutcome::RETREAT)
    {
        battles.ProcessRetreat(outcome);
    }
    else
    {
        battles.ProcessBattleResult(outcome.result == SIM_CampaignBattleOutcome::VICTORY, outcome);
    }
}

void SIM_CampaignTurnDriver::EndBattles()
{
    SIM_CampaignProgress& progress = state_.progress;
    progress.CalcMaintenance();
    progress.PayMaintenance();
}

void SIM_CampaignTurnDriver::SeedCampaign(std::uint32_t seed)
{
    SetNewCampaignSeed(seed);
    state_.random.Seed(seed);
}

bool SIM_CampaignTurnDriver::CreateCampaign(const std::string& name, const std::string& mapName)
{
    if (!SIM_CampaignProgress::IsSafeCampaignName(name))
    {
        VLT_WARNING("Campaign not created: unusable campaign name [" + name + "]");
        return false;
    }
    const std::string folder = SIM_CampaignProgress::CampaignFolderToWrite(name);
    if (folder.empty())
    {
        return false;
    }
    if (std::filesystem::exists(folder))
    {
        DeleteDirectoryTree(folder);
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    SIM_CampaignProgress& progress = state_.progress;
    progress.NewProgress(name);
    progress.map = mapName;
    return progress.Save();
}

bool SIM_CampaignTurnDriver::LoadCampaign(const std::string& name)
{
    // A load builds a campaign afresh: a state that holds one already would keep its ships.
    if (state_.Map() != nullptr)
    {
        VLT_WARNING("Campaign not loaded: its state holds a campaign already [" + name + "]");
        return false;
    }
    if (!SIM_CampaignProgress::IsSafeCampaignName(name))
    {
        VLT_WARNING("Campaign not loaded: unusable campaign name [" + name + "]");
        return false;
    }
    // The map is named inside the save: read it before the star map is built, after completing
    // a save that was killed once its journal was placed (a new campaign's first save may lack
    // progress.txt before that).
    const std::string folder = SIM_CampaignProgress::CampaignFolder(name);
    if (folder.empty())
    {
        return false;
    }
    const SIM_CampaignSaveSet::OpenedFolder opened = SIM_CampaignSaveSet::OpenFolder(folder);
    if (!opened.usable)
    {
        return false;
    }
    const std::string& mapName = opened.map;
    const SIM_CampaignMapManager::MapDescriptor* map = GetCampaignMapManager().FindMap(mapName);
    if (!map)
    {
        return false;
    }
    state_.StartCampaign(map->filePath);
    return state_.progress.Load(name, opened);
}

bool SIM_CampaignTurnDriver::SetupBattle(SIM_CampaignEncounter& world,
                                         SIM_CampaignPendingBattle& battle,
                                         SIM_DeployedFleet& enemy)
{
    // The three steps the star map's sequence spreads over its worker, in a row.
    SIM_CampaignBattlePreparation preparation(state_, world, battle);
    preparation.Run();
    return preparation.Apply(world, battle, enemy);
}

SIM_CampaignTurnDriver::BattleRecord
SIM_CampaignTurnDriver::FightBattle(SIM_CampaignPendingBattle& battle)
{
    BattleRecord record;
    record.world = battle.target->encounterId;
    record.kind = battle.kind;
    SIM_DeployedFleet enemy;
    SIM_DeployedFleet player;
    if (!SetupBattle(*battle.target, battle, enemy))
    {
        state_.battles.CancelCurrentBattle();
        return record;
    }
    record.opponent = battle.aiFleet ? battle.aiFleet->GetChallengeId() : std::string();
    // As the deployment screen does: the fleet's last placement where it still fits, the
    // auto-deploy rule when it does not place every ship, and the placement kept for next time.
    const std::string folder = state_.progress.GetFolder();
    std::size_t committed = 0;
    for (const SIM_CampaignFleet* fleet : battle.fleets)
    {
        committed += fleet->ships.size();
    }
    if (static_cast<std::size_t>(
            LoadLastDeployment(folder, battle.fleets, *battle.target, player)) < committed)
    {
        AutoDeploy(battle.fleets, *battle.target, player);
    }
    if (!battle.fleets.empty())
    {
        SaveLastDeployment(folder, battle.fleets.front()->fleetId, player);
        // What the deployment's FIGHT does before the battle: now and then the player's fleet
        // is posted as a challenge (only for a player who went online).
        uploader_.UploadIfDue(*battle.fleets.front(), player);
    }
    SIM_CampaignBattleRequest request;
    request.scenario = battle.target;
    request.player = &player;
    request.enemy = &enemy;
    request.seed = NextBattleSeed();
    request.playerAttacks = battle.kind != BATTLE_AI_ATTACK;
    request.fleets = battle.fleets;
    request.aiFleet = battle.aiFleet;
    record.seed = request.seed;
    const SIM_CampaignBattleOutcome outcome = runner_(request);
    record.result = outcome.result;
    ApplyBattleResult(outcome);
    // The headless player always takes the prizes.
    state_.captures.AddCapturedShipsToFleet();
    return record;
}

SIM_CampaignTurnDriver::TurnSummary SIM_CampaignTurnDriver::EndTurn()
{
    TurnSummary summary;
    const SIM_CampaignProgress& progress = state_.progress;
    if (progress.IsOver())
    {
        // An ended campaign plays no further turn.
        summary.turn = progress.turn;
        summary.victory = progress.outcome == "victory";
        summary.defeat = !summary.victory;
        return summary;
    }
    StartTurn();
    summary.turn = progress.turn;
    while (SIM_CampaignPendingBattle* first = NextPendingBattle())
    {
        if (ArriveAtBattle(*first))
        {
            BattleRecord record;
            record.world = first->target->encounterId;
            record.kind = first->kind;
            ConcludeConquest(*first);
            summary.battles.push_back(record);
            continue;
        }
        SIM_CampaignPendingBattle* taken = TakeBattle(*first);
        if (!taken)
        {
            break;
        }
        summary.battles.push_back(FightBattle(*taken));
    }
    EndBattles();
    // What the end-of-turn screen would show now, before its close clears the turn's logs.
    summary.endOfTurn = SIM_CampaignFigures::ReadEndOfTurn(state_);
    summary.reports = state_.battles.reports;
    summary.log = SIM_CampaignFigures::ReadEndOfTurnLog(state_);
    FinishTurn(summary);
    return summary;
}

void SIM_CampaignTurnDriver::FinishTurn(TurnSummary& summary)
{
    SIM_CampaignProgress& progress = state_.progress;
    // What closing the end-of-turn screen clears, then how the campaign goes on: victory is
    // tested before defeat.
    state_.ClearChangeLogs();
    state_.battles.ClearBattleReports();
    state_.battles.queuedWorlds.clear();
    if (progress.GetConqueredShare() >= 1.0f)
    {
        summary.victory = true;
        progress.outcome = "victory";
        progress.ReportOutcome(true);
    }
    else if (progress.IsPlayerBeaten())
    {
        summary.defeat = true;
        progress.outcome = "defeat";
        progress.ReportOutcome(false);
    }
    // An ending is saved too, marked as such: loaded again, the campaign is over as it ended
    // instead of going back to the turn before to be fought again.
    summary.saved = progress.Save();
}
