#pragma once
#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "campaignui/GUI_CampaignUIMemory.h"
#include "campaignui/GUI_MapZoomer.h"
#include "engine/GShaderEffect.h"
#include "gui/GUIButtonList.h"
#include "gui/GUI_GameModeBase.h"

class SIM_Campaign;
class SIM_CampaignState;

// The campaign, game mode 14: the star map and every campaign window above it. The campaign
// state (star map, progress, ships) lives in the campaign model; this mode is the one place
// that takes the campaign in play, shows it, hands it to every window it opens, and releases
// it on quitting.
class GUI_Campaign : public GUI_GameModeBase, public GUIButtonList
{
public:
    static constexpr const char* kBlueprintEffect = "data/shaders/blueprint.fx";
    static constexpr const char* kMusic = "campaign/data/sounds/campaign_music.ogg";

    GUI_Campaign();
    ~GUI_Campaign() override;

    void Render() override;
    void OnKey(int keyCode) override;
    void Update() override;
    void LeftClick() override;
    void RightClick() override;
    void Activate() override;
    void Deactivate() override;
    void WheelUp() override;
    void WheelDown() override;

    // The campaign in play, which the mode shows.
    SIM_CampaignState& State() const;
    // Releases the campaign in play; the next one starts empty (at the same difficulty level).
    void ReleaseCampaign();
    // Releases the campaign in play and reads the named save into the new one; false when it
    // could not be read (what was read of it stays until the next release).
    bool LoadIntoPlay(const std::string& name);

    // Loads the unknown-planet and blueprint effects (a failure is logged; unknown worlds then
    // draw with their plain picture).
    void LoadEffects();
    // Asks whether to leave the campaign; yes quits.
    void ShowQuitConfirm();
    // Saves the layout, returns to the main menu and releases the whole campaign state.
    void Quit();
    // Another campaign is about to be loaded over the one shown: its layout is saved, and the
    // star map, every window on it and everything else pointing at its worlds go now, before
    // the load frees those worlds. The mode stays; ShowLoadedCampaign brings the new map up.
    void LetGoOfShownCampaign();
    // After a load over a shown campaign: the star map for the new worlds (the campaign mode
    // already runs, so no switch would open it).
    void ShowLoadedCampaign();
    // Creates the campaign's effects again after a device reset.
    void ReloadShaders();
    // Campaign ships point at the designs the designer reloaded.
    void RefreshShipDesigns();
    SIM_Campaign* StarMap() const;

    // The fleet upload before a campaign battle runs on a worker; Update sees its done flag,
    // joins it and only then runs whenDone on the main thread.
    void StartUploadWorker(std::function<void()> work, std::function<void()> whenDone);
    bool IsUploadRunning() const { return uploadThread_.joinable(); }
    // Waits for a running upload to end and forgets what its end would have done.
    void JoinUploadWorker();

    // The star map's side of the layout memory; the star-map window owns the camera and the
    // zoomer (an empty view and state 0 while it is closed).
    GUI_CampaignUIMemory::View StarMapView() const;
    // Focus, then a zoom onto the named world or the stored zoom, then the zoomer's rectangles.
    void RestoreStarMapView(const GUI_CampaignUIMemory::View& view);
    void RestoreZoomRects(const GUI_CampaignUIMemory::View& view);
    // 0 free camera, 1 zooming in, 2 holding a world, 3 zooming out.
    GUI_MapZoomer::State ZoomerState() const;
    bool IsStarMapOpen() const;

    // The map's own tips (the welcome, the home world, the wormholes) lead from one to the next
    // by their OKs. A tip closed otherwise (Escape, NEXT TURN, leaving the campaign) goes on as
    // its OK would have once the map is the player's again: no turn running, no modal window,
    // no other tip open and the camera at rest. The screen asks for it as it opens, and so
    // does every turn.
    void ShowNextMapTipWhenFree() { mapTipDue_ = true; }

    // The player's facility output over the campaign shown, as it stands now (the progress's
    // GetPlayerCashPerTurn, GetPlayerCrewPerTurn and GetPlayerPilotsPerTurn). The top panel
    // shows what the next turn books instead, and the end-of-turn summary what the turn banked.
    float GetTotalIncome() const;
    int GetTotalRecruitment() const;
    int GetTotalRookies() const;

    // The ending and conquest dialogs close with the mode.
    static void CloseTurnDialogs();
    // An ended campaign shows its ending again (victory or defeat), not a turn to play.
    static void ShowEnding(const SIM_CampaignState& campaign);

private:
    // Every call into the star-map window goes through these few functions.
    void OpenStarMap();
    void CloseStarMap();
    static void CloseShipAndManagerWindows();
    void ZoomOutStarMap();
    void RegisterScriptFunctions();
    void ShowDueMapTip();

    GShaderEffect unknownPlanet_;
    GShaderEffect blueprint_;

    std::thread uploadThread_;
    std::atomic<bool> uploadDone_{false};
    std::function<void()> uploadDoneAction_;
    bool mapTipDue_ = false;
};

GUI_Campaign& GetCampaignScreen();
