/*
 * Drives the battle screen: it starts a battle, draws it frame by frame, and turns keys and clicks
 * into camera moves, window actions and orders. Activate installs the hooks, effects and windows
 * that Deactivate takes away again. In between, Render times the frame, steps the simulation and
 * draws the layers, or shows just the map and windows once the battle is in its statistics state.
 * Player orders are queued in the frame record that the simulation step receives. Pausing zeroes
 * the time values that drawing and simulation share.
 */
#include "battleui/GUI_BattleGUI.h"
#include "battleui/GUI_BattleScreenHooks.h"
#include "tutorial/GUI_Tutorial.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "app/APP_UsageMetrics.h"
#include "app/AppFlags.h"
#include "app/SIM_Options.h"
#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleSession.h"
#include "battle/SIM_BattleView.h"
#include "battle/SIM_BehaviourType.h"
#include "battle/SIM_DeployedFleet.h"
#include "battle/SIM_Fleet.h"
#include "battle/SIM_TargetManager.h"
#include "battle/SIM_TargetedModule.h"
#include "battleui/GUI_BattleHud.h"
#include "battleui/GUI_BattleView.h"
#include "battleui/GUI_CampaignBattleHooks.h"
#include "battleui/GUI_DragSelect.h"
#include "battleui/GUI_ShipInspector.h"
#include "data/SIM_Race.h"
#include "data/SIM_Scenario.h"
#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/FileFunctions.h"
#include "engine/GCommandLine.h"
#include "engine/GDebugLog.h"
#include "engine/GRect.h"
#include "engine/GVertexBuffer.h"
#include "engine/LibTextRenderer.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "gui/CInput.h"
#include "gui/GUI_EngineDrones.h"
#include "gui/GUI_SoundBank.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_Transition.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"
#include "platform/KeyCodes.h"
#include "render/GUI_BattleScenery.h"
#include "render/GUI_BeamRenderer.h"
#include "render/GUI_CameraShake.h"
#include "render/GUI_DistortionManager.h"
#include "render/GUI_EffectClock.h"
#include "render/GUI_EffectSettings.h"
#include "render/GUI_ExplosionConfig.h"
#include "render/GUI_Map.h"
#include "render/GUI_MuzzleBlastRenderer.h"
#include "render/GUI_ParticleEmmiter.h"
#include "render/GUI_ParticleEmmiterGroup.h"
#include "render/GUI_PostProcessor.h"
#include "render/GUI_ProjectileRenderer.h"
#include "render/GUI_ScenarioFiles.h"
#include "render/GUI_SelectionHighlight.h"
#include "render/GUI_Ship.h"
#include "render/GUI_ShipDrawLists.h"
#include "render/GUI_ShipNameOverlay.h"
#include "render/GUI_ShockWave.h"
#include "render/GUI_TargetUI.h"
#include "render/GUI_TurretRenderer.h"
#include "render/GUI_WreckageOptions.h"

namespace
{

void StopAllBanks()
{
    for (int bank = 0; bank < GUI_SoundManager::kBankCount; ++bank)
    {
        GetSoundManager().GetBank(bank).Stop();
    }
}

bool OptionOn(const char* name)
{
    // Options are stored as numbers; any value other than zero counts as on.
    return GetOptions().GetVariable(name) != 0.0f;
}

void QuitConfirmed(intptr_t)
{
    GetBattleGUI().OnQuitConfirmed();
}
} // namespace

GUI_BattleGUI& GetBattleGUI()
{
    // Made first, the sound manager outlives the screen, whose engine drones it plays.
    GetSoundManager();
    static GUI_BattleGUI mode;
    return mode;
}

float& GlobalFrameStep()
{
    // One value shared by its callers through the reference. ApplyElapsed writes it on each timed
    // frame, and TogglePause sets it to 0 on pausing and 1 on resuming.
    static float step = 1.0f;
    return step;
}

GUI_BattleGUI::GUI_BattleGUI()
{
    battleTimer_.Start();
}

GUI_BattleGUI::~GUI_BattleGUI()
{
    // The hook holds a plain pointer to the view owned here, so it is cleared before the view is
    // destroyed.
    if (view_)
    {
        BattleViewHook().Install(nullptr);
    }
}

void GUI_BattleGUI::InstallBattleView()
{
    // The view is built once and used again for later battles; installing it a second time does no
    // more than set the same pointer.
    if (!view_)
    {
        view_ = std::make_unique<GUI_BattleView>();
    }
    BattleViewHook().Install(view_.get());
}

// Sets up a battle from a named scenario and the sample deployment, then switches to the battle
// mode. Each failure returns false before the switch, so the player stays on the current screen.
bool GUI_BattleGUI::StartSkirmish(const std::string& scenarioName)
{
    // The scenarios are loaded only when none are there yet, so a second skirmish does not load
    // them again.
    if (SIM_Scenario::GetFirstScenario() == nullptr)
    {
        SIM_Scenario::LoadAllScenarios();
    }
    SIM_Scenario* scenario = nullptr;
    for (SIM_Scenario* candidate : SIM_Scenario::AllScenarios.Items())
    {
        // The loop runs on after a match, so of two scenarios with the same name the later one is
        // used.
        if (candidate->name == scenarioName)
        {
            scenario = candidate;
        }
    }
    if (scenario == nullptr)
    {
        GetDebugLog().LogError("No scenario named \"" + scenarioName + "\" for a skirmish");
        return false;
    }
    SIM_BehaviourType::All();
    SIM_BattleSetup setup;
    setup.playerFleet = std::make_unique<SIM_DeployedFleet>();
    if (!setup.playerFleet->Load("data/sample deployment/deployed.txt", nullptr, false))
    {
        GetDebugLog().LogError("The sample deployment did not load");
        return false;
    }
    // The view goes in before the session starts, so it is in place for whatever the start builds.
    InstallBattleView();
    // The setup, with the fleet it owns, is moved into the session and must not be used after this
    // call.
    if (!GetBattleSession().Start(*scenario, std::move(setup)))
    {
        return false;
    }
    SIM_Battle& battle = GetBattleSession().Battle();
    // "-directcontrol" stands in for the deployment's direct-control choice.
    const auto& arguments = GetCommandLineArgs().Arguments();
    // Set after the start, because it applies to the battle the session has just begun.
    battle.directControl =
        std::find(arguments.begin(), arguments.end(), "-directcontrol") != arguments.end();
    Navigation().SetMode(MODE_BATTLE);
    return true;
}

SIM_Battle& GUI_BattleGUI::GetShownBattle() const
{
    // A battle given to the screen takes precedence; otherwise the global one is shown. Code in
    // this class should ask here instead of calling GetBattle directly.
    return battle_ != nullptr ? *battle_ : GetBattle();
}

// Takes a snapshot of the player's options for this battle and copies parts of it to the camera
// shake, the wreckage and the frame record. A changed option has no effect on the snapshot until
// this runs again.
void GUI_BattleGUI::ReadOptions()
{
    options.contrails = OptionOn("CONTRAILS");
    options.fancyBeams = OptionOn("FANCYBEAMS");
    options.debris = OptionOn("DEBRIS");
    options.turrets = OptionOn("TURRETS");
    options.runningLights = OptionOn("RUNNINGLIGHTS");
    options.repairBots = OptionOn("REPAIRBOTS");
    options.escapePods = OptionOn("ESCAPEPODS");
    options.shaders = OptionOn("SHADERS");
    // This one comes from the graphics device, not from the player. The shader passes need both
    // this and the player's option.
    options.deviceShaders = GetD3DEngine().ShaderSupport();
    options.cameraShake = OptionOn("CAMERASHAKE");
    options.motionBlur = OptionOn("MOTIONBLUR");
    options.hulks = OptionOn("HULKS");
    options.comms = OptionOn("COMMS");
    GetCameraShake().enabled = options.cameraShake;
    // Wreckage and scenery: debris, escape pods, hulks and the shader passes.
    GetWreckageOptions() = GUI_WreckageOptions{options.debris, options.escapePods, options.hulks,
                                               options.shaders && options.deviceShaders};
    frame_.comms = options.comms;
    frame_.repairBots = options.repairBots;
    frame_.turrets = options.turrets;
    frame_.fancyBeams = options.fancyBeams;
}

void GUI_BattleGUI::LoadEffect(int role, const std::string& file)
{
    GShaderEffect::Load(file, effects[static_cast<std::size_t>(role)]);
}

void GUI_BattleGUI::LoadScenarioEffect(const std::string& name)
{
    // A bare file name of the shader folder; anything else, or a file that is not there,
    // leaves the scenario's pass out (reported once per name).
    const std::string file = "data/shaders/" + name;
    // The name is tested before the disk is asked, so a name with a path in it never reaches
    // FileExists.
    if (!GUI_ScenarioFiles::IsBareName(name) || !FileExists(file))
    {
        GUI_ScenarioFiles::ReportOnce("Unknown scenario effect \"" + name + "\", drawn without");
        return;
    }
    LoadEffect(kScenarioEffect, file);
}

// Brings the screen to a fresh state for the shown battle: sounds, timers, options, effects,
// camera, hooks and windows, in that order. ReadOptions has to come before the shader effects,
// which depend on what it reads.
void GUI_BattleGUI::Activate()
{
    active_ = true;
    SIM_Battle& battle = GetShownBattle();
    StopAllBanks();
    // The engines' hum: both drones start silent; the drawn ships feed them every frame.
    drones_ = std::make_unique<GUI_EngineDrones>(GetSoundManager());
    drones_->Start();
    GUI_ShockWave::DeleteAll();
    // Particles and explosions: the common explosions are built once per run, ahead of
    // the first battle.
    static bool explosionsPreloaded = false;
    if (!explosionsPreloaded)
    {
        // The static flag outlives the battle, so later activations skip the preload.
        explosionsPreloaded = true;
        PreloadExplosions();
    }
    battleClock = 0.0f;
    ReadOptions();
    // Both timers start afresh, so the time since an earlier battle is not counted as one long
    // frame.
    battleTimer_.Start();
    frameTimer_.Start();
    battleSpeed = 1.0f;
    paused = false;
    scaledFrameTime = 0.0f;
    frame_.frameTime = 0.0f;
    frame_.clock = 0.0f;
    frame_.paused = false;
    // Orders given too late for the last battle name its ships, not this one's.
    frame_.orders.clear();
    zoomKeyMs = 0.0f;
    if (options.shaders)
    {
        // The record is emptied first because the scenario may name no effect. Left as it was, the
        // pass of an earlier battle would be drawn again, and its file name would bring it back on
        // a reload.
        effects[kScenarioEffect].effect.reset();
        effects[kScenarioEffect].fileName.clear();
        const SIM_Scenario* scenario = battle.GetScenario();
        if (scenario != nullptr && !scenario->shader.empty())
        {
            LoadScenarioEffect(scenario->shader);
        }
        LoadEffect(kHulkEffect, "data/shaders/shader.fx");
        LoadEffect(kMotionBlurEffect, "data/shaders/motionblur.fx");
        LoadEffect(kDepthEffect, "data/shaders/depth.fx");
        LoadEffect(kDistortionEffect, "data/shaders/distortion.fx");
        LoadEffect(kSelectionEffect, "data/shaders/selection.fx");
        LoadEffect(kHologramEffect, "data/shaders/hologram.fx");
    }
    // Scenery and post-processing: heat haze only with shaders and the distortion option.
    GetDistortionManager().Reset(options.shaders && options.deviceShaders,
                                 GetOptions().GetVariable("DISTORTION"));
    cameraMode = 0;
    followedShip = {};
    GUI_Map& map = GetBattleMap();
    // The camera is fitted to the battle's map here, whoever set the battle up.
    if (const SIM_Scenario* scenario = battle.GetScenario();
        scenario != nullptr && battle.setupDone)
    {
        map.Init(*scenario);
    }
    if (SIM_Fleet* fleet = battle.GetPlayerFleet())
    {
        // The strongest of the player's ships starts in the middle of the screen.
        if (const SIM_Ship* strongest = fleet->GetStrongestShip())
        {
            // Target and centre get the same position, and the zoom and view rectangle are brought
            // up to date with it before the fleet is framed below.
            map.targetX = map.centreX = strongest->x;
            map.targetY = map.centreY = strongest->y;
            map.UpdateZoom();
            map.UpdateViewRect();
        }
    }
    // The strongest ship alone may stand at the field's rim, its fleet under the panels: the
    // camera opens on the whole fleet, clear of them.
    FrameTheFight(true);
    if (battle.enemyRace != nullptr)
    {
        const std::string music = battle.enemyRace->music;
        if (!music.empty())
        {
            // The second argument tells whether the name already contains the sound folder; a bare
            // file name passes false.
            GetSoundManager().PlayMusic(music, music.find("data/sounds") != std::string::npos);
        }
    }
    // These hooks point at this screen or its members, so each one installed here has a matching
    // removal in Deactivate. A new hook needs both.
    GetSoundManager().Hooks().Install(this);
    GUI_ConfirmDialog::Battle().Install(this);
    GUI_Tutorial::Battle().Install(&tutorialHooks_);
    ShipClickHooks().Install(&clickHooks_);
    pausedForQuestion_ = false;
    GUI_BattleHud::Open(battle);
    GetTransition().Arm();
    // Shown once each: a survival battle explains its waves, any other first battle the
    // camera, the speed and the inspector.
    if (GUI_BattleHud::IsSurvival(battle))
    {
        GetTutorial().LaunchTutorial("SURVIVAL");
    }
    else
    {
        GetTutorial().LaunchTutorial("BATTLE_CAMERA");
    }
}

// Undoes Activate and frees what the battle's drawing has built up. The mode change calls for care
// with order: the logs are written while the drones and the battle can still be read.
void GUI_BattleGUI::Deactivate()
{
    active_ = false;
    battleClock = 0.0f;
    GetDragSelect().active = false;
    StopAllBanks();
    // Must come before the drones are reset, since it reads their records and writes nothing
    // without them.
    LogEngineDrones();
    LogSceneryStops();
    drones_.reset();
    GetBeamRenderer().Release();
    GetTurretRenderer().Release();
    GetMuzzleBlastRenderer().Release();
    GetShipDrawLists().Clear();
    GUI_ParticleEmmiterGroup::ReleaseAll();
    DeleteParticleEffects();
    GUI_BattleScenery::Clear();
    ReleaseShaderEffects();
    // The battle may be left while paused or at another speed, so sounds are resumed and put back
    // to normal speed for the next screen.
    GetSoundManager().ResumeAll();
    GetSoundManager().SetBattleSpeed(1.0f);
    GetSoundManager().Hooks().Install(nullptr);
    GUI_ConfirmDialog::Battle().Install(nullptr);
    GUI_Tutorial::Battle().InstallNull();
    ShipClickHooks().Install(nullptr);
    GUI_BattleHud::CloseAll();
    // The statistics screens read the battle's ships and events: the battle is left when
    // they close, not when they open.
    if (GetShownBattle().state != SIM_BattleState::STATISTICS)
    {
        GetShownBattle().OnLeaveBattle();
    }
    GetSoundManager().PlayMusic("setting_up_ships.ogg", false);
}

void GUI_BattleGUI::LogEngineDrones() const
{
    // There are no drones before the first Activate or after a Deactivate.
    if (!drones_)
    {
        return;
    }
    const GUI_EngineDrones::Record& fighter = drones_->LastFed(GUI_EngineDrones::kFighterDrone);
    const GUI_EngineDrones::Record& cruiser = drones_->LastFed(GUI_EngineDrones::kCruiserDrone);
    GetDebugLog().WriteLine(FormatText(
        "Engine drones: fighter hum heard in %d frames (loudest %.2f), cruiser hum in %d frames "
        "(loudest %.2f)",
        fighter.framesHeard, fighter.loudest, cruiser.framesHeard, cruiser.loudest));
}

void GUI_BattleGUI::LogSceneryStops()
{
    // Counts the rounds from the battle's own list of given orders, where each stopped bullet was
    // entered as an order, so no separate counter has to be kept.
    const auto& given = GetShownBattle().OrdersGiven();
    const auto stops =
        std::count_if(given.begin(), given.end(),
                      [](const SIM_GivenOrder& order)
                      { return order.order.kind == SIM_BattleOrder::Kind::STOP_BULLET; });
    GetDebugLog().WriteLine(
        FormatText("Stray rounds stopped on the screen's rocks: %d (kept with the battle's orders)",
                   static_cast<int>(stops)));
}

void GUI_BattleGUI::ReleaseShaderEffects()
{
    for (GShaderEffect& record : effects)
    {
        // Only the effect is dropped; the file name stays in the record, and ReloadShaderEffects
        // uses it to load the effect again.
        record.effect.reset();
    }
}

void GUI_BattleGUI::ReloadShaderEffects()
{
    if (!GetD3DEngine().ShaderSupport())
    {
        return;
    }
    for (GShaderEffect& record : effects)
    {
        if (!record.fileName.empty())
        {
            // The name is copied because Load fills the same record, and it should not read its
            // file name from a record it is changing.
            const std::string file = record.fileName;
            GShaderEffect::Load(file, record);
        }
    }
}

// Moves the frame record on by the given real time and copies its results to the members that
// drawing code reads. Those members are copies, so a change to the timing belongs in the record.
void GUI_BattleGUI::ApplyElapsed(float elapsedMs)
{
    frame_.paused = paused;
    frame_.spareTime = spareTime;
    // The next record is made from the current one, so the pause flag and spare time are stored in
    // it first.
    frame_ = frame_.Next(elapsedMs, battleSpeed);
    scaledFrameTime = frame_.frameTime;
    battleClock = frame_.clock;
    frameStep = frame_.frameFactor;
    GlobalFrameStep() = frameStep;
}

void GUI_BattleGUI::UpdateTiming()
{
    // Nothing is timed while paused: the frame values stay at the zeros TogglePause gave them, and
    // holding a zoom key does not repeat.
    if (paused)
    {
        return;
    }
    float e = 0.0f;
    if (fixedFrameMs_)
    {
        e = *fixedFrameMs_;
        // A fixed frame of 12 ms counts as one step, one of 24 ms as two. With a fixed length
        // there is no spare time and no waiting below, so the idle jobs do not run.
        realFrameStep = e / 12.0f;
        spareTime = 0.0f;
    }
    else
    {
        battleTimer_.Update();
        realFrameStep = battleTimer_.step;
        e = battleTimer_.elapsed;
    }
    ApplyElapsed(e);
    if (!fixedFrameMs_)
    {
        frameTimer_.Update();
        const float t = static_cast<float>(frameTimer_.accumulatedTime);
        if (t < kFrameBudgetMs)
        {
            // The unused share of the frame, from 0 to 1: work that took a quarter of the budget
            // leaves 0.75. AdaptQuality and the effect clock read it.
            spareTime = (kFrameBudgetMs - t) / kFrameBudgetMs;
            // Spare time goes to the idle jobs, which take turns; a turn that finds nothing
            // to do sleeps 1 ms.
            while (static_cast<float>(frameTimer_.accumulatedTime) < kFrameBudgetMs)
            {
                // The clock is looked at only between turns, so a long idle job can carry the
                // frame past its budget.
                if (!RunIdleJob())
                {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
                frameTimer_.Update();
            }
        }
        else
        {
            spareTime = 0.0f;
        }
        // Restarted after the idle loop, so the next reading covers the next frame's work and not
        // this wait.
        frameTimer_.Start();
    }
    const CInput& input = GetInput();
    const bool zoomIn = input.IsKeyDown(keycode::PageUp);
    const bool zoomOut = input.IsKeyDown(keycode::PageDown);
    if (!zoomIn && !zoomOut)
    {
        zoomKeyMs = 0.0f;
        return;
    }
    // Counts real milliseconds, not battle time, so the zoom repeats equally fast at any battle
    // speed.
    zoomKeyMs += e;
    // One zoom step for each 100 ms held, with the rest carried over: 250 ms gives two steps and
    // leaves 50. When both keys are down, zooming in wins.
    while (zoomKeyMs > 100.0f)
    {
        if (zoomIn)
        {
            GetBattleMap().ZoomIn();
        }
        else
        {
            GetBattleMap().ZoomOut();
        }
        zoomKeyMs -= 100.0f;
    }
}

bool GUI_BattleGUI::RunIdleJob()
{
    // Even turns top the explosion pool up, one group a turn; odd turns test the bullets
    // against the scenery on the screen, while any fly.
    const bool bulletTurn = (idleTurn_++ % 2) != 0;
    if (!bulletTurn)
    {
        return PreloadExplosionIdle();
    }
    SIM_Battle& battle = GetShownBattle();
    // Bullets can hit scenery only in a running battle. False tells UpdateTiming that the turn
    // found no work.
    if (!battle.setupDone || battle.state != SIM_BattleState::FIGHTING ||
        battle.GetLiveBulletCount() == 0)
    {
        return false;
    }
    return GUI_ProjectileRenderer::CheckObstacleHits(battle);
}

void GUI_BattleGUI::AdaptQuality()
{
    // Adds up scaled time, which is zero during a pause, so the quality never changes while
    // paused.
    qualityAccumulator += scaledFrameTime;
    if (qualityAccumulator <= 1000.0f)
    {
        return;
    }
    qualityAccumulator = 0.0f;
    // The decision rests on the spare time of the latest frame alone. The flag records that the
    // lights were switched off here, so the branch below never turns on lights that the player has
    // switched off.
    if (spareTime == 0.0f && options.runningLights && !runningLightsReduced)
    {
        options.runningLights = false;
        runningLightsReduced = true;
    }
    else if (spareTime > 0.0f && runningLightsReduced)
    {
        options.runningLights = true;
        runningLightsReduced = false;
    }
}

void GUI_BattleGUI::Render()
{
    if (GetShownBattle().state == SIM_BattleState::STATISTICS)
    {
        RenderStatistics();
    }
    else
    {
        RenderBattle();
    }
    // Drawn last, over the battle or the statistics alike.
    GetTransition().Draw();
}

void GUI_BattleGUI::FrameTheFight(bool immediately)
{
    // World units kept around the fleet (what it fights comes into view with it), and screen
    // pixels kept free for the panels at the left (the fleet's icons, the minimap) and along
    // the top (the score bars).
    constexpr float kMargin = 250.0f;
    constexpr float kInsetX = 220.0f;
    constexpr float kInsetY = 100.0f;
    const SIM_Fleet* fleet = GetShownBattle().GetPlayerFleet();
    // A battle without a player fleet leaves the camera where it is.
    if (fleet == nullptr)
    {
        return;
    }
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    // Lets the first ship set all four sides. Growing the box from the zeros above would always
    // pull the world's origin into view.
    bool any = false;
    for (const SIM_Ship* ship : fleet->ships)
    {
        if (ship == nullptr || ship->IsOutOfPlay())
        {
            continue;
        }
        left = any ? std::min(left, ship->x) : ship->x;
        right = any ? std::max(right, ship->x) : ship->x;
        top = any ? std::min(top, ship->y) : ship->y;
        bottom = any ? std::max(bottom, ship->y) : ship->y;
        any = true;
    }
    // Ships at x 400 and 900 are framed from 150 to 1150. When no ship is left in play the camera
    // does not move.
    if (any)
    {
        GetBattleMap().Frame(left - kMargin, top - kMargin, right + kMargin, bottom + kMargin,
                             kInsetX, kInsetY, immediately);
    }
}

void GUI_BattleGUI::RenderBattle()
{
    SIM_Battle& battle = GetShownBattle();
    // Timing comes first, because the quality check, the map, the simulation and the effects below
    // use the values it sets.
    UpdateTiming();
    AdaptQuality();
    GUI_Map& map = GetBattleMap();
    if (cameraMode == 1)
    {
        // The ship is looked up by handle each frame; if the handle finds none, the camera stays
        // where it last was.
        if (const SIM_Ship* ship = battle.GetShip(followedShip))
        {
            map.CentreOn(ship->x, ship->y);
        }
    }
    else if (!map.takenByPlayer)
    {
        // Automatic framing goes on until the player takes hold of the map.
        FrameTheFight(false);
    }
    GUI_Map::FrameInput input;
    input.realFrameStep = realFrameStep;
    input.frameStep = frameStep;
    input.battleMode = active_ && Navigation().GetModeId() == MODE_BATTLE;
    input.windowActive = GetAppFlags().focus;
    input.keyboardFocus = keyboardFocus != nullptr;
    input.showGrid = gridShown;
    // The starfield stands still while the camera follows a ship or the battle is paused.
    input.starfieldScrolls = cameraMode != 1 && !paused;
    // Scenery and post-processing: with shaders the scene goes into an offscreen target
    // and is composed at its end.
    const bool shaders = options.shaders && options.deviceShaders;
    input.shaders = shaders;
    input.frameTime = scaledFrameTime;
    GetEffectClock().spareTime = spareTime;
    // Remembers whether the offscreen target was really begun. The composing step further down
    // must run only in that case.
    const bool composed = shaders && GetPostProcessor().Begin();
    GetPostProcessor().ClearOffscreen2();
    map.Render(input);
    GetCameraShake().Update(scaledFrameTime);

    // The simulation's step: the ship scheduler, each ship's warp or module pass in the
    // simulation's order, the effects that push ships, and last the battle's own update.
    const auto stepStart = std::chrono::steady_clock::now();
    if (battle.setupDone)
    {
        // The scores go first, working on the same frame record that the step is about to receive.
        GUI_BattleHud::FeedScores(frame_);
        battle.Step(frame_);
    }
    // Covers the score feed and the simulation step only, in milliseconds, and none of the
    // drawing.
    simulationMs =
        std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - stepStart)
            .count();
    // Engine lights and trails: their timers and the options that switch them off.
    GetEffectSettings() = GUI_EffectSettings{scaledFrameTime, options.contrails,
                                             options.runningLights && !runningLightsReduced};
    // The assignment above replaces the whole settings record, so fields it does not list have to
    // be set after it.
    GetEffectSettings().repairBots = options.repairBots;
    GetEffectSettings().shaders = options.shaders && options.deviceShaders;
    GetEffectClock().frameTime = scaledFrameTime;

    GUI_BattleScenery::RenderBehindShips(&effects[kDepthEffect], &effects[kHulkEffect],
                                         input.starfieldScrolls);
    GUI_ShipDrawLists& lists = GetShipDrawLists();
    // Each layer's turrets sit on its own hulls, under the hulls of the layers above.
    GUI_TurretRenderer& turrets = GetTurretRenderer();
    turrets.shown = options.turrets;
    GetMuzzleBlastRenderer().BeginFrame();
    lists.RenderLayer(0);
    DrawTurretsAndBlasts(lists.Layer(0));
    lists.RenderLayer(1);
    DrawTurretsAndBlasts(lists.Layer(1));
    // Holograms come after the first two layers and before the third, so hulls of the top layer
    // cover them.
    DrawDecoys(battle);
    lists.RenderLayer(2);
    DrawTurretsAndBlasts(lists.Layer(2));
    // Beams between ships, over every hull; the tractors hum only while the battle runs.
    GetBeamRenderer().Render(battle, frame_.fancyBeams);
    if (battle.state != SIM_BattleState::FIGHTING)
    {
        // Beams are still drawn after the fighting ends, but their sound would otherwise go on.
        GetBeamRenderer().StopSounds();
    }
    if (interfaceShown && overlaysShown)
    {
        lists.RenderOverlays(0);
        lists.RenderOverlays(1);
        lists.RenderOverlays(2);
    }
    // The highlight is drawn into its own target here and laid over the picture by Composite
    // later, once the scene is complete.
    GetSelectionHighlight().RenderToTarget();
    GetProjectileRenderer().RenderBullets(battle);
    GUI_BattleScenery::RenderInFrontOfShips(battle, scaledFrameTime);
    UpdateParticleEffects();
    GUI_ParticleEmmiterGroup::ReleaseFinished();
    GUI_ShockWave::RenderAll(scaledFrameTime);
    if (composed)
    {
        // The distortions are rendered before End, which composes the scene and takes the
        // distortion effect as one of its passes.
        GetDistortionManager().Render();
        GUI_PostProcessor::Passes passes;
        passes.scenario = &effects[kScenarioEffect];
        passes.motionBlur = &effects[kMotionBlurEffect];
        passes.distortion = &effects[kDistortionEffect];
        passes.paused = paused;
        passes.motionBlurOption = options.motionBlur;
        passes.followingShip = cameraMode == 1;
        GetPostProcessor().End(passes);
    }
    // The target picker hides these markers while it is active, and drag selection is not updated
    // then either.
    if (interfaceShown && !GUI_BattleHud::TargetPickerActive())
    {
        DrawTargetIndicators();
        GUI_BattleHud::DrawMapOverlays(battle);
        GetSelectionHighlight().Composite(effects[kSelectionEffect]);
        GetDragSelect().Update(battle);
    }
    // An ended battle shows its windows even with the interface switched off, so the player can
    // always reach the closing dialog.
    if (interfaceShown || battle.state == SIM_BattleState::ENDED)
    {
        if (!GUI_BattleHud::TargetPickerActive())
        {
            DrawShipNameOverlays();
        }
        GUI_BattleHud::DrawScores(battle);
        // The notice comes before the windows and the tooltips after them, so windows cover the
        // notice and tooltips cover both.
        DrawPauseNotice();
        GetWindowManager().DrawWindows();
        GUI_BattleHud::DrawAfterWindows();
        DrawQueuedTooltips();
    }
    // The drawn ships near the view have fed the drones; paused, their bank is paused too.
    if (drones_)
    {
        drones_->ApplyVolumes();
    }
    // Leaves the usual blending set for whatever is drawn next, here the screen transition.
    GetD3DEngine().SetNormalBlending();
}

// The map serves as a backdrop with a frame step of zero. Neither the timing nor the simulation
// runs on this path, so the battle stays as it ended.
void GUI_BattleGUI::RenderStatistics()
{
    GUI_Map::FrameInput input;
    input.realFrameStep = realFrameStep;
    input.frameStep = 0.0f;
    input.battleMode = false;
    GetBattleMap().Render(input);
    GetWindowManager().DrawWindows();
    DrawQueuedTooltips();
}

void GUI_BattleGUI::DrawPauseNotice()
{
    // A pause made for a question is the question's; the player did not ask for it.
    if (!paused || pausedForQuestion_)
    {
        return;
    }
    LibTextRenderer& text = GetTextRenderer();
    if (!text.IsInitialised())
    {
        return;
    }
    const float centreX = static_cast<float>(ScreenSize().width / 2);
    const float top = static_cast<float>(ScreenSize().height / 5);
    const std::string& title = GetString("BATTLE_PAUSED");
    const std::string& hint = GetString("BATTLE_PAUSED_HINT");
    text.SetFont("cwfont20.dds", 20.0f);
    // The title is measured before the font changes, since a width is that of the font currently
    // set.
    const int wide = text.GetTextWidth(title);
    text.SetFont("zekton16.dds", 16.0f);
    // Half the wider text plus 20 pixels on each side: widths of 200 and 300 give 170, so the box
    // is 340 pixels wide.
    const int half = std::max(wide, text.GetTextWidth(hint)) / 2 + 20;
    GetD3DEngine().DrawFilledRect(
        0xA0000000u, GRect{static_cast<int>(centreX) - half, static_cast<int>(top) - 6,
                           static_cast<int>(centreX) + half, static_cast<int>(top) + 50});
    text.SetFont("cwfont20.dds", 20.0f);
    // The text area is 400 wide and begins 200 to the left of the centre, which centres the title
    // on the screen. The hint does the same with 600 and 300.
    text.DrawText(LibTextRenderer::AlignCentre, title, centreX - 200.0f, top, 0xFFFFFFFFu, 400.0f);
    // Flushed before the next font is set, so the title is finished with its own font.
    text.Flush();
    text.SetFont("zekton16.dds", 16.0f);
    text.DrawText(LibTextRenderer::AlignCentre, hint, centreX - 300.0f, top + 24.0f, 0xFFD0D0D0u,
                  600.0f);
    text.Flush();
}

void GUI_BattleGUI::DrawTurretsAndBlasts(const std::vector<GUI_Ship*>& layer)
{
    // Bullets still at their guns come out from under the turrets; a mass driver's flash
    // starts under its turret; a bullet gun's blast covers it.
    GetProjectileRenderer().RenderNearGunLayer(layer);
    GUI_MuzzleBlastRenderer& blasts = GetMuzzleBlastRenderer();
    blasts.RenderKineticLayer(layer, options.turrets);
    GetTurretRenderer().RenderLayer(layer, options.turrets);
    blasts.RenderBulletLayer(layer, options.turrets);
}

void GUI_BattleGUI::DrawDecoys(SIM_Battle& battle)
{
    for (SIM_Ship* ship : battle.AllShips())
    {
        if (ship->IsDecoy())
        {
            // The cast gives null for a ship whose drawn side is not a GUI_Ship; such a ship has
            // no hologram to draw.
            if (auto* drawn = dynamic_cast<GUI_Ship*>(&ship->GetDrawnShip()))
            {
                drawn->DrawHologram(effects[kHologramEffect]);
            }
        }
    }
}

void GUI_BattleGUI::DrawTargetIndicators()
{
    SIM_Fleet* fleet = GetShownBattle().GetPlayerFleet();
    if (fleet == nullptr)
    {
        return;
    }
    GUI_TargetUI::Begin();
    for (SIM_Ship* ship : fleet->ships)
    {
        // Ships that are warping or retreated show no targets, even when they are still selected.
        if (ship->state != SIM_ShipState::ACTIVE)
        {
            continue;
        }
        // A selected ship shows its move or attack target, and each of its weapons (or each
        // weapon picked on its own) the ship it was ordered to fire at.
        if (ship->selected)
        {
            // The last argument is half the ship's longer side, so a ship of 80 by 120 passes 60.
            // Weapons pass 0 below.
            GUI_TargetUI::Render(ship->targetManager, ship->x, ship->y,
                                 std::max(ship->width, ship->height) / 2.0f);
        }
        for (const SIM_TargetedModule* weapon : ship->targetedModules)
        {
            if ((ship->selected || weapon->selected) && weapon->playerSelectable)
            {
                float wx = 0.0f;
                float wy = 0.0f;
                weapon->GetWorldPosition(wx, wy);
                GUI_TargetUI::Render(weapon->GetFireTargetManager(), wx, wy, 0.0f);
            }
        }
    }
    GUI_TargetUI::End();
}

void GUI_BattleGUI::Update()
{
    GetWindowManager().UpdateWindows();
}

void GUI_BattleGUI::OnKey(int keyCode)
{
    // While something has the keyboard focus, keys go to the base class and no shortcut acts, so
    // typing a P does not pause the battle.
    if (keyboardFocus != nullptr)
    {
        GUI_GameModeBase::OnKey(keyCode);
        return;
    }
    switch (keyCode)
    {
    case keycode::Escape:
        // Escape is offered in steps: the battle windows may use it, an ended battle is left at
        // once, and a running one asks the player first.
        if (GUI_BattleHud::OnEscape())
        {
            return;
        }
        if (GetShownBattle().state != SIM_BattleState::FIGHTING)
        {
            LeaveEndedBattle();
            return;
        }
        if (GUI_ConfirmDialog::Live() != nullptr)
        {
            return; // the question is already asked
        }
        {
            // A campaign battle left now is lost, with every ship in it: the campaign says so.
            SIM_Battle& battle = GetShownBattle();
            const std::string campaignQuestion =
                battle.campaign
                    ? CampaignBattleHooks()->LeaveQuestion(battle.GetRetreatManager().retreating)
                    : std::string();
            // The general question is used outside a campaign, and also when the campaign has no
            // text of its own.
            if (campaignQuestion.empty())
                ShowConfirmDialog("BATTLE_QUIT_CONFIRM_TITLE", "BATTLE_QUIT_CONFIRM_TEXT",
                                  QuitConfirmed, false);
            else
                ShowConfirmDialog("BATTLE_QUIT_CONFIRM_TITLE",
                                  GUI_ConfirmDialog::Text{campaignQuestion}, QuitConfirmed, false);
        }
        // Windows are not drawn in a running battle with the interface hidden, so the question
        // would pause the battle without being seen.
        interfaceShown = true;
        PauseForQuestion();
        break;
    case keycode::Minus:
    case keycode::KeypadMinus:
        // The argument is unused; the key handlers share these methods with callers that pass a
        // number.
        SlowDown(0);
        break;
    case keycode::Equals:
    case keycode::KeypadPlus:
        SpeedUp(0);
        break;
    case keycode::U:
        interfaceShown = !interfaceShown;
        break;
    case keycode::O:
        overlaysShown = !overlaysShown;
        break;
    case keycode::P:
        OnPauseButton(0);
        break;
    case keycode::F:
        CancelFireOrders();
        break;
    case keycode::M:
        CancelMoveOrders();
        break;
    case keycode::PageUp:
        GetBattleMap().ZoomIn();
        break;
    case keycode::PageDown:
        GetBattleMap().ZoomOut();
        break;
    default:
        break;
    }
}

void GUI_BattleGUI::TogglePause()
{
    if (!paused)
    {
        paused = true;
        battleTimer_.Stop();
        // All the time values are zeroed by hand because UpdateTiming returns early while paused
        // and would leave the last frame's values in place, so the battle would keep moving.
        frameStep = 0.0f;
        GlobalFrameStep() = 0.0f;
        scaledFrameTime = 0.0f;
        frame_.frameTime = 0.0f;
        frame_.frameFactor = 0.0f;
        frame_.paused = true;
        GetSoundManager().PauseAll();
    }
    else
    {
        paused = false;
        frame_.paused = false;
        battleTimer_.Start(); // the paused interval is not counted
        // A step of one stands in until the next timed frame works out the real one.
        frameStep = 1.0f;
        GlobalFrameStep() = 1.0f;
        GetSoundManager().ResumeAll();
    }
}

void GUI_BattleGUI::PauseForQuestion()
{
    // A battle the player had paused stays paused after the answer.
    pausedForQuestion_ = !paused;
    if (pausedForQuestion_)
    {
        // Goes through the button's method, so a question's pause also beeps and counts as a pause
        // in the usage metrics.
        OnPauseButton(0);
    }
    GUI_ConfirmDialog::BattleQuestion() = true;
}

void GUI_BattleGUI::ResumeBattle()
{
    ResumeAfterQuestion();
}

void GUI_BattleGUI::ResumeAfterQuestion()
{
    // Both tests are needed. The player may have ended the pause while the question was open, and
    // toggling then would pause the battle again.
    if (pausedForQuestion_ && paused)
    {
        TogglePause();
    }
    pausedForQuestion_ = false;
}

void GUI_BattleGUI::OnPauseButton(int)
{
    TogglePause();
    GetSoundManager().PlayGuiSound(kGuiSoundBeep3);
    GetUsageMetrics().SetFlag("pausetoggle", true);
}

void GUI_BattleGUI::SpeedUp(int)
{
    // The speed cannot be changed during a pause; an error sound answers instead.
    if (paused)
    {
        GetSoundManager().PlayGuiSound(kGuiSoundError);
        return;
    }
    GetSoundManager().PlayGuiSound(kGuiSoundBeep2);
    // The step depends on the present speed: at 1.4 a press adds 0.2, at 2.4 it adds 0.4, and the
    // result never passes kMaxSpeed.
    const float step = battleSpeed > 2.0f ? 0.4f : 0.2f;
    battleSpeed = std::min(battleSpeed + step, kMaxSpeed);
    ApplyBattleSpeed();
}

void GUI_BattleGUI::SlowDown(int)
{
    if (paused)
    {
        GetSoundManager().PlayGuiSound(kGuiSoundError);
        return;
    }
    GetSoundManager().PlayGuiSound(kGuiSoundBeep2);
    // Uses the same threshold as SpeedUp, but on the speed before the change: 2.2 drops by 0.4 to
    // 1.8, where speeding up from 1.8 adds 0.2.
    const float step = battleSpeed > 2.0f ? 0.4f : 0.2f;
    battleSpeed = std::max(battleSpeed - step, kMinSpeed);
    ApplyBattleSpeed();
}

void GUI_BattleGUI::ApplyBattleSpeed()
{
    // Tells the sounds, the metrics and the battle windows about the new speed. The simulation
    // needs no call, since ApplyElapsed reads battleSpeed on the next timed frame.
    GetSoundManager().SetBattleSpeed(battleSpeed);
    GetUsageMetrics().SetFlag("battlespeedchange", true);
    GUI_BattleHud::OnBattleSpeed(battleSpeed);
}

void GUI_BattleGUI::GiveOrder(SIM_BattleOrder order)
{
    // Input never changes a ship directly. The order waits in the frame record, which RenderBattle
    // hands to the simulation step.
    frame_.orders.push_back(std::move(order));
}

namespace
{
// One order of the kind for every selected ship of the player's fleet and the one named.
void OrderSelectedShips(GUI_BattleGUI& screen, SIM_Battle& battle, SIM_BattleOrder::Kind kind,
                        const SIM_Ship* also)
{
    SIM_Fleet* fleet = battle.GetPlayerFleet();
    // Without direct control the player gives no orders, so the cancel keys have no effect.
    if (!battle.directControl || fleet == nullptr)
    {
        return;
    }
    for (SIM_Ship* ship : fleet->ships)
    {
        // A single test for both cases, so a named ship that is also selected gets one order, not
        // two.
        if (ship->selected || ship == also)
        {
            SIM_BattleOrder order;
            order.kind = kind;
            order.ship = ship->GetHandle();
            screen.GiveOrder(std::move(order));
        }
    }
}
} // namespace

void GUI_BattleGUI::CancelMoveOrders(SIM_Ship* also)
{
    OrderSelectedShips(*this, GetShownBattle(), SIM_BattleOrder::Kind::CANCEL_MOVE, also);
}

void GUI_BattleGUI::CancelFireOrders(SIM_Ship* also)
{
    OrderSelectedShips(*this, GetShownBattle(), SIM_BattleOrder::Kind::CANCEL_FIRE, also);
}

void GUI_BattleGUI::EnterStatisticsMode()
{
    StopAllBanks();
    GetSoundManager().PlayMusic("setting_up_ships.ogg", false);
    // From this point Render takes the statistics path, and Deactivate does not leave the battle,
    // whose ships and events are still needed.
    GetShownBattle().state = SIM_BattleState::STATISTICS;
    interfaceShown = true;
    GUI_BattleHud::CloseBattleWindows();
}

void GUI_BattleGUI::ShowStatistics()
{
    // The state changes and the battle windows close before the statistics open, so the new
    // windows are not closed along with the old ones.
    EnterStatisticsMode();
    BattleScreenHooks()->OpenStatistics();
    GetTutorial().LaunchTutorial("STATISTICS");
}

void GUI_BattleGUI::ExitToMenu()
{
    GUI_BattleHud::CloseAll();
    GetTransition().Begin();
    // Read before the mode changes, because leaving this screen can also leave the battle.
    const SIM_Scenario* scenario = GetShownBattle().GetScenario();
    const bool challenge = scenario != nullptr && !scenario->GetChallengeId().empty();
    // A scenario with a challenge id returns to the list of challenges, any other to the main
    // menu.
    Navigation().SetMode(challenge ? MODE_CHALLENGELIST : MODE_MAINMENU);
}

void GUI_BattleGUI::LeaveEndedBattle()
{
    SIM_Battle& battle = GetShownBattle();
    if (!battle.campaign)
    {
        ExitToMenu();
        return;
    }
    // The campaign books the result and shows itself, as from the statistics' map button.
    GetTransition().Begin();
    // The battle must be in its statistics state before the campaign takes over, as it would be
    // had the player looked at the statistics first.
    EnterStatisticsMode();
    CampaignBattleHooks()->LeaveStatistics(battle);
}

void GUI_BattleGUI::OnQuitConfirmed()
{
    if (paused)
    {
        // The pause is lifted first, so sounds and frame steps are not left stopped on the screens
        // that follow.
        TogglePause();
    }
    // The battle ends where it stands, its result as it was, and its statistics follow; a
    // campaign battle's go on to the campaign, which books it.
    ShowStatistics();
}

void GUI_BattleGUI::OnBattleEnded()
{
    // A battle won or lost ends on its tune; a retreat ends without one.
    switch (GetShownBattle().result)
    {
    case SIM_BattleResult::VICTORY:
        GetSoundManager().PlayTune(kVictoryTune);
        break;
    case SIM_BattleResult::DEFEAT:
        GetSoundManager().PlayTune(kDefeatTune);
        break;
    case SIM_BattleResult::RETREAT:
        break;
    }
    interfaceShown = true;
    // A battle ended at high or low speed returns to normal, and ApplyBattleSpeed passes this on
    // to the sounds and the speed display.
    battleSpeed = 1.0f;
    ApplyBattleSpeed();
    GUI_BattleHud::OpenPostMortem(GetShownBattle());
}

void GUI_BattleGUI::WheelUp()
{
    // In the statistics the wheel belongs to the windows and the map behind them does not zoom.
    if (GetShownBattle().state == SIM_BattleState::STATISTICS)
    {
        GetWindowManager().OnWheelUp();
        return;
    }
    // The wheel turned forward pulls the camera back, unless the player inverted it.
    if (GetOptions().GetVariable("INVERTZOOM") != 0.0f)
    {
        GetBattleMap().ZoomIn();
    }
    else
    {
        GetBattleMap().ZoomOut();
    }
}

void GUI_BattleGUI::WheelDown()
{
    if (GetShownBattle().state == SIM_BattleState::STATISTICS)
    {
        GetWindowManager().OnWheelDown();
        return;
    }
    // The mirror image of WheelUp: without the option this direction zooms in. A change to one of
    // the two has to be made in both.
    if (GetOptions().GetVariable("INVERTZOOM") != 0.0f)
    {
        GetBattleMap().ZoomOut();
    }
    else
    {
        GetBattleMap().ZoomIn();
    }
}

void GUI_BattleGUI::LeftClick()
{
    // A click goes to the first taker: the battle display, then the windows, then the map and
    // ships. Hidden windows are skipped, so they cannot swallow clicks.
    if (GUI_BattleHud::OnLeftClick(GetInput().MouseX(), GetInput().MouseY()))
    {
        return;
    }
    if (interfaceShown && GetWindowManager().OnLeftClick())
    {
        return;
    }
    if (GetShownBattle().state != SIM_BattleState::FIGHTING)
    {
        return;
    }
    // Dragging the map works with the interface hidden too; selecting ships does not.
    GetBattleMap().BeginDrag();
    if (interfaceShown)
    {
        const CInput& input = GetInput();
        if (GetShownBattle().directControl &&
            (input.IsKeyDown(keycode::LeftShift) || input.IsKeyDown(keycode::RightShift)))
        {
            GetDragSelect().Begin();
        }
        // Also runs when a drag selection has just begun, so a shift-click on empty space first
        // clears the earlier selection.
        SelectAtMouse();
    }
}

void GUI_BattleGUI::SelectAtMouse()
{
    SIM_Battle& battle = GetShownBattle();
    const CInput& input = GetInput();
    const float mx = input.MouseX();
    const float my = input.MouseY();
    GUI_Ship* chosen = nullptr;
    float best = 9999.0f;
    for (GUI_Ship* drawn : GUI_Ship::AllShips())
    {
        const SIM_Ship& ship = drawn->GetShip();
        // The list of drawn ships is not limited to one battle, so ships of another battle are
        // sorted out here.
        if (ship.outOfPlay || &ship.GetBattle() != &battle || !drawn->IsUnderMouse(mx, my))
        {
            continue;
        }
        const float d = std::sqrt((drawn->ScreenX() - mx) * (drawn->ScreenX() - mx) +
                                  (drawn->ScreenY() - my) * (drawn->ScreenY() - my));
        // The ship must be the nearest so far and the mouse within its pick radius. Where hulls
        // overlap, the one whose centre is closest wins.
        if (d < best && drawn->GetPickRadius() > d)
        {
            best = d;
            chosen = drawn;
        }
    }
    // Closed before the click is handled, so an inspector that the click opens stays open.
    GUI_ShipInspector::CloseLive();
    SIM_Fleet* playerFleet = battle.GetPlayerFleet();
    if (chosen == nullptr)
    {
        // A click on empty space ends following a ship as well as clearing the selection.
        cameraMode = 0;
        followedShip = {};
        if (playerFleet != nullptr)
        {
            playerFleet->DeselectAll();
        }
        return;
    }
    // Near the middle of the hull the ship takes the click; nearer its edge only a weapon
    // under the mouse does.
    if (best < chosen->GetShip().width / 2.0f * GetBattleMap().zoom)
    {
        // The limit is half the ship's width turned into screen pixels: a hull 100 wide at zoom
        // 0.5 takes the click within 25 pixels.
        chosen->HandleClick();
    }
    else if (playerFleet != nullptr)
    {
        playerFleet->DeselectAll();
    }
    // Runs after either branch, so a weapon can be picked in the middle of the hull as well as
    // near its edge.
    chosen->SelectModuleAtMouse();
}

void GUI_BattleGUI::RightClick()
{
    if (GUI_BattleHud::OnRightClick())
    {
        return;
    }
    SIM_Battle& battle = GetShownBattle();
    // Right clicks give orders only under direct control and only while the battle is being
    // fought.
    if (!battle.directControl || battle.state != SIM_BattleState::FIGHTING)
    {
        return;
    }
    const CInput& input = GetInput();
    const float mx = input.MouseX();
    const float my = input.MouseY();
    GUI_Ship* chosen = nullptr;
    float best = 9999.0f;
    // Only enemy ships are looked at, so a right click on one's own ship becomes a move to that
    // place.
    if (SIM_Fleet* enemy = battle.GetEnemyFleet())
    {
        for (SIM_Ship* ship : enemy->ships)
        {
            auto* drawn = dynamic_cast<GUI_Ship*>(&ship->GetDrawnShip());
            if (drawn == nullptr || !drawn->IsUnderMouse(mx, my))
            {
                continue;
            }
            const float d = std::hypot(drawn->ScreenX() - mx, drawn->ScreenY() - my);
            if (d < best && drawn->GetPickRadius() > d)
            {
                best = d;
                chosen = drawn;
            }
        }
    }
    // Near the hull's centre the click attacks the ship; farther out it is a move there.
    if (chosen != nullptr && best < chosen->GetScreenRadius() / 2.0f)
    {
        // The coordinates are zero because an attack is carried by its target.
        IssueOrder(&chosen->GetShip(), 0.0f, 0.0f);
        return;
    }
    const GUI_Map& map = GetBattleMap();
    // Mouse pixels are turned into world coordinates here, since a move order must not depend on
    // the camera.
    IssueOrder(nullptr, map.ToWorldX(mx), map.ToWorldY(my));
}

void GUI_BattleGUI::IssueOrder(SIM_Ship* target, float x, float y)
{
    SIM_Fleet* fleet = GetShownBattle().GetPlayerFleet();
    VLT_ASSERT(fleet != nullptr);
    if (fleet == nullptr)
    {
        return;
    }
    // Orders carry handles, not pointers, because they are queued and used later. Without a target
    // the handle is a default one.
    const SIM_Ship::Handle targetHandle =
        target != nullptr ? target->GetHandle() : SIM_Ship::Handle{};
    for (SIM_Ship* ship : fleet->ships)
    {
        // A selected ship attacks with every weapon that takes manual targets, or moves.
        if (ship->selected)
        {
            SIM_BattleOrder order;
            order.kind =
                target != nullptr ? SIM_BattleOrder::Kind::FIRE : SIM_BattleOrder::Kind::MOVE;
            order.ship = ship->GetHandle();
            order.target = targetHandle;
            order.x = x;
            order.y = y;
            GiveOrder(std::move(order));
        }
        // The weapons picked on any ship take the target, or their own choice again.
        std::vector<std::int32_t> weapons = ship->SelectedWeapons();
        if (!weapons.empty())
        {
            // Separate from the order above: a selected ship that also has weapons picked gets
            // both, the ship's order first.
            SIM_BattleOrder order;
            order.kind = SIM_BattleOrder::Kind::FIRE_WEAPONS;
            order.ship = ship->GetHandle();
            order.target = targetHandle;
            order.weapons = std::move(weapons);
            GiveOrder(std::move(order));
        }
    }
    // One sound for the whole click, however many ships it ordered.
    GetSoundManager().PlayGuiSound(kGuiSoundButton);
}

GUI_SoundHooks::View GUI_BattleGUI::BattleView()
{
    const GUI_Map& map = GetBattleMap();
    // Gives the sound code the camera's centre, its zoom and the screen width, read afresh on each
    // call.
    return View{map.centreX, map.centreY, map.zoom, ScreenSize().width};
}

bool GUI_BattleGUI::IsOffScreen(float x, float y, float margin)
{
    return GetBattleMap().IsOffScreen(x, y, margin);
}

std::optional<float> GUI_BattleGUI::BattleFrameTime()
{
    // No value means that no battle screen is active, which differs from the 0 returned during a
    // pause.
    if (!active_)
    {
        return std::nullopt;
    }
    return scaledFrameTime;
}
