#include "campaignui/GUI_Campaign.h"

#include "app/GUI_Tutorial.h"
#include "app/GameModeId.h"
#include "app/GameNavigation.h"
#include "app/SimScript.h"
#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignDebugLog.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFacility.h"
#include "campaign/SIM_CampaignFacilityType.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignState.h"
#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/FileFunctions.h"
#include "engine/GDebugLog.h"
#include "engine/ScreenSize.h"
#include "fleet/GUI_DeploymentIcon.h"
#include "gui/GUI_ConfirmDialog.h"
#include "gui/GUI_CursorSet.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GUI_TextEditWindow.h"
#include "gui/GUI_Transition.h"
#include "gui/GUI_WindowManager.h"
#include "platform/KeyCodes.h"

namespace
{
constexpr const char* kSourceName = "..\\src\\GUI_Campaign";

void ScriptZoomToHomeworld(int)
{
    GUI_Campaign& screen = GetCampaignScreen();
    SIM_Campaign* map = screen.StarMap();
    ReportAssertFailure(map != nullptr, kSourceName, 60);
    // The star-map window zooms onto the homeworld once it is wired in.
}

void ScriptZoomOut(int) {}

void ScriptHighlightWormholes(int) {}

void ScriptUnhighlightWormholes(int) {}

// The output of every facility of the class on the player's worlds, each value through the
// given rounding before it is added.
template <class Value>
Value SumPlayerOutput(SIM_CampaignFacilityClass facilityClass, const char* attribute)
{
    Value total = 0;
    SIM_Campaign* map = GetCampaignState().Map();
    if (!map)
        return total;
    for (SIM_CampaignEncounter* world : map->Worlds())
    {
        if (world->territory != TERRITORY_PLAYER)
            continue;
        for (const auto& facility : world->facilities)
        {
            if (facility->type && facility->type->facilityClass == facilityClass)
                total += static_cast<Value>(facility->attributes.Get(attribute));
        }
    }
    return total;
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

SIM_Campaign* GUI_Campaign::StarMap() const
{
    return GetCampaignState().Map();
}

void GUI_Campaign::StartCampaign(const std::string& mapPath)
{
    GetCampaignState().StartCampaign(mapPath);
    LoadEffects();
}

void GUI_Campaign::LoadEffects()
{
    GShaderEffect::Load(kUnknownPlanetEffect, unknownPlanet_);
    if (!unknownPlanet_.effect)
    {
        // The worlds then draw unknown planets with their plain picture, as with SHADERS off.
        GetDebugLog().WriteLine(std::string("Campaign effect not loaded: ") + kUnknownPlanetEffect);
    }
    GShaderEffect::Load(kBlueprintEffect, blueprint_);
}

void GUI_Campaign::ReloadShaders()
{
    for (GShaderEffect* effect : {&unknownPlanet_, &blueprint_})
    {
        if (GetD3DEngine().ShaderSupport() && !effect->fileName.empty())
            GShaderEffect::Load(effect->fileName, *effect);
    }
}

void GUI_Campaign::RefreshShipDesigns()
{
    for (auto& fleet : GetCampaignProgress().fleets)
        fleet->RefreshDesigns();
}

void GUI_Campaign::ShowQuitConfirm()
{
    ShowConfirmDialog("CAMPAIGN_QUIT_TITLE", "CAMPAIGN_QUIT_MESSAGE", OnQuitConfirmed, false);
}

void GUI_Campaign::Quit()
{
    GetCampaignUIMemory().Save();
    GetTransition().Begin();
    Navigation().SetMode(MODE_MAINMENU);
    // Nothing of this campaign stays: the next one begins as a fresh run would.
    JoinUploadWorker();
    ReleaseCampaignState();
    view_ = {};
    zoomerState_ = 0;
}

void GUI_Campaign::Activate()
{
    const ScreenSizeInfo screen = ScreenSize();
    SetRect(0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height));
    ReportAssertFailure(StarMap() != nullptr, kSourceName, 185);
    OpenStarMap();
    RegisterScriptFunctions();
    GetTutorial().LaunchTutorial("CAMPAIGN_WELCOME1");
    // A missing music file would end the game; the campaign plays on in silence.
    if (FileExists(kMusic))
        GetSoundManager().PlayMusic(kMusic, true);
    else
        GetDebugLog().WriteLine(std::string("Campaign music missing: ") + kMusic);
}

void GUI_Campaign::Deactivate()
{
    // The campaign windows all belong to the star-map window and go with it; the star map
    // itself and the campaign state stay for the return from a battle or the designer.
    CloseStarMap();
    GetCampaignDebugLog().Close();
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
    DrawStarMap();
    GUIButtonList::Update();
    GUI_WindowManager& windows = GetWindowManager();
    windows.UpdateWindows();
    DrawWindowsAndTransition();
    GetCursors();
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
    if (keyCode == keycode::Escape)
    {
        GUI_WindowManager& windows = GetWindowManager();
        if (windows.IsDialogOpen())
        {
            windows.CloseTopDialog();
            return;
        }
        switch (ZoomerState())
        {
        case 0:
            ShowQuitConfirm();
            break;
        case 2:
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

GUI_CampaignUIMemory::View GUI_Campaign::StarMapView() const
{
    return view_;
}

void GUI_Campaign::RestoreStarMapView(const GUI_CampaignUIMemory::View& view)
{
    view_.focusX = view.focusX;
    view_.focusY = view.focusY;
    if (!view.zoomedWorld.empty())
    {
        view_.zoomedWorld = view.zoomedWorld;
        zoomerState_ = 2;
    }
    else
    {
        view_.zoomedWorld.clear();
        view_.zoom = view.zoom;
        zoomerState_ = 0;
    }
    RestoreZoomRects(view);
}

void GUI_Campaign::RestoreZoomRects(const GUI_CampaignUIMemory::View& view)
{
    view_.origin = view.origin;
    view_.target = view.target;
    view_.last = view.last;
}

int GUI_Campaign::ZoomerState() const
{
    return zoomerState_;
}

// ---- the star-map window's seam ----
// The star-map window (camera, zoomer, minimap, worlds, wormholes) is its own set of classes;
// these functions are where the mode opens, draws and steers it.

void GUI_Campaign::OpenStarMap()
{
    starMapOpen_ = StarMap() != nullptr;
    const ScreenSizeInfo screen = ScreenSize();
    backdrop_.SetTexture(kBackdrop);
    backdrop_.width = static_cast<float>(screen.width);
    backdrop_.height = static_cast<float>(screen.height);
    backdrop_.SetPosition(static_cast<float>(screen.width / 2),
                          static_cast<float>(screen.height / 2));
}

void GUI_Campaign::CloseStarMap()
{
    starMapOpen_ = false;
}

void GUI_Campaign::DrawStarMap()
{
    if (starMapOpen_)
        backdrop_.Draw();
}

void GUI_Campaign::ZoomOutStarMap()
{
    view_.zoomedWorld.clear();
    zoomerState_ = 0;
}

GUI_Campaign& GetCampaignScreen()
{
    static GUI_Campaign mode;
    return mode;
}

float GetPlayerCashPerTurn()
{
    return SumPlayerOutput<float>(FACILITY_FACTORY, "current_cash");
}

int GetPlayerCrewPerTurn()
{
    return SumPlayerOutput<int>(FACILITY_ACADEMY, "current_crew");
}

int GetPlayerPilotsPerTurn()
{
    return SumPlayerOutput<int>(FACILITY_ACADEMY, "current_pilots");
}
