#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "engine/GTimer.h"

class SIM_CampaignBattlePreparation;
class SIM_CampaignState;
class SIM_CampaignTurnDriver;
class SIM_DeployedFleet;
struct SIM_CampaignPendingBattle;

// Carries the turn's resolution from battle to battle on the star map: for each pending
// battle it zooms out, pauses, zooms onto the battle's world and opens the battle's dialog;
// a fought battle is prepared on a worker behind the please-wait box, then deployed. When no
// battle is left it pays the maintenance and opens the end-of-turn dialog. Every change to
// the campaign goes through the turn steps the headless driver uses.
class GUI_AIMovesManager
{
public:
    // The pause before the zoom onto a battle's world; the zoom starts only once more than
    // this has passed since the battle was taken.
    static constexpr double kPauseMs = 2000.0;

    enum class State
    {
        // The map flies out from a world before the pause.
        WaitForZoomer,
        // The pause, then the zoom onto the battle's world starts.
        Pause,
        ZoomingIn,
        // Nothing to do: at the battle's dialog, or between turns.
        Waiting,
        // The battle is set up on the worker.
        WaitForWorker,
    };

    GUI_AIMovesManager();
    ~GUI_AIMovesManager();
    GUI_AIMovesManager(const GUI_AIMovesManager&) = delete;
    GUI_AIMovesManager& operator=(const GUI_AIMovesManager&) = delete;

    // One step of the sequence, once a frame at the end of the star map's drawing.
    void Update();
    // NEXT TURN on the campaign shown: the turn's change, then the sequence runs on that
    // campaign with no battle in hand.
    void BeginTurn(SIM_CampaignState& campaign);
    // The sequence's steps run on this campaign from now on (BeginTurn does it too).
    void Follow(SIM_CampaignState& campaign);
    // A battle's step ended (fought, conquered, retreated, captures taken): the next frame
    // takes the next battle.
    void EndStep();
    // FIGHT on the map battle: the battle (already the one being prepared) is set up on the
    // worker behind the please-wait box.
    void StartBattle(SIM_CampaignPendingBattle& battle);
    // The fleet the worker prepared for the battle, handed to the deployment.
    std::unique_ptr<SIM_DeployedFleet> TakePreparedEnemy();
    // Ends a running worker and forgets the sequence (the campaign is left).
    void Reset();

    bool IsWorkerRunning() const { return worker.joinable(); }
    // The campaign whose turn runs (or ran last); null before the first turn and after Reset.
    SIM_CampaignState* Campaign() const { return campaign_; }
    // The turn's steps on that campaign, for the sequence's dialogs (once it follows one).
    SIM_CampaignTurnDriver& Driver();

    // The sequence is running.
    bool running = false;
    SIM_CampaignPendingBattle* battle = nullptr;
    State state = State::Waiting;
    GTimer timer;
    // Milliseconds since the battle was taken, read in the pause.
    double pauseMs = 0.0;
    // The frame's milliseconds for the pause (tests give their own; by default the timer,
    // started when the battle was taken, tells the whole time since).
    std::function<double()> frameMs;
    // Starts the worker; throws std::system_error when no thread can be had (tests fake it).
    std::function<std::thread(std::function<void()>)> startThread;

private:
    void TakeNextBattle();
    void ArriveAtWorld();
    void FinishWorker();
    void WorkerFailedToStart();
    void RunSetup();

    SIM_CampaignState* campaign_ = nullptr;
    std::unique_ptr<SIM_CampaignTurnDriver> driver_;
    std::thread worker;
    std::atomic<bool> done{false};
    bool setupOk = false;
    std::unique_ptr<SIM_CampaignBattlePreparation> preparation;
    std::unique_ptr<SIM_DeployedFleet> preparedEnemy;
};

GUI_AIMovesManager& GetAIMovesManager();
