#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/SIM_BattleFrame.h"
#include "battle/SIM_Ship.h"
#include "battleui/GUI_BattleClickHooks.h"
#include "battleui/GUI_BattleTutorialHooks.h"
#include "engine/GShaderEffect.h"
#include "engine/GTimer.h"
#include "gui/GUI_ConfirmDialog.h"
#include "gui/GUI_GameModeBase.h"
#include "gui/GUI_SoundHooks.h"

class SIM_Battle;
class SIM_DeployedFleet;
class GUI_BattleView;
class GUI_EngineDrones;
class GUI_Ship;

// The battle screen (game mode 0): it owns the battle's time (timer, speed, pause, the
// scaled frame time and the battle clock), paces each frame to 16.67 ms, and runs the
// battle frame: camera, the simulation's one step routine, then the drawn ships by layer,
// the effects and the windows. It steps nothing itself. It turns keys, clicks and the wheel
// into camera moves, selection, pause and speed changes, and answers the sound layer's and
// the quit question's battle hooks.
class GUI_BattleGUI : public GUI_GameModeBase,
                      private GUI_SoundHooks,
                      private GUI_ConfirmDialog::BattleHooks
{
public:
    // Shader-effect records by role.
    enum EffectRole
    {
        kHulkEffect = 0,
        kScenarioEffect = 2,
        kMotionBlurEffect = 3,
        kDepthEffect = 4,
        kDistortionEffect = 5,
        kSelectionEffect = 6,
        kHologramEffect = 7,
        kEffectCount = 8,
    };
    // The thirteen option flags, in the order the options name them.
    struct OptionFlags
    {
        bool contrails = true;
        bool fancyBeams = true;
        bool debris = true;
        bool turrets = true;
        bool runningLights = true;
        bool repairBots = true;
        bool escapePods = true;
        bool shaders = true;
        bool deviceShaders = true;
        bool cameraShake = true;
        bool motionBlur = true;
        bool hulks = true;
        bool comms = true;
    };

    static constexpr float kFrameBudgetMs = 16.666666f;
    static constexpr const char* kVictoryTune = "data/sounds/music/victory.ogg";
    static constexpr const char* kDefeatTune = "data/sounds/music/defeat.ogg";
    static constexpr float kMinSpeed = 0.2f;
    static constexpr float kMaxSpeed = 4.0f;

    GUI_BattleGUI();
    ~GUI_BattleGUI() override;

    // Game mode.
    void Render() override;
    void OnKey(int keyCode) override;
    void Update() override;
    void LeftClick() override;
    void RightClick() override;
    void Activate() override;
    void Deactivate() override;
    void WheelUp() override;
    void WheelDown() override;

    // Installs the drawn battle view, so battles set up from now on are drawn.
    void InstallBattleView();
    // The battle this screen shows (the game's own unless a test or benchmark gives one).
    void SetBattle(SIM_Battle* battle) { battle_ = battle; }
    SIM_Battle& GetShownBattle() const;
    // Sets up the named skirmish with the sample deployment against the scenario's own fleet
    // and switches to the battle: a way into a battle before the deployment screen hands
    // battles over (command line "-skirmish=NAME"). False when the scenario or fleet is missing.
    bool StartSkirmish(const std::string& scenarioName);
    // Tests, benchmarks and replays: every frame lasts this many real ms and nothing waits.
    void SetFixedFrameTime(std::optional<float> ms) { fixedFrameMs_ = ms; }

    void RenderBattle();
    void RenderStatistics();
    // Until the player takes the camera (or follows a ship), it keeps the player's ships still
    // in the battle in view, clear of the panels where the field allows: at the start at once,
    // later following them (and the fight they are in) wherever it goes.
    void FrameTheFight(bool immediately);
    void UpdateTiming();
    // One frame's worth of real time: the scaled frame time, the battle clock and the step.
    void ApplyElapsed(float elapsedMs);
    void AdaptQuality();
    void TogglePause();
    // Pauses for a question (quit, leave the battle) unless the player had paused already;
    // the answer no resumes only a battle the question paused.
    void PauseForQuestion();
    void ResumeAfterQuestion();
    void OnPauseButton(int userWord);
    void SpeedUp(int userWord);
    void SlowDown(int userWord);
    void ApplyBattleSpeed();
    // The player's orders reach the battle as inputs of the next frame it steps.
    void GiveOrder(SIM_BattleOrder order);
    // The selected ships of the player's fleet (and the one named, when it is not selected)
    // drop their move order, respectively their fire orders; with direct control only.
    void CancelMoveOrders(SIM_Ship* also = nullptr);
    void CancelFireOrders(SIM_Ship* also = nullptr);
    void EnterStatisticsMode();
    // The way from the end of a battle (post-mortem, admitted defeat) to its statistics: the
    // battle enters its statistics state first, so the screens that open find it whole.
    void ShowStatistics();
    // Away from a battle that is no campaign battle: the challenge list after an online
    // challenge, else the main menu.
    void ExitToMenu();
    // Escape over the end-of-battle dialog: a campaign battle hands its result to the
    // campaign, any other leaves as ExitToMenu does.
    void LeaveEndedBattle();
    // The quit question's yes: the battle's statistics, as admitting defeat leads to.
    void OnQuitConfirmed();
    void ReadOptions();
    void ReleaseShaderEffects();
    void ReloadShaderEffects();
    // A left click on the map: the inspector closes, then the nearest ship under the mouse
    // takes the click (and its weapon under the mouse), or nothing is selected any more.
    void SelectAtMouse();
    void IssueOrder(SIM_Ship* target, float x, float y);
    // The end of the battle, from the battle view.
    void OnBattleEnded();

    // Read by the other parts of the battle screen and the effects.
    float realFrameStep = 1.0f;
    float frameStep = 1.0f;
    float scaledFrameTime = 12.0f;
    bool paused = false;
    float battleSpeed = 1.0f;
    float battleClock = 0.0f;
    float zoomKeyMs = 0.0f;
    bool gridShown = false;
    bool interfaceShown = true;
    bool overlaysShown = false;
    bool damageFeedbackShown = true;
    float spareTime = 0.0f;
    int cameraMode = 0;
    SIM_Ship::Handle followedShip{};
    bool runningLightsReduced = false;
    float qualityAccumulator = 0.0f;
    OptionFlags options;
    std::array<GShaderEffect, kEffectCount> effects;
    // Real milliseconds the last frame spent in the simulation's step (the rest was drawing).
    float simulationMs = 0.0f;
    const SIM_BattleFrame& Frame() const { return frame_; }
    bool IsActive() const { return active_; }
    // One turn of the spare-time work of the frame's pacing; false when it found nothing
    // to do.
    bool RunIdleJob();

private:
    // GUI_SoundHooks.
    View BattleView() override;
    bool IsOffScreen(float x, float y, float margin) override;
    std::optional<float> BattleFrameTime() override;
    // GUI_ConfirmDialog::BattleHooks.
    void ResumeBattle() override;

    void DrawTargetIndicators();
    // One draw layer's bullets still at their guns, mass-driver flashes, turrets and bullet-gun
    // blasts, over its hulls.
    void DrawTurretsAndBlasts(const std::vector<GUI_Ship*>& layer);
    // The decoys' holograms, over the capital ships.
    void DrawDecoys(SIM_Battle& battle);
    // A paused battle says so, and how to go on, at the top of the screen.
    void DrawPauseNotice();
    void LoadEffect(int role, const std::string& file);
    // The debug log's line on how the engines' hum went this battle.
    void LogEngineDrones() const;
    // The debug log's line on how many stray rounds the screen's rocks stopped this battle
    // (a drawn battle may so end otherwise than an undrawn one).
    void LogSceneryStops();
    void LoadScenarioEffect(const std::string& name);

    SIM_Battle* battle_ = nullptr;
    GUI_BattleTutorialHooks tutorialHooks_{*this};
    GUI_BattleClickHooks clickHooks_{*this};
    std::unique_ptr<GUI_BattleView> view_;
    std::unique_ptr<GUI_EngineDrones> drones_;
    GTimer battleTimer_;
    GTimer frameTimer_;
    SIM_BattleFrame frame_;
    std::optional<float> fixedFrameMs_;
    bool active_ = false;
    bool pausedForQuestion_ = false;
    unsigned idleTurn_ = 0;
};

GUI_BattleGUI& GetBattleGUI();
// The per-frame step of the simulation and the effects (scaled frame time / 12; 1.0 before
// the first battle frame, 0 while paused): the battle screen's frame step, published.
float& GlobalFrameStep();
