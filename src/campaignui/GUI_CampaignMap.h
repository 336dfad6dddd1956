#pragma once
#include <memory>
#include <string>
#include <vector>

#include "campaignui/CampaignMapView.h"
#include "engine/CTexturedSprite.h"
#include "engine/GRect.h"
#include "engine/GTimer.h"
#include "gui/GUI_OneOpen.h"
#include "gui/GUI_TimedNotice.h"
#include "gui/GUI_WindowBase.h"

class SIM_Campaign;
class SIM_CampaignEncounter;
class SIM_CampaignState;
class GUI_Encounter;
class GUI_CampaignWormhole;
class GUI_CampaignMapOverlay;
class GUI_CampaignMapStars;
class GUI_CampaignControlPanelBttm;
class GUI_CampaignControlPanelTop;
class GUI_MapZoomer;
class GUI_PlayerFleetIcon;

// The campaign's star map: one full-screen window over the worlds of a campaign's map, with the
// camera (zoom in screen pixels per map unit, focus at the view's centre), the world and
// wormhole windows, the zoomer and both control panels.
//
// How the campaign mode uses it:
//   GUI_CampaignMap::Open(campaign)   builds it for the campaign it is handed (the window
//                                     manager owns it and draws it with
//                                     the other floating windows; its clicks, updates and
//                                     wheel turns arrive through the window manager);
//   GUI_CampaignMap::Close()          deletes it with the world details and the minimap;
//   GUI_CampaignMap::Live()           the live map or null;
//   CaptureView() / RestoreView(v)    the camera and zoomer for the UI memory;
//   Zoomer()                          Escape: ZoomOut while the zoomer holds a world.
class GUI_CampaignMap : public GUI_WindowBase, public GUI_OneOpen<GUI_CampaignMap>
{
public:
    static constexpr float kMaxZoom = 4.0f;
    static constexpr float kScrollPixels = 3.5f;
    static constexpr float kEdgeBand = 16.0f;
    // The notice band's width under the top panel.
    static constexpr int kNoticeWidth = 640;
    static constexpr double kNoticeMillisecondsPerLetter = 60.0;
    static constexpr double kNoticeLongestMilliseconds = 10000.0;

    explicit GUI_CampaignMap(SIM_CampaignState& campaign);
    ~GUI_CampaignMap() override;

    static GUI_CampaignMap* Open(SIM_CampaignState& campaign);
    static void Close();
    // The live map's zoom, 1 without a map.
    static float LiveZoom() { return Live() != nullptr ? Live()->zoom : 1.0f; }

    bool OnClick(float x, float y) override;
    void Draw() override;
    void OnWheelUp() override;
    void OnWheelDown() override;

    void ZoomIn(float step);
    void ZoomOut(float step);
    void Scroll(float dx, float dy);
    void ClampFocus();
    void UpdateViewOrigin();
    static void SetViewRect(float left, float top, float right, float bottom);
    static float MapToScreenX(float mapX);
    static float MapToScreenY(float mapY);
    // A world's place on the map in map units.
    static float WorldMapX(const SIM_CampaignEncounter& world);
    static float WorldMapY(const SIM_CampaignEncounter& world);
    // The visible map rectangle (the zoomer's "current view").
    CampaignMapRect CurrentView() const;

    void UpdateKeyboard();
    void UpdateEdgeScroll();
    void UpdatePan();

    void BuildMapWindows();
    void DeleteEncounterWindows();
    GUI_Encounter* FindEncounterUnderMouse();
    bool DropFleetIcon(GUI_PlayerFleetIcon* icon);
    // Lights the worlds and links the dragged fleet can reach (none dragged: all lit).
    void RefreshReachability(GUI_PlayerFleetIcon* dragged);

    CampaignMapView CaptureView() const;
    // Takes effect at the next frame, as the zoomer and the clamp run in Draw.
    void RestoreView(const CampaignMapView& view);

    // Says on the live map, under the top panel, why an order was refused or what it did.
    static void ShowNotice(const std::string& text);
    // The world whose planet is under the mouse, lit or not; null when none.
    GUI_Encounter* WorldUnderMouse();

    GUI_MapZoomer& Zoomer() { return *zoomer; }
    // The campaign shown; its panels and windows are handed it.
    SIM_CampaignState& Campaign() const { return state_; }
    float FrameMilliseconds() const { return frameTimer.elapsed; }

    SIM_Campaign* campaign = nullptr;
    std::vector<GUI_Encounter*> encounterWindows;
    std::vector<GUI_CampaignWormhole*> wormholeWindows;
    CTexturedSprite background;
    GUIRect viewRect;
    std::unique_ptr<GUI_CampaignMapOverlay> overlay;
    std::unique_ptr<GUI_CampaignMapStars> stars;
    GUI_CampaignControlPanelBttm* bottomPanel = nullptr;
    GUI_CampaignControlPanelTop* topPanel = nullptr;
    std::unique_ptr<GUI_MapZoomer> zoomer;
    float minZoom = 1.0f;
    float maxZoom = kMaxZoom;
    float zoom = 1.0f;
    float originX = 0.0f;
    float originY = 0.0f;
    float focusX = 0.0f;
    float focusY = 0.0f;
    bool keyboardScrolled = false;
    float panStartMouseX = 0.0f;
    float panStartMouseY = 0.0f;
    float panStartFocusX = 0.0f;
    float panStartFocusY = 0.0f;
    bool panning = false;
    GTimer frameTimer;
    // A fleet icon is being dragged: the stars dim meanwhile.
    bool fleetDragged = false;
    // Layers: 0 fleets, 1 facilities, 2 names, 3 territory.
    bool layers[4] = {true, true, true, true};
    GTimer keyboardZoomTimer;
    GUI_TimedNotice notice;

private:
    SIM_CampaignState& state_;

    void DrawNotice();
    // Where the notice band stands: its left, top and right (the height follows its text).
    GRect NoticeSpan() const;
    float ViewWidth() const { return static_cast<float>(viewRect.right - viewRect.left); }
    float ViewHeight() const { return static_cast<float>(viewRect.bottom - viewRect.top); }
};
