#include "campaignui/GUI_Campaign.h"

#include "app/SIM_Options.h"
#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFacility.h"
#include "campaign/SIM_CampaignFacilityType.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignState.h"
#include "campaign/SIM_CampaignTurnDriver.h"
#include "campaignui/GUI_AIMovesManager.h"
#include "campaignui/GUI_CampaignAttackArrow.h"
#include "campaignui/GUI_CampaignBattleHandover.h"
#include "campaignui/GUI_CampaignCaptureManager.h"
#include "campaignui/GUI_CampaignDefeat.h"
#include "campaignui/GUI_CampaignDeployment.h"
#include "campaignui/GUI_CampaignFleetDetails.h"
#include "campaignui/GUI_CampaignFleetManager.h"
#include "campaignui/GUI_CampaignMap.h"
#include "campaignui/GUI_CampaignRepairs.h"
#include "campaignui/GUI_CampaignScreensHook.h"
#include "campaignui/GUI_CampaignShipDetails.h"
#include "campaignui/GUI_CampaignVictory.h"
#include "campaignui/GUI_CampaignWormhole.h"
#include "campaignui/GUI_ConquestDetails.h"
#include "campaignui/GUI_Encounter.h"
#include "campaignui/GUI_EndTurn.h"
#include "campaignui/GUI_EndTurnLog.h"
#include "campaignui/GUI_IncomeManager.h"
#include "campaignui/GUI_MapBattle.h"
#include "campaignui/GUI_MapZoomer.h"
#include "campaignui/GUI_PlayerFleetIcon.h"
#include "campaignui/GUI_RecruitmentManager.h"
#include "campaignui/GUI_ShipsLog.h"
#include "campaignui/GUI_ShipyardManager.h"
#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/FileFunctions.h"
#include "engine/GDebugLog.h"
#include "engine/ScreenSize.h"
#include "fleet/GUI_DeploymentIcon.h"
#include "gui/GUI_ConfirmDialog.h"
#include "gui/GUI_CursorSet.h"
#include "gui/GUI_PleaseWait.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GUI_TextEditWindow.h"
#include "gui/GUI_Transition.h"
#include "gui/GUI_WindowManager.h"
#include "gui/GameModeId.h"
#include "gui/GameNavigation.h"
#include "platform/KeyCodes.h"
#include "tutorial/GUI_Tutorial.h"
#include "tutorial/GUI_TutorialStep.h"
#include "tutorial/GUI_TutorialWindow.h"
#include "tutorial/SimScript.h"

#include <array>
#include <cstddef>

namespace
{
constexpr const char* kCampaignSource = "..\\src\\GUI_Campaign";
// The map's own tips, each leading to the next by its OK.
constexpr std::array<const char*, 3> kMapTips = {"CAMPAIGN_WELCOME1", "CAMPAIGN_HOMEWORLD",
                                                 "CAMPAIGN_WORMHOLES"};

void ScriptZoomToHomeworld(int)
{
    SIM_Campaign* map = GetCampaignScreen().StarMap();
    ReportAssertFailure(map != nullptr, kCampaignSource, 60);
    if (!map)
        return;
    ReportAssertFailure(map->homeWorld != nullptr, kCampaignSource, 61);
    GUI_CampaignMap* window = GUI_CampaignMap::Live();
    GUI_Encounter* home = GUI_Encounter::WindowOf(map->homeWorld);
    if (window && home)
        window->Zoomer().ZoomToEncounter(home);
}

void ScriptZoomOut(int)
{
    if (GUI_CampaignMap* window = GUI_CampaignMap::Live())
        window->Zoomer().ZoomOut();
}

void ScriptHighlightWormholes(int)
{
    GUI_CampaignWormhole::SetHighlight(true);
}

void ScriptUnhighlightWormholes(int)
{
    GUI_CampaignWormhole::SetHighlight(false);
}

void OnQuitConfirmed(intptr_t)
{
    GetCampaignScreen().Quit();
}
} // namespace

GUI_Campaign::GUI_Campaign() = default;

GUI_Campaign::~GUI_Campaign()
{
    JoinUploadWorker();
}

SIM_CampaignState& GUI_Campaign::State() const
{
    return GetCampaignState();
}

void GUI_Campaign::ReleaseCampaign()
{
    ReleaseCampaignState();
}

bool GUI_Campaign::LoadIntoPlay(const std::string& name)
{
    ReleaseCampaign();
    return SIM_CampaignTurnDriver(State()).LoadCampaign(name);
}

SIM_Campaign* GUI_Campaign::StarMap() const
{
    return State().Map();
}

float GUI_Campaign::GetTotalIncome() const
{
    return State().progress.GetPlayerCashPerTurn();
}

int GUI_Campaign::GetTotalRecruitment() const
{
    return State().progress.GetPlayerCrewPerTurn();
}

int GUI_Campaign::GetTotalRookies() const
{
    return State().progress.GetPlayerPilotsPerTurn();
}

void GUI_Campaign::LoadEffects()
{
    // A failure is logged there; foreign worlds then draw with their plain picture.
    GUI_Encounter::LoadPlanetEffect(unknownPlanet_);
    GUI_Encounter::UsePlanetEffect(&unknownPlanet_);
    GShaderEffect::Load(kBlueprintEffect, blueprint_);
}

void GUI_Campaign::ReloadShaders()
{
    for (GShaderEffect* effect : {&unknownPlanet_, &blueprint_})
    {
        if (GetD3DEngine().ShaderSupport() && !effect->fileName.empty())
            GShaderEffect::Load(effect->fileName, *effect);
    }
    // The worlds on the map pick up the rebuilt effect.
    GUI_Encounter::UsePlanetEffect(&unknownPlanet_);
}

void GUI_Campaign::RefreshShipDesigns()
{
    for (auto& fleet : State().progress.fleets)
        fleet->RefreshDesigns();
}

void GUI_Campaign::ShowQuitConfirm()
{
    ShowConfirmDialog("CAMPAIGN_QUIT_TITLE", "CAMPAIGN_QUIT_MESSAGE", OnQuitConfirmed, false);
}

void GUI_Campaign::Quit()
{
    GetCampaignUIMemory().Save(State());
    // The campaign's race was the campaign's: the player's own comes back.
    GetOptions().RestorePreCampaignRace();
    GetTransition().Begin();
    Navigation().SetMode(MODE_MAINMENU);
    // Nothing of this campaign stays: the next one begins as a fresh run would.
    JoinUploadWorker();
    GetAttackArrows().Clear();
    GetAIMovesManager().Reset();
    // The end of turn's windows hold the campaign: they go before it does (a turn's AI moves
    // may have opened them on the way out).
    GUI_EndTurn::CloseLive();
    GUI_EndTurnLog::CloseLive();
    ReleaseCampaign();
    GUI_CampaignScreensHook::Uninstall();
    GUI_CampaignBattleHandover::Uninstall();
}

void GUI_Campaign::LetGoOfShownCampaign()
{
    if (IsStarMapOpen())
        GetCampaignUIMemory().Save(State());
    Deactivate();
    JoinUploadWorker();
    GetAttackArrows().Clear();
    GetAIMovesManager().Reset();
}

void GUI_Campaign::ShowLoadedCampaign()
{
    Activate();
}

void GUI_Campaign::Activate()
{
    const ScreenSizeInfo screen = ScreenSize();
    SetRect(0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height));
    ReportAssertFailure(StarMap() != nullptr, kCampaignSource, 185);
    GUI_CampaignScreensHook::Install();
    GUI_CampaignBattleHandover::Install();
    // The turn's sequence and the battles it hands over play the campaign shown.
    GetAIMovesManager().Follow(State());
    OpenStarMap();
    RegisterScriptFunctions();
    // The welcome leads on to the map's tips by its OK; once it has been seen, the next of them
    // comes instead, after the layout the loader restores.
    if (!GetTutorial().LaunchTutorial(kMapTips.front()))
        ShowNextMapTipWhenFree();
    // A missing music file would end the game; the campaign plays on in silence.
    if (FileExists(kMusic))
        GetSoundManager().PlayMusic(kMusic, true);
    else
        GetDebugLog().WriteLine(std::string("Campaign music missing: ") + kMusic);
}

void GUI_Campaign::Deactivate()
{
    // A fleet upload still running reads the deployment's fleet and placement, which close
    // below; the battle its end would start has no deployment left to start from.
    if (uploadThread_.joinable())
    {
        JoinUploadWorker();
        HidePleaseWait();
    }
    // The campaign windows all belong to the star-map window and go with it; the star map
    // itself and the campaign state stay for the return from a battle or the designer.
    GUI_MapBattle::CloseLive();
    GUI_CampaignDeployment::CloseLive();
    CloseStarMap();
    CloseTurnDialogs();
    GUI_CampaignFleetDetails::CloseAll();
    CloseShipAndManagerWindows();
    State().debugLog.Close();
    mapTipDue_ = false;
}

void GUI_Campaign::CloseShipAndManagerWindows()
{
    // They are the star map's too: none stands over the designer, a battle or the menus.
    GUI_CampaignRepairs::CloseLive();
    GUI_ShipsLog::CloseLive();
    GUI_CampaignShipDetails::ForgetAndCloseLive();
    GUI_IncomeManager::CloseLive();
    GUI_ShipyardManager::CloseLive();
    GUI_RecruitmentManager::CloseLive();
    GUI_CampaignFleetManager::CloseLive();
}

void GUI_Campaign::RegisterScriptFunctions()
{
    SimScript& script = GetSimScript();
    script.RegisterFunction("ZoomToHomeworld", ScriptZoomToHomeworld);
    script.RegisterFunction("ZoomOut", ScriptZoomOut);
    script.RegisterFunction("HighlightWormholes", ScriptHighlightWormholes);
    script.RegisterFunction("UnhighlightWormholes", ScriptUnhighlightWormholes);
}

void GUI_Campaign::Render()
{
    GUIButtonList::Update();
    GUI_WindowManager& windows = GetWindowManager();
    windows.UpdateWindows();
    DrawWindowsAndTransition();
    GetCursors();
    // A fleet merge asked for by this frame's drop, now that nothing is drawing the fleets.
    GUI_PlayerFleetIcon::ExecuteQueuedMerge();
}

void GUI_Campaign::Update()
{
    if (uploadThread_.joinable() && uploadDone_.load(std::memory_order_acquire))
    {
        uploadThread_.join();
        uploadDone_.store(false, std::memory_order_relaxed);
        std::function<void()> action = std::move(uploadDoneAction_);
        uploadDoneAction_ = nullptr;
        if (action)
            action();
    }
    ShowDueMapTip();
}

void GUI_Campaign::ShowDueMapTip()
{
    if (!mapTipDue_ || !IsStarMapOpen() || GetAIMovesManager().running ||
        !GetWindowManager().ModalWindows().empty() || !GUI_TutorialWindow::OpenWindows().empty())
        return;
    // The camera comes to rest first: a tip may move it.
    const GUI_MapZoomer::State camera = ZoomerState();
    if (camera == GUI_MapZoomer::State::ZoomingIn || camera == GUI_MapZoomer::State::ZoomingOut)
        return;
    mapTipDue_ = false;
    // The first tip seen whose next one is not: it goes on as its OK would have, camera and
    // all, which opens that next tip and no other.
    GUI_Tutorial& tutorial = GetTutorial();
    for (std::size_t next = 1; next < kMapTips.size(); ++next)
    {
        const GUI_TutorialStep* read = tutorial.FindSeenStep(kMapTips[next - 1]);
        if (read != nullptr && !tutorial.WasSeen(kMapTips[next]))
        {
            GetSimScript().Run(read->scriptOnOk);
            return;
        }
    }
}

void GUI_Campaign::StartUploadWorker(std::function<void()> work, std::function<void()> whenDone)
{
    JoinUploadWorker();
    uploadDone_.store(false, std::memory_order_relaxed);
    uploadDoneAction_ = std::move(whenDone);
    uploadThread_ = std::thread(
        [this, work = std::move(work)]()
        {
            if (work)
                work();
            uploadDone_.store(true, std::memory_order_release);
        });
}

void GUI_Campaign::JoinUploadWorker()
{
    if (uploadThread_.joinable())
        uploadThread_.join();
    uploadDone_.store(false, std::memory_order_relaxed);
    uploadDoneAction_ = nullptr;
}

void GUI_Campaign::OnKey(int keyCode)
{
    if (keyboardFocus)
        keyboardFocus->OnKey(keyCode);
    if (GUI_CampaignDeployment* deployment = GUI_CampaignDeployment::Live())
        deployment->OnKey(keyCode);
    if (keyCode == keycode::Escape)
    {
        if (GetWindowManager().CloseTopDialog())
            return;
        // The battle's announcement and its deployment are no dialogs Escape closes: it asks
        // whether to leave the campaign instead, as over the free map.
        if (GUI_MapBattle::Live() || GUI_CampaignDeployment::Live())
        {
            ShowQuitConfirm();
            return;
        }
        switch (ZoomerState())
        {
        case GUI_MapZoomer::State::Free:
            ShowQuitConfirm();
            break;
        case GUI_MapZoomer::State::Holding:
            ZoomOutStarMap();
            break;
        default:
            // Still moving: the key waits for the zoom to end.
            break;
        }
    }
    else if (keyCode == keycode::Delete)
    {
        // The selected ships of an open campaign deployment leave it.
        GUI_DeploymentIcon::DeleteSelected();
    }
}

void GUI_Campaign::LeftClick()
{
    GetWindowManager().OnLeftClick();
}

void GUI_Campaign::RightClick()
{
    GetWindowManager().OnRightClick();
}

void GUI_Campaign::WheelUp()
{
    ForwardWheelUpToWindows();
}

void GUI_Campaign::WheelDown()
{
    ForwardWheelDownToWindows();
}

bool GUI_Campaign::IsStarMapOpen() const
{
    return GUI_CampaignMap::Live() != nullptr;
}

GUI_CampaignUIMemory::View GUI_Campaign::StarMapView() const
{
    const GUI_CampaignMap* map = GUI_CampaignMap::Live();
    return map ? map->CaptureView() : GUI_CampaignUIMemory::View{};
}

void GUI_Campaign::RestoreStarMapView(const GUI_CampaignUIMemory::View& view)
{
    if (GUI_CampaignMap* map = GUI_CampaignMap::Live())
        map->RestoreView(view);
}

void GUI_Campaign::RestoreZoomRects(const GUI_CampaignUIMemory::View& view)
{
    GUI_CampaignMap* map = GUI_CampaignMap::Live();
    ReportAssertFailure(map != nullptr, kCampaignSource, 130);
    if (!map)
        return;
    GUI_MapZoomer& zoomer = map->Zoomer();
    zoomer.home = view.home;
    zoomer.target = view.target;
    zoomer.last = view.last;
}

GUI_MapZoomer::State GUI_Campaign::ZoomerState() const
{
    GUI_CampaignMap* map = GUI_CampaignMap::Live();
    return map ? map->Zoomer().state : GUI_MapZoomer::State::Free;
}

// ---- the star-map window's seam ----
// The star-map window (camera, zoomer, minimap, worlds, wormholes) is its own set of classes;
// the window manager draws it, updates it and gives it clicks and wheel turns.

void GUI_Campaign::OpenStarMap()
{
    if (StarMap() != nullptr)
        GUI_CampaignMap::Open(State());
}

void GUI_Campaign::CloseStarMap()
{
    GUI_CampaignMap::Close();
}

void GUI_Campaign::ZoomOutStarMap()
{
    if (GUI_CampaignMap* map = GUI_CampaignMap::Live())
        map->Zoomer().ZoomOut();
}

GUI_Campaign& GetCampaignScreen()
{
    static GUI_Campaign mode;
    return mode;
}

void GUI_Campaign::ShowEnding(const SIM_CampaignState& campaign)
{
    // Reported to the server when the campaign ended; shown again as it was, nothing more.
    if (campaign.progress.outcome == "victory")
        GUI_CampaignVictory::Open(campaign);
    else if (campaign.progress.IsOver())
        GUI_CampaignDefeat::Open(campaign);
}

void GUI_Campaign::CloseTurnDialogs()
{
    // The turn's dialogs the window manager holds do not outlive the mode.
    GUI_CampaignVictory::CloseLive();
    GUI_CampaignDefeat::CloseLive();
    GUI_ConquestDetails::CloseLive();
    GUI_CampaignCaptureManager::CloseLive();
}
