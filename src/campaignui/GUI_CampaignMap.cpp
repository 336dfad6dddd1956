/*
 * Shows the star map and turns mouse and keyboard into camera moves. The camera is a focus point
 * in map units and a zoom in pixels per map unit; a move clamps the focus first and then derives
 * the view's origin from it. Draw is also the update of each frame: input and the zoomer settle
 * the camera before the layers are painted from the backdrop up. Worlds and wormholes are child
 * windows, and a fleet drag marks them by what the fleet can reach. The static conversions work on
 * the live map and give 0 without one.
 */
#include "campaignui/GUI_CampaignMap.h"

#include <algorithm>

#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignState.h"
#include "campaignui/GUI_AIMovesManager.h"
#include "campaignui/GUI_CampaignAttackArrow.h"
#include "campaignui/GUI_CampaignControlPanelBttm.h"
#include "campaignui/GUI_CampaignControlPanelTop.h"
#include "campaignui/GUI_CampaignMapOverlay.h"
#include "campaignui/GUI_CampaignMapStars.h"
#include "campaignui/GUI_CampaignMinimap.h"
#include "campaignui/GUI_CampaignWormhole.h"
#include "campaignui/GUI_DecorationRandom.h"
#include "campaignui/GUI_Encounter.h"
#include "campaignui/GUI_EncounterDetails.h"
#include "campaignui/GUI_EncounterHighlight.h"
#include "campaignui/GUI_EncounterIcon.h"
#include "campaignui/GUI_HexPattern.h"
#include "campaignui/GUI_MapZoomer.h"
#include "campaignui/GUI_PlayerFleetIcon.h"
#include "campaignui/GUI_Shipyard.h"
#include "campaignui/GUI_Territory.h"
#include "campaignui/GUI_WormholeDotGroup.h"
#include "campaignui/GUI_WormholeFluffCollection.h"
#include "engine/ErrorFunctions.h"
#include "engine/LibTextRenderer.h"
#include "engine/ScreenSize.h"
#include "gui/CInput.h"
#include "gui/GUI_WindowManager.h"
#include "platform/KeyCodes.h"

GUI_CampaignMap::GUI_CampaignMap(SIM_CampaignState& shown) : campaign(shown.Map()), state_(shown)
{
    // The decoration is drawn from one fixed seed each time, so the map looks the same.
    DecorationRandom().Reseed();
    frameTimer.Start();
    keyboardZoomTimer.Start();
    swallowsClicks = false;
    frontOnClick = false;

    const ScreenSizeInfo screen = ScreenSize();
    SetRect(0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>(screen.height));
    CentreOnScreen();
    // At the widest view 1000 map units span the screen: 1920 px gives a zoom of 1.92.
    minZoom = static_cast<float>(screen.width) / 1000.0f;
    zoom = minZoom;
    if (campaign != nullptr)
    {
        focusX = campaign->mapSizeX / 2.0f;
        focusY = campaign->mapSizeY / 2.0f;
    }

    zoomer = std::make_unique<GUI_MapZoomer>();
    viewRect = rect;
    UpdateViewOrigin();
    if (campaign != nullptr && !campaign->mapTexture.empty())
        background.SetTexture(campaign->mapTexture);
    background.width = static_cast<float>(width);
    background.height = static_cast<float>(height);
    // An 800-px width uses the first 0.78 of the picture; from 1024 px on the whole picture is
    // stretched over the window.
    background.SetTextureCoords(0.0f, 0.0f, std::min(1.0f, static_cast<float>(width) / 1024.0f),
                                std::min(1.0f, static_cast<float>(height) / 1024.0f));
    background.SetColor(255, 255, 255, 255);
    background.SetPosition(GetCentreX(), GetCentreY());

    overlay = std::make_unique<GUI_CampaignMapOverlay>(viewRect);
    stars = std::make_unique<GUI_CampaignMapStars>();
    GetWindowManager().RemoveWindow(this);
    AddToWindowManager();

    bottomPanel = MakeChildWindow<GUI_CampaignControlPanelBttm>(state_);
    bottomPanel->SetRect(static_cast<float>(screen.width - 790),
                         static_cast<float>(rect.bottom - 70), static_cast<float>(screen.width),
                         static_cast<float>(rect.bottom));
    bottomPanel->BuildButtons();

    topPanel = MakeChildWindow<GUI_CampaignControlPanelTop>(state_);
    // The width depends on how many counters the panel made, so the panel is built first, then
    // centred, and its counters are laid out last. A width of 600 on a 1920-px map starts at 660.
    const int panelWidth = GUI_CampaignControlPanelTop::Width(topPanel->counterCount);
    const int panelLeft = rect.left + width / 2 - panelWidth / 2;
    topPanel->SetRect(static_cast<float>(panelLeft), 0.0f,
                      static_cast<float>(panelLeft + panelWidth),
                      static_cast<float>(GUI_CampaignControlPanelTop::kHeight));
    topPanel->LayoutCounters();
    // A map built anew while the turn resolves (back from one of its battles) keeps the panels
    // away as NEXT TURN left them: the end of the turn brings them back with its numbers.
    if (GetAIMovesManager().running)
    {
        topPanel->visible = false;
        bottomPanel->visible = false;
    }

    BuildMapWindows();
    maxZoom = kMaxZoom;
}

GUI_CampaignMap::~GUI_CampaignMap()
{
    Forget();
    zoomer.reset();
    overlay.reset();
    stars.reset();
    // The lists hold plain pointers to child windows, so clearing them deletes no window.
    encounterWindows.clear();
    wormholeWindows.clear();
}

GUI_CampaignMap* GUI_CampaignMap::Open(SIM_CampaignState& campaign)
{
    Close();
    return GetWindowManager().Open<GUI_CampaignMap>(campaign);
}

void GUI_CampaignMap::Close()
{
    // The windows that belong to the map are closed before the map itself.
    GUI_Shipyard::CloseLive();
    GUI_EncounterDetails::CloseLive();
    GUI_CampaignMinimap::CloseLive();
    GUI_CampaignMap::CloseLive();
}

void GUI_CampaignMap::BuildMapWindows()
{
    VLT_ASSERT(campaign != nullptr);
    // The old windows go first, so building again does not show a world or a link twice.
    DeleteEncounterWindows();
    if (campaign == nullptr)
        return;
    for (const auto& link : campaign->Links())
        wormholeWindows.push_back(MakeChildWindow<GUI_CampaignWormhole>(link.first, link.second));
    for (SIM_CampaignEncounter* world : campaign->Worlds())
        encounterWindows.push_back(MakeChildWindow<GUI_Encounter>(world));
    // Comes after the loops, when each world has its window.
    GUI_Territory::RefreshAll();
}

void GUI_CampaignMap::DeleteEncounterWindows()
{
    DeleteWindowRows(encounterWindows);
    DeleteWindowRows(wormholeWindows);
}

float GUI_CampaignMap::WorldMapX(const SIM_CampaignEncounter& world)
{
    // The stored position is a share of the map's size: 0.25 on a map 2000 wide is 500. A world
    // without a campaign gives 0.
    return world.campaign != nullptr ? world.mapPositionX * world.campaign->mapSizeX : 0.0f;
}

float GUI_CampaignMap::WorldMapY(const SIM_CampaignEncounter& world)
{
    return world.campaign != nullptr ? world.mapPositionY * world.campaign->mapSizeY : 0.0f;
}

float GUI_CampaignMap::MapToScreenX(float mapX)
{
    const GUI_CampaignMap* map = Live();
    if (map == nullptr)
        return 0.0f;
    // The focus lies at the middle of the view. With the focus at 500, a zoom of 1.92 and a view
    // from 0 to 1920, map position 600 lands at 100 * 1.92 + 960 = 1152.
    return (mapX - map->focusX) * map->zoom +
           static_cast<float>((map->viewRect.left + map->viewRect.right) / 2);
}

float GUI_CampaignMap::MapToScreenY(float mapY)
{
    const GUI_CampaignMap* map = Live();
    if (map == nullptr)
        return 0.0f;
    return (mapY - map->focusY) * map->zoom +
           static_cast<float>((map->viewRect.top + map->viewRect.bottom) / 2);
}

CampaignMapRect GUI_CampaignMap::CurrentView() const
{
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // Dividing pixels by the zoom gives map units: 1920 px at 1.92 cover 1000.
    return {originX, originY, originX + w / zoom, originY + h / zoom};
}

void GUI_CampaignMap::ZoomIn(float step)
{
    zoom = std::min(zoom + step, maxZoom);
    ClampFocus();
    UpdateViewOrigin();
}

void GUI_CampaignMap::ZoomOut(float step)
{
    // A smaller zoom widens the view, so a focus that was allowed near an edge may now be too
    // close to it; the clamp has to follow.
    zoom = std::max(zoom - step, minZoom);
    ClampFocus();
    UpdateViewOrigin();
}

void GUI_CampaignMap::Scroll(float dx, float dy)
{
    // The distances are in map units; callers that start from pixels divide by the zoom first.
    focusX += dx;
    focusY += dy;
    ClampFocus();
    UpdateViewOrigin();
}

void GUI_CampaignMap::ClampFocus()
{
    const float mapW = campaign != nullptr ? campaign->mapSizeX : 0.0f;
    const float mapH = campaign != nullptr ? campaign->mapSizeY : 0.0f;
    // Half the view in map units is the least distance the focus keeps from an edge. With a half
    // width of 500 on a map 2000 wide, focusX stays within 500 and 1500.
    const float hw = (ViewWidth() / zoom) / 2.0f;
    const float hh = (ViewHeight() / zoom) / 2.0f;
    focusX = std::max(focusX, hw);
    focusY = std::max(focusY, hh);
    // The far limit is applied last and wins when the view is wider than the map: a half width of
    // 500 on a map 800 wide gives 300, which puts the map's right edge at the view's right edge.
    focusX = std::min(focusX, mapW - hw);
    focusY = std::min(focusY, mapH - hh);
    // A view taller than the map keeps the map in the middle; a wider one does not.
    if (hh > mapH - hh)
        focusY = mapH / 2.0f;
}

void GUI_CampaignMap::UpdateViewOrigin()
{
    originX = focusX - (ViewWidth() / zoom) / 2.0f;
    originY = focusY - (ViewHeight() / zoom) / 2.0f;
}

void GUI_CampaignMap::SetViewRect(float left, float top, float right, float bottom)
{
    GUI_CampaignMap* map = Live();
    // An empty width would divide by zero below.
    if (map == nullptr || right == left)
        return;
    map->originX = left;
    map->originY = top;
    // The zoom comes from the width alone: 500 units across 1920 px give 3.84. The top and bottom
    // only set the vertical middle, and the height shown follows from the zoom.
    map->zoom = static_cast<float>(map->width) / (right - left);
    map->focusX = (left + right) / 2.0f;
    map->focusY = (top + bottom) / 2.0f;
    map->ClampFocus();
    map->UpdateViewOrigin();
}

void GUI_CampaignMap::UpdateKeyboard()
{
    // An open modal window keeps the keys from moving the map.
    if (GUI_WindowManager* manager = GUI_WindowManager::Instance();
        manager != nullptr && !manager->ModalWindows().empty())
        return;
    keyboardScrolled = false;
    // A fixed number of pixels, so the map slides equally fast on the screen at any zoom; at zoom
    // 2 it is half as many map units as at zoom 1.
    const float s = kScrollPixels / zoom;
    const CInput& input = GetInput();
    auto held = [&](int a, int b) { return input.IsKeyDown(a) || input.IsKeyDown(b); };
    // Each direction steps on its own, so two held keys move the view diagonally.
    auto step = [&](float dx, float dy)
    {
        focusX += dx;
        focusY += dy;
        ClampFocus();
        UpdateViewOrigin();
        keyboardScrolled = true;
    };
    if (held(keycode::W, keycode::Up))
        step(0.0f, -s);
    if (held(keycode::S, keycode::Down))
        step(0.0f, s);
    if (held(keycode::A, keycode::Left))
        step(-s, 0.0f);
    if (held(keycode::D, keycode::Right))
        step(s, 0.0f);
    // Updated whether or not a zoom key is down, so a key pressed after a pause does not count the
    // pause. An elapsed value of 16 changes the zoom by 0.016.
    keyboardZoomTimer.Update();
    if (input.IsKeyDown(keycode::PageUp))
        ZoomIn(keyboardZoomTimer.elapsed * 0.001f);
    else if (input.IsKeyDown(keycode::PageDown))
        ZoomOut(keyboardZoomTimer.elapsed * 0.001f);
}

void GUI_CampaignMap::UpdateEdgeScroll()
{
    // Draw calls UpdateKeyboard first; a frame the keys have scrolled is not scrolled again by a
    // mouse resting at the edge.
    if (keyboardScrolled)
        return;
    const CInput& input = GetInput();
    const float mx = input.MouseX();
    const float my = input.MouseY();
    if (mx < viewRect.left || mx >= viewRect.right || my < viewRect.top || my >= viewRect.bottom)
        return;
    const float s = kScrollPixels / zoom;
    // The four bands are tested separately, so a corner scrolls both ways at once.
    if (mx < viewRect.left + kEdgeBand)
        Scroll(-s, 0.0f);
    if (mx > viewRect.right - kEdgeBand)
        Scroll(s, 0.0f);
    if (my < viewRect.top + kEdgeBand)
        Scroll(0.0f, -s);
    if (my > viewRect.bottom - kEdgeBand)
        Scroll(0.0f, s);
}

void GUI_CampaignMap::UpdatePan()
{
    const CInput& input = GetInput();
    // The release is noticed here, by polling once per frame, not through an event.
    if (!input.IsLeftButtonHeld())
    {
        panning = false;
        return;
    }
    // Measured from the press and not added up frame by frame, so the grabbed point stays under
    // the mouse until the clamp stops it. Pressed at 800 with the focus at 500 and zoom 2, a mouse
    // at 700 gives 500 + 100 / 2 = 550.
    focusX = panStartFocusX + (panStartMouseX - input.MouseX()) / zoom;
    focusY = panStartFocusY + (panStartMouseY - input.MouseY()) / zoom;
    ClampFocus();
    UpdateViewOrigin();
}

bool GUI_CampaignMap::OnClick(float x, float y)
{
    // Hidden behind the campaign deployment: a click beside the dialog is no camera move.
    if (!visible)
        return false;
    // The base class gets the click first; one it takes starts no pan.
    if (GUI_WindowBase::OnClick(x, y))
        return true;
    if (x >= viewRect.left && x < viewRect.right && y >= viewRect.top && y < viewRect.bottom)
    {
        panning = true;
        panStartMouseX = x;
        panStartMouseY = y;
        panStartFocusX = focusX;
        panStartFocusY = focusY;
    }
    // A click that gets this far also ends a close-up, and it counts as taken even outside the
    // view.
    zoomer->ZoomOut();
    return true;
}

void GUI_CampaignMap::OnWheelUp()
{
    ZoomIn(0.1f);
}

void GUI_CampaignMap::OnWheelDown()
{
    ZoomOut(0.1f);
}

void GUI_CampaignMap::Draw()
{
    frameTimer.Update();
    UpdateKeyboard();
    UpdateEdgeScroll();
    if (panning)
        UpdatePan();
    // The zoomer may move the camera, so the clamp and the origin are worked out once more before
    // anything is painted. This also settles a view put back by RestoreView, which does neither.
    zoomer->Update();
    ClampFocus();
    UpdateViewOrigin();

    // After the zoomer, which may close a window over the map.
    LeaveOutCoveredPixels();
    // The backdrop and the hexagon grid over it go in one pass where they can.
    if (background.texture != nullptr && !overlay->hexPattern->DrawWithBackdrop(background))
        background.Draw();
    // From here on the order of the calls is the order of the layers: what is drawn later lies
    // over what came before.
    stars->Draw();
    overlay->Draw();
    // The worlds are laid out before the layers below are drawn, so those use this frame's camera.
    GUI_Encounter::LayoutAll();
    if (layers[3])
        GUI_Territory::DrawAll();
    GUI_CampaignWormhole::DrawAll();
    GUI_WormholeDotGroup::DrawAll(GetWormholeDotTexture());
    GUI_WormholeFluffCollection::DrawAll(GetWormholeFluffTexture());
    GetAttackArrows().Draw();
    GUI_Encounter::DrawAll();
    GUI_EncounterIcon::DrawQueues();
    GUI_PlayerFleetIcon::FlushQueuedSprites();
    DrawChildWindows();
    DrawButtons();
    DrawNotice();
    // The turn's moves advance after the map is painted, so what they change on it shows in the
    // next frame.
    GetAIMovesManager().Update();
    // Sends out the text still waiting in the renderer at the end of the frame.
    GetTextRenderer().Flush();
}

void GUI_CampaignMap::ShowNotice(const std::string& text)
{
    GUI_CampaignMap* map = Live();
    // A held press asks again every frame: the words already showing are left to run out.
    if (map == nullptr || map->notice.Text() == text)
        return;
    // Long enough to be read: a longer sentence stays longer.
    const double reading = kNoticeMillisecondsPerLetter * static_cast<double>(text.size());
    // The time grows with the length of the text but stays between the usual time and the longest
    // one; size() counts bytes.
    map->notice.Show(
        text, std::clamp(reading, GUI_TimedNotice::kShownMilliseconds, kNoticeLongestMilliseconds));
    // Placed at once, so a tutorial step opened with it stands clear of it.
    const GRect span = map->NoticeSpan();
    map->notice.Place(span.left, span.top, span.right);
}

GRect GUI_CampaignMap::NoticeSpan() const
{
    // A band under the top panel's middle, where the eye goes after a refused drag.
    const int band = std::min(kNoticeWidth, width - 40);
    // At least 20 px stay free on each side of a narrow map.
    const int left = rect.left + width / 2 - band / 2;
    const int top = (topPanel != nullptr ? topPanel->rect.bottom : rect.top) + 8;
    // Top and bottom are equal because the callers use only the left, top and right.
    return GRect{left, top, left + band, top};
}

void GUI_CampaignMap::DrawNotice()
{
    // Worked out again at each draw, so the notice follows the top panel.
    const GRect span = NoticeSpan();
    notice.Draw(span.left, span.top, span.right);
}

GUI_Encounter* GUI_CampaignMap::WorldUnderMouse()
{
    // Takes inactive worlds too, unlike FindEncounterUnderMouse; where two overlap, the one built
    // first wins.
    for (GUI_Encounter* window : encounterWindows)
    {
        if (window->IsMouseOverPlanet())
            return window;
    }
    return nullptr;
}

GUI_Encounter* GUI_CampaignMap::FindEncounterUnderMouse()
{
    for (GUI_Encounter* window : encounterWindows)
    {
        // During a drag RefreshReachability leaves only the fleet's own world and its neighbours
        // active, so a world out of reach is not found.
        if (window->active && window->IsMouseOverPlanet())
            return window;
    }
    return nullptr;
}

bool GUI_CampaignMap::DropFleetIcon(GUI_PlayerFleetIcon* icon)
{
    VLT_ASSERT(icon != nullptr);
    if (icon == nullptr)
        return false;
    // Each world is offered the icon in turn and the first to accept it ends the search; false
    // means that none did.
    for (GUI_Encounter* window : encounterWindows)
    {
        if (window->AcceptFleetDrop(icon))
            return true;
    }
    return false;
}

void GUI_CampaignMap::RefreshReachability(GUI_PlayerFleetIcon* dragged)
{
    using LinkState = GUI_CampaignWormhole::LinkState;
    using Warning = GUI_EncounterHighlight::Warning;
    // A null icon ends the drag and puts worlds and wormholes back to normal. An icon whose fleet
    // is gone sets the flag but is otherwise handled the same way.
    fleetDragged = dragged != nullptr;
    SIM_CampaignFleet* fleet = dragged != nullptr ? dragged->fleet.Get() : nullptr;
    // A fleet without a location reaches nothing: each world goes inactive and gets no highlight.
    const SIM_CampaignEncounter* from = fleet != nullptr ? fleet->location : nullptr;
    for (GUI_Encounter* window : encounterWindows)
    {
        GUI_EncounterHighlight* highlight = window->highlight;
        const SIM_CampaignEncounter* w = window->world;
        if (fleet == nullptr)
        {
            window->SetActive(true);
            highlight->visible = false;
            highlight->state = Warning::Off;
        }
        else if (from != nullptr && (w == from || from->IsLinkedTo(w)))
        {
            // The fleet's own world stays active beside its direct neighbours.
            window->SetActive(true);
            highlight->visible = true;
            if (fleet->IsEntirelyUnmovable(*w))
                highlight->state = Warning::NoShips;
            else if (fleet->IsPartlyMovable(*w))
                highlight->state = Warning::SomeShips;
            else
                highlight->state = Warning::AllShips;
        }
        else
        {
            window->SetActive(false);
            highlight->visible = false;
            highlight->state = Warning::Off;
        }
    }
    for (GUI_CampaignWormhole* wormhole : wormholeWindows)
    {
        if (fleet == nullptr)
        {
            wormhole->state = LinkState::Normal;
        }
        else if (from == wormhole->worldA || from == wormhole->worldB)
        {
            // The link does not say which end the fleet is at, so the far end is picked here; the
            // state depends on that world. A partly blocked move is shown ahead of who owns it.
            const SIM_CampaignEncounter* other =
                from == wormhole->worldA ? wormhole->worldB : wormhole->worldA;
            if (fleet->IsPartlyMovable(*other))
                wormhole->state = LinkState::PartlyBlocked;
            else if (other->territory != TERRITORY_PLAYER)
                wormhole->state = LinkState::ToForeignWorld;
            else
                wormhole->state = LinkState::ToPlayerWorld;
        }
        else
        {
            // A link that does not touch the fleet's world is no way out for it.
            wormhole->state = LinkState::Dimmed;
        }
    }
}

CampaignMapView GUI_CampaignMap::CaptureView() const
{
    CampaignMapView view;
    view.focusX = focusX;
    view.focusY = focusY;
    view.zoom = zoom;
    // The held world is kept by name, not by window, because windows are deleted when the map is
    // built anew. It stays empty while the zoomer is not holding one.
    if (zoomer->state == GUI_MapZoomer::State::Holding && zoomer->targetWindow != nullptr)
        view.heldWorld = zoomer->targetWindow->world->name;
    view.home = zoomer->home;
    view.target = zoomer->target;
    view.last = zoomer->last;
    return view;
}

void GUI_CampaignMap::RestoreView(const CampaignMapView& view)
{
    // The focus is taken as saved; the next Draw clamps it and derives the origin.
    focusX = view.focusX;
    focusY = view.focusY;
    bool held = false;
    if (!view.heldWorld.empty() && campaign != nullptr &&
        campaign->GetEncounterByName(view.heldWorld) != nullptr)
    {
        // A held world is zoomed to again and the saved zoom is then left out. A name the campaign
        // no longer has falls back to the saved zoom.
        zoomer->ZoomToEncounterByName(view.heldWorld);
        held = true;
    }
    // A view saved on another screen keeps within this screen's limits: a narrower screen's
    // widest view would leave this one's map short of its width.
    if (!held && view.zoom > 0.0f)
        zoom = std::clamp(view.zoom, minZoom, maxZoom);
    // Written after the zoom call above, so the saved values stand over whatever that call put
    // there.
    zoomer->home = view.home;
    zoomer->target = view.target;
    zoomer->last = view.last;
}
