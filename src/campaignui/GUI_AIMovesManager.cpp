#include "campaignui/GUI_AIMovesManager.h"

#include "battle/SIM_DeployedFleet.h"
#include "campaign/SIM_CampaignBattlePreparation.h"
#include "campaign/SIM_CampaignPendingBattle.h"
#include "campaign/SIM_CampaignScreens.h"
#include "campaign/SIM_CampaignState.h"
#include "campaign/SIM_CampaignTurnDriver.h"
#include "campaignui/GUI_Campaign.h"
#include "campaignui/GUI_CampaignCaptureManager.h"
#include "campaignui/GUI_CampaignDeployment.h"
#include "campaignui/GUI_CampaignMap.h"
#include "campaignui/GUI_CampaignMinimap.h"
#include "campaignui/GUI_CampaignUIMemory.h"
#include "campaignui/GUI_ConquestDetails.h"
#include "campaignui/GUI_Encounter.h"
#include "campaignui/GUI_EncounterDetails.h"
#include "campaignui/GUI_EndTurn.h"
#include "campaignui/GUI_MapBattle.h"
#include "campaignui/GUI_MapZoomer.h"
#include "engine/ErrorFunctions.h"
#include "engine/StringTable.h"
#include "gui/CInput.h"
#include "gui/GUI_Message.h"
#include "gui/GUI_PleaseWait.h"
#include "gui/GUI_Transition.h"
#include "gui/GUI_WindowManager.h"
#include "tutorial/GUI_Tutorial.h"

#include <system_error>

namespace
{
constexpr const char* kAIMovesSource = "..\\src\\GUI_AIMovesManager";

GUI_MapZoomer* LiveZoomer()
{
    GUI_CampaignMap* map = GUI_CampaignMap::Live();
    return map ? &map->Zoomer() : nullptr;
}
} // namespace

GUI_AIMovesManager& GetAIMovesManager()
{
    static GUI_AIMovesManager manager;
    return manager;
}

GUI_AIMovesManager::GUI_AIMovesManager()
{
    timer.Start();
    startThread = [](std::function<void()> work) { return std::thread(std::move(work)); };
}

GUI_AIMovesManager::~GUI_AIMovesManager()
{
    if (worker.joinable())
    {
        worker.join();
    }
}

SIM_CampaignTurnDriver& GUI_AIMovesManager::Driver()
{
    // Every step runs on the campaign whose turn began.
    VLT_ASSERT(driver_ != nullptr);
    return *driver_;
}

void GUI_AIMovesManager::Follow(SIM_CampaignState& campaign)
{
    if (campaign_ != &campaign || !driver_)
    {
        campaign_ = &campaign;
        driver_ = std::make_unique<SIM_CampaignTurnDriver>(campaign);
    }
}

void GUI_AIMovesManager::BeginTurn(SIM_CampaignState& campaign)
{
    Follow(campaign);
    Driver().StartTurn();
    // The world window shows the turn that ended and would stand over the turn's dialogs; the
    // layout memory saved above brings it back when the turn is over.
    GUI_EncounterDetails::CloseLive();
    // So would a tip still open about the map: under the turn's modal dialogs its OK is not
    // heard, and it would stay over the battles and their deployments. What the tip showed
    // on the map (the wormholes' pulse, a highlight) goes with it.
    GetTutorial().LeaveScreen();
    // A tip closed here never reached its OK, which leads to the next map tip; the campaign
    // screen's Update opens that tip on the first frame the map is free again.
    GetCampaignScreen().ShowNextMapTipWhenFree();
    running = true;
    battle = nullptr;
    state = State::Waiting;
    CampaignScreensHook()->RefreshCounters();
    CampaignScreensHook()->InvalidateFleetIcons();
    CampaignScreensHook()->RefreshBattleIcons(Driver().State());
}

void GUI_AIMovesManager::EndStep()
{
    battle = nullptr;
    state = State::Waiting;
    CampaignScreensHook()->RefreshBattleIcons(Driver().State());
    GetCampaignUIMemory().LoadZoom(Driver().State());
}

void GUI_AIMovesManager::Reset()
{
    if (worker.joinable())
    {
        worker.join();
    }
    done.store(false, std::memory_order_relaxed);
    preparation.reset();
    preparedEnemy.reset();
    running = false;
    battle = nullptr;
    state = State::Waiting;
    driver_.reset();
    campaign_ = nullptr;
    GetInput().inputBlocked = false;
}

void GUI_AIMovesManager::Update()
{
    if (!running)
    {
        return;
    }
    if (battle == nullptr)
    {
        // A notice of the last step (a battle called off) is read before the turn goes on.
        if (GUI_Message::Live())
        {
            return;
        }
        TakeNextBattle();
        if (battle == nullptr)
        {
            return;
        }
    }
    switch (state)
    {
    case State::WaitForZoomer:
    {
        GUI_MapZoomer* zoomer = LiveZoomer();
        if (zoomer && zoomer->state == GUI_MapZoomer::State::ZoomingOut)
        {
            break; // still flying out
        }
        if (zoomer && zoomer->state == GUI_MapZoomer::State::Holding)
        {
            zoomer->ZoomOut();
            break;
        }
        state = State::Pause;
        [[fallthrough]];
    }
    case State::Pause:
    {
        // The timer runs from the moment the battle was taken, so a zoom-out counts towards
        // the pause.
        timer.Update();
        pauseMs = frameMs ? pauseMs + frameMs() : timer.accumulatedTime;
        // Strictly more than the pause: at exactly 2000 ms the zoom has not started.
        if (pauseMs <= kPauseMs)
        {
            break;
        }
        ReportAssertFailure(battle->target != nullptr, kAIMovesSource, 119);
        GUI_Encounter* window = battle->target ? GUI_Encounter::WindowOf(battle->target) : nullptr;
        ReportAssertFailure(window != nullptr, kAIMovesSource, 120);
        GUI_MapZoomer* zoomer = LiveZoomer();
        state = State::ZoomingIn;
        if (window && zoomer)
        {
            zoomer->ZoomToEncounter(window);
        }
        else
        {
            // Nowhere to fly: the battle's dialog opens at once.
            ArriveAtWorld();
        }
        break;
    }
    case State::ZoomingIn:
    {
        GUI_MapZoomer* zoomer = LiveZoomer();
        if (!zoomer || zoomer->state == GUI_MapZoomer::State::Holding)
        {
            ArriveAtWorld();
        }
        break;
    }
    case State::WaitForWorker:
        if (done.load(std::memory_order_acquire))
        {
            FinishWorker();
        }
        break;
    default:
        break;
    }
}

void GUI_AIMovesManager::TakeNextBattle()
{
    SIM_CampaignPendingBattle* next = Driver().NextPendingBattle();
    if (next == nullptr)
    {
        // The turn's battles are over.
        running = false;
        if (!GUI_CampaignCaptureManager::IsOpen())
        {
            GetTransition().Begin();
        }
        Driver().EndBattles();
        CampaignScreensHook()->RefreshCounters();
        GUI_EndTurn::Open(Driver().State());
        return;
    }
    battle = next;
    state = State::WaitForZoomer;
    timer.Start();
    pauseMs = 0.0;
    // The player cannot act on the star map while it moves to the battle.
    GetInput().inputBlocked = true;
}

void GUI_AIMovesManager::ArriveAtWorld()
{
    state = State::Waiting;
    GetInput().inputBlocked = false;
    if (Driver().ArriveAtBattle(*battle))
    {
        GUI_ConquestDetails::Open(*battle);
        return;
    }
    GUI_MapBattle::Open(battle);
    GUI_CampaignMinimap::Open();
}

void GUI_AIMovesManager::StartBattle(SIM_CampaignPendingBattle& taken)
{
    battle = &taken;
    ShowPleaseWait();
    done.store(false, std::memory_order_relaxed);
    setupOk = false;
    preparedEnemy = std::make_unique<SIM_DeployedFleet>();
    // What the worker needs is copied now; it reads nothing of the campaign while the star
    // map is drawn, and its result is applied here once it is done.
    SIM_CampaignPendingBattle* prepared = Driver().State().battles.CurrentBattle();
    ReportAssertFailure(prepared != nullptr, kAIMovesSource, 28);
    preparation.reset();
    if (prepared && prepared->target)
    {
        // The worker prepares the battle of this campaign and nothing else.
        preparation = std::make_unique<SIM_CampaignBattlePreparation>(Driver().State(),
                                                                      *prepared->target, *prepared);
    }
    Driver().State().debugLog.Log("Begin AIFightBattleThread");
    state = State::WaitForWorker;
    try
    {
        worker = startThread([this] { RunSetup(); });
    }
    catch (const std::system_error& error)
    {
        VLT_WARNING(std::string("Thread creation b0rked: ") + error.what());
        WorkerFailedToStart();
    }
}

void GUI_AIMovesManager::RunSetup()
{
    if (preparation)
    {
        preparation->Run();
    }
    done.store(true, std::memory_order_release);
}

void GUI_AIMovesManager::FinishWorker()
{
    if (worker.joinable())
    {
        worker.join();
    }
    HidePleaseWait();
    done.store(false, std::memory_order_relaxed);
    Driver().State().debugLog.Log("End AIFightBattleThread");
    SIM_CampaignPendingBattle* prepared = Driver().State().battles.CurrentBattle();
    if (preparation && prepared && prepared->target)
    {
        setupOk = preparation->Apply(*prepared->target, *prepared, *preparedEnemy);
    }
    preparation.reset();
    if (!setupOk || prepared == nullptr)
    {
        // No opponent could be had (a failed download, a refused challenge): the battle is
        // called off and the turn goes on.
        preparedEnemy.reset();
        Driver().State().battles.CancelCurrentBattle();
        ShowMessage(GetString("CAMPAIGN_BATTLE_CANCELLED"), "CAMPAIGN_BATTLE_CANCELLED_TITLE");
        EndStep();
        return;
    }
    GUI_CampaignDeployment::Open(prepared);
    // The deployment is the whole screen: the star map, which shows beside it on a screen
    // wider than the dialog, hides, so that no click there moves the camera behind it. The
    // dialog gives it back as it closes.
    if (GUI_CampaignMap* map = GUI_CampaignMap::Live())
    {
        map->visible = false;
    }
    GetWindowManager().QueueDelete(GUI_EndTurn::Live());
}

void GUI_AIMovesManager::WorkerFailedToStart()
{
    // Nothing will finish: the wait box goes, the player is told, and the battle is offered
    // again on its map dialog.
    HidePleaseWait();
    preparation.reset();
    preparedEnemy.reset();
    Driver().UntakeBattle();
    state = State::Waiting;
    battle = Driver().NextPendingBattle();
    ShowMessage(GetString("CAMPAIGN_WORKER_FAILED"), "CAMPAIGN_BATTLE_CANCELLED_TITLE");
    if (battle)
    {
        GUI_MapBattle::Open(battle);
    }
}

std::unique_ptr<SIM_DeployedFleet> GUI_AIMovesManager::TakePreparedEnemy()
{
    return std::move(preparedEnemy);
}
