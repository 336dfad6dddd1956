/*
 * Builds and runs the button strip below the star map. BuildButtons turns offsets into absolute
 * screen positions, so the rectangle has to be set first. Each frame Update picks the hovered
 * button for the mouse-over sound and then refreshes the shipyard highlight, which changes state
 * shared by all encounter and wormhole windows. Clicks arrive in static callbacks that hold no
 * panel pointer, so they look up the live panel, map or campaign screen when they run.
 */
#include "campaignui/GUI_CampaignControlPanelBttm.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFacility.h"
#include "campaign/SIM_CampaignFacilityType.h"
#include "campaign/SIM_CampaignState.h"
#include "campaignui/GUI_AIMovesManager.h"
#include "campaignui/GUI_Campaign.h"
#include "campaignui/GUI_CampaignControlPanelTop.h"
#include "campaignui/GUI_CampaignFleetManager.h"
#include "campaignui/GUI_CampaignMap.h"
#include "campaignui/GUI_CampaignPanelButton.h"
#include "campaignui/GUI_CampaignWormhole.h"
#include "campaignui/GUI_Encounter.h"
#include "campaignui/GUI_IncomeManager.h"
#include "campaignui/GUI_MapZoomer.h"
#include "campaignui/GUI_ShipyardManager.h"
#include "engine/D3DEngine.h"
#include "engine/GDebugLog.h"
#include "engine/StringTable.h"
#include "gui/CInput.h"
#include "gui/GUI_CursorSet.h"
#include "gui/GUI_IconButton.h"
#include "gui/GUI_IconHoldButton.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GUI_ToggleButton.h"

namespace
{
constexpr int kPanelTooltipDelay = 60;

// Offsets are added to the panel's left and bottom edges, and y grows downward. With the bottom
// edge at 1080, a top of -47 and a bottom of 1 give 1033 to 1081, one pixel past the panel. The u
// and v values select the lit picture within the button texture.
struct IconPlace
{
    int left;
    int right;
    int top;    // from the bottom edge
    int bottom; // from the bottom edge
    float u0;
    float u1;
    float v0;
    float v1;
    const char* tooltip;
};

void PlaceIcon(GUI_ButtonBase& button, CTexturedSprite& lit, const IconPlace& place, int left,
               int bottom)
{
    button.SetRect(static_cast<float>(left + place.left), static_cast<float>(bottom + place.top),
                   static_cast<float>(left + place.right),
                   static_cast<float>(bottom + place.bottom));
    lit.SetTextureCoords(place.u0, place.v0, place.u1, place.v1);
    button.SetTooltip(GetString(place.tooltip), kPanelTooltipDelay);
}

// Ownership passes to the panel. The returned reference stays valid because moving the unique_ptr
// does not move the button itself, but it ends with the next DeleteButtons.
GUI_IconButton& MakeIcon(GUI_CampaignControlPanelBttm& panel, std::unique_ptr<GUI_IconButton> icon,
                         const IconPlace& place)
{
    GUI_IconButton& button = *icon;
    // Only the lit picture is drawn, and only under the mouse: the unlit face is the panel's.
    button.showNormalPicture = false;
    PlaceIcon(button, button.hoverSprite, place, panel.rect.left, panel.rect.bottom);
    panel.AddButton(std::move(icon));
    return button;
}
} // namespace

GUI_CampaignControlPanelBttm::GUI_CampaignControlPanelBttm(SIM_CampaignState& campaign)
    : campaign_(campaign)
{
    swallowsClicks = true;
    frontOnClick = false;
    background.SetTexture(kBackground);
    background.width = static_cast<float>(kWidth);
    background.height = static_cast<float>(kHeight);
    // On a 1024 x 128 texture this region is 790 x 70 texels, exactly the panel's size, so the
    // backdrop is drawn unscaled.
    background.SetTextureCoords(0.0f, 0.453125f, 0.771484375f, 1.0f);
    background.SetColor(255, 255, 255, 255);
    // The toggles are built with just their layer index and no callback, so the handler they share
    // is installed here, before BuildButtons creates them.
    GUI_ToggleButton::PanelToggleCallback() = OnToggleLayer;
    SetName("CampaignControlBottom");
}

GUI_CampaignControlPanelBttm::~GUI_CampaignControlPanelBttm()
{
    Forget();
    // The highlight lives in the encounter and wormhole windows, not in this panel. Closing the
    // panel in mid-hover without this would leave worlds inactive and links dimmed.
    if (shipyardHighlight)
    {
        GUI_Encounter::SetAllActive(true);
        GUI_CampaignWormhole::SetAllStates(GUI_CampaignWormhole::LinkState::Normal);
    }
}

// Run this again after the rectangle changes: buttons keep the absolute positions computed here,
// while the background is recentred on each draw.
void GUI_CampaignControlPanelBttm::BuildButtons()
{
    DeleteButtons();
    // The remembered button has just been deleted. The other raw button pointers are all
    // reassigned below, but this one would dangle.
    lastHovered = nullptr;
    const int left = rect.left;
    const int bottom = rect.bottom;
    static const IconPlace kZoomIn{
        20, 68, -47, 1, 0.0f, 0.09375f, 0.0f, 0.375f, "CAMPAIGN_CPL_ZOOMIN"};
    static const IconPlace kZoomOut{
        62, 110, -47, 1, 0.125f, 0.21875f, 0.0f, 0.375f, "CAMPAIGN_CPL_ZOOMOUT"};
    // MakeIcon returns the base type; the downcast holds because the object was created as a hold
    // button in the same expression.
    zoomIn = static_cast<GUI_IconHoldButton*>(
        &MakeIcon(*this, std::make_unique<GUI_IconHoldButton>(OnZoomIn, kButtons, 0), kZoomIn));
    zoomOut = static_cast<GUI_IconHoldButton*>(
        &MakeIcon(*this, std::make_unique<GUI_IconHoldButton>(OnZoomOut, kButtons, 0), kZoomOut));

    static const IconPlace kLayers[4] = {
        {104, 152, -47, 1, 0.25f, 0.34375f, 0.0f, 0.375f, "CAMPAIGN_CPL_FLEETS"},
        {146, 194, -47, 1, 0.375f, 0.46875f, 0.0f, 0.375f, "CAMPAIGN_CPL_FAC"},
        {188, 236, -47, 1, 0.5f, 0.59375f, 0.0f, 0.375f, "CAMPAIGN_CPL_NAMES"},
        {230, 278, -47, 1, 0.625f, 0.71875f, 0.0f, 0.375f, "CAMPAIGN_CPL_TERR"},
    };
    const GUI_CampaignMap* map = GUI_CampaignMap::Live();
    for (int i = 0; i < 4; ++i)
    {
        auto toggle = std::make_unique<GUI_ToggleButton>(i);
        PlaceIcon(*toggle, toggle->sprites[0], kLayers[i], left, bottom);
        // The toggles start as the map's layers are: on whenever the map is built.
        toggle->on = map == nullptr || map->layers[i];
        // The raw pointer has to be taken before the move, which leaves toggle null.
        layerToggles[i] = toggle.get();
        AddButton(std::move(toggle));
    }

    // Shared builder for the two wide text buttons. Their lit picture matches the button on a 512
    // x 128 texture: 319 to 434 is 115 pixels, and 0.125 to 0.349609375 is 115 texels.
    auto panelButton = [&](GUI_Callback callback, const char* key, int l, int r, float u0, float u1,
                           const char* tooltip)
    {
        auto button = std::make_unique<GUI_CampaignPanelButton>(callback, key, 0);
        button->SetRect(static_cast<float>(left + l), static_cast<float>(bottom - 47),
                        static_cast<float>(left + r), static_cast<float>(bottom - 1));
        button->litSprite.SetTextureCoords(u0, 0.5f, u1, 0.859375f);
        button->SetTooltip(GetString(tooltip), kPanelTooltipDelay);
        GUI_CampaignPanelButton* raw = button.get();
        AddButton(std::move(button));
        return raw;
    };
    nextTurn = panelButton(OnNextTurn, "CAMPAIGN_NEXTTURN", 319, 434, 0.125f, 0.349609375f,
                           "CAMPAIGN_NEXTTURN_TOOLTIP");
    nextTurn->SetName("CampaignNextTurn");
    quit = panelButton(OnQuit, "CAMPAIGN_QUIT", 479, 594, 0.375f, 0.599609375f,
                       "CAMPAIGN_QUIT_TOOLTIP");

    static const IconPlace kManagers[3] = {
        {637, 685, -49, -1, 0.75f, 0.84375f, 0.0f, 0.375f, "CAMPAIGN_SHIP_MANAGER_BUTTON_TOOLTIP"},
        {677, 725, -49, -1, 0.875f, 0.96875f, 0.0f, 0.375f,
         "CAMPAIGN_INCOME_MANAGER_BUTTON_TOOLTIP"},
        {717, 765, -49, -1, 0.625f, 0.71875f, 0.5f, 0.875f, "CAMPAIGN_SHIPYARD_BUT_TOOLTIP"},
    };
    fleetManager = &MakeIcon(*this, std::make_unique<GUI_IconButton>(OnFleetManager, kButtons, 0),
                             kManagers[0]);
    incomeManager = &MakeIcon(*this, std::make_unique<GUI_IconButton>(OnIncomeManager, kButtons, 0),
                              kManagers[1]);
    shipyardManager = &MakeIcon(
        *this, std::make_unique<GUI_IconButton>(OnShipyardManager, kButtons, 0), kManagers[2]);

    background.SetPosition(GetCentreX(), GetCentreY());
}

// Neighbouring icon rectangles overlap by 6 to 8 pixels, so being inside one is not enough to
// identify it. Zoom in spans 20 to 68 and zoom out 62 to 110, with centres at 44 and 86; at x = 64
// the distances across are 20 and 22, so zoom in wins. On a tie the button met first is kept.
GUI_ButtonBase* GUI_CampaignControlPanelBttm::ButtonNearestMouse() const
{
    const float mx = GetInput().MouseX();
    const float my = GetInput().MouseY();
    GUI_ButtonBase* best = nullptr;
    float bestDistance = 999.0f;
    for (const auto& button : Buttons())
    {
        if (!button->visible || !button->IsInside(mx, my))
            continue;
        const float d = std::hypot(button->GetCentreX() - mx, button->GetCentreY() - my);
        if (d < bestDistance)
        {
            bestDistance = d;
            best = button.get();
        }
    }
    return best;
}

void GUI_CampaignControlPanelBttm::UpdateShipyardHighlight()
{
    // While a window is being dragged nothing changes either way, so a highlight that is already
    // on stays on until the drag ends.
    if (GetCursors().draggedWindow != nullptr)
        return;
    GUI_CampaignMap* map = GUI_CampaignMap::Live();
    // Holding the zoom on a world rules the highlight out, and one that was on is taken down by
    // the branch below.
    const bool zoomedOntoWorld =
        map != nullptr && map->Zoomer().state == GUI_MapZoomer::State::Holding;
    const CInput& input = GetInput();
    if (shipyardManager != nullptr && shipyardManager->IsInside(input.MouseX(), input.MouseY()) &&
        !zoomedOntoWorld)
    {
        // Everything is switched off first and the matching worlds are switched back on after, so
        // the order matters. This repeats on each hovered frame, which lets a world that changes
        // hands drop out or join in.
        GUI_Encounter::SetAllActive(false);
        GUI_CampaignWormhole::SetAllStates(GUI_CampaignWormhole::LinkState::Dimmed);
        if (const SIM_Campaign* campaign = campaign_.Map())
        {
            for (SIM_CampaignEncounter* world : campaign->Worlds())
            {
                if (world->territory != TERRITORY_PLAYER)
                    continue;
                for (const auto& facility : world->facilities)
                {
                    if (facility->type != nullptr &&
                        facility->type->facilityClass == FACILITY_SHIPYARD)
                    {
                        // A world may have no window, so the lookup is tested. A second shipyard
                        // on the same world merely activates the window again.
                        if (GUI_Encounter* window = GUI_Encounter::WindowOf(world))
                            window->SetActive(true);
                    }
                }
            }
        }
        shipyardHighlight = true;
    }
    else if (shipyardHighlight)
    {
        // The flag makes this restore run once, on the first frame after the hover ends. Running
        // it on each frame would overwrite active states set elsewhere.
        GUI_Encounter::SetAllActive(true);
        GUI_CampaignWormhole::SetAllStates(GUI_CampaignWormhole::LinkState::Normal);
        shipyardHighlight = false;
    }
}

void GUI_CampaignControlPanelBttm::Update()
{
    // A hidden panel handles neither hover nor highlight, so a highlight that was on when the
    // panel was hidden stays until it is shown again or destroyed.
    if (!visible)
        return;
    GUI_WindowBase::Update();
    if (GUI_ButtonBase* hovered = ButtonNearestMouse();
        hovered != nullptr && hovered != lastHovered)
    {
        // Leaving a button keeps it remembered: back onto the same one stays silent.
        GetSoundManager().PlayGuiSound(kMouseOverSound);
        lastHovered = hovered;
    }
    UpdateShipyardHighlight();
}

void GUI_CampaignControlPanelBttm::Draw()
{
    if (!visible)
        return;
    GetD3DEngine().SetNormalBlending();
    background.SetPosition(GetCentreX(), GetCentreY());
    background.Draw();
    DrawButtons();
    DrawChildWindows();
}

void GUI_CampaignControlPanelBttm::OnZoomIn(intptr_t)
{
    // The step scales with frame time, so zoom speed does not depend on frame rate: 16 ms gives
    // 0.048. The 30 ms cap limits a slow frame to 0.09 instead of a visible jump.
    if (GUI_CampaignMap* map = GUI_CampaignMap::Live())
        map->ZoomIn(std::min(map->FrameMilliseconds(), 30.0f) * 0.003f);
}

void GUI_CampaignControlPanelBttm::OnZoomOut(intptr_t)
{
    if (GUI_CampaignMap* map = GUI_CampaignMap::Live())
        map->ZoomOut(std::min(map->FrameMilliseconds(), 30.0f) * 0.003f);
}

void GUI_CampaignControlPanelBttm::OnToggleLayer(intptr_t layer)
{
    GUI_CampaignMap* map = GUI_CampaignMap::Live();
    // The index arrives as a plain integer and is checked against the four layers before it is
    // used as a subscript.
    if (map == nullptr || layer < 0 || layer >= 4)
        return;
    // Only the map's flag flips here, not the toggle's own state. The two stay in step because
    // BuildButtons starts them equal.
    map->layers[layer] = !map->layers[layer];
}

void GUI_CampaignControlPanelBttm::OnNextTurn(intptr_t)
{
    if (Live() == nullptr)
        return;
    SIM_CampaignState& campaign = Live()->Campaign();
    // An ended campaign plays no further turn.
    if (campaign.progress.IsOver())
    {
        GUI_Campaign::ShowEnding(campaign);
        return;
    }
    // The panels stay away while the turn resolves; the end-of-turn screen brings them back.
    GUI_CampaignMap* map = GUI_CampaignMap::Live();
    // The panels are looked up on each call rather than captured, since resolving the turn may
    // close or replace them.
    auto showPanels = [](bool shown)
    {
        if (GUI_CampaignControlPanelTop* top = GUI_CampaignControlPanelTop::Live())
            top->visible = shown;
        if (GUI_CampaignControlPanelBttm* bottom = Live())
            bottom->visible = shown;
    };
    // Hiding has to come before BeginTurn, because the whole turn may resolve inside that call and
    // hiding afterwards would undo whatever showed the panels again.
    showPanels(false);
    GUI_AIMovesManager& moves = GetAIMovesManager();
    // The map pointer taken before this call is afterwards only compared, not dereferenced, so it
    // does no harm if the turn closed that map. With a different map live, or none, the panels are
    // left as they are.
    moves.BeginTurn(campaign);
    // A turn that resolved at once leaves no screen behind to bring the panels back.
    if (!moves.running && GUI_CampaignMap::Live() == map)
        showPanels(true);
}

void GUI_CampaignControlPanelBttm::OnQuit(intptr_t)
{
    GetCampaignScreen().ShowQuitConfirm();
}

// The three manager callbacks take their campaign from the live panel and do nothing without one.
void GUI_CampaignControlPanelBttm::OnFleetManager(intptr_t)
{
    if (Live() != nullptr)
        GUI_CampaignFleetManager::Toggle(Live()->Campaign());
}

void GUI_CampaignControlPanelBttm::OnIncomeManager(intptr_t)
{
    if (Live() != nullptr)
        GUI_IncomeManager::Toggle(Live()->Campaign());
}

void GUI_CampaignControlPanelBttm::OnShipyardManager(intptr_t)
{
    if (Live() != nullptr)
        GUI_ShipyardManager::Toggle(Live()->Campaign());
}
