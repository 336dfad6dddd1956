/*
 * Shows the worlds of the star map as windows and lets the player drop fleets on them. The
 * constructor builds a world's planet, icon rows and helper windows, LayoutAll rescales and places
 * them for the live zoom, and DrawAll paints the windows in layers. A dropped icon goes through
 * AcceptFleetDrop, which may refuse it or ask first, and then TakeFleet, which moves the fleet and
 * marks both worlds' icons as out of date. DrawAll rebuilds marked rows, and its later passes
 * depend on the nearScreen flag that DrawPlanet sets earlier in the same frame.
 */
#include "campaignui/GUI_Encounter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/SIM_Options.h"
#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignShip.h"
#include "campaign/SIM_CampaignState.h"
#include "campaignui/GUI_AnomalyIcon.h"
#include "campaignui/GUI_BattleIcon.h"
#include "campaignui/GUI_CampaignAttackArrow.h"
#include "campaignui/GUI_CampaignMap.h"
#include "campaignui/GUI_EncounterHighlight.h"
#include "campaignui/GUI_EncounterIcon.h"
#include "campaignui/GUI_FacilityPlacementGroup.h"
#include "campaignui/GUI_FleetMoveTexts.h"
#include "campaignui/GUI_FleetSplitQuestion.h"
#include "campaignui/GUI_MapZoomer.h"
#include "campaignui/GUI_OrbitFluffCollection.h"
#include "campaignui/GUI_PlanetIndicator.h"
#include "campaignui/GUI_PlanetName.h"
#include "campaignui/GUI_PlayerFleetIcon.h"
#include "campaignui/GUI_Territory.h"
#include "engine/CLoadedTexture.h"
#include "engine/D3DEngine.h"
#include "engine/ErrorFunctions.h"
#include "engine/GDebugLog.h"
#include "engine/GShaderEffect.h"
#include "engine/LibTextRenderer.h"
#include "engine/ScreenSize.h"
#include "engine/StringTable.h"
#include "gui/CInput.h"
#include "gui/GUI_CursorSet.h"
#include "gui/GUI_SoundManager.h"
#include "gui/GUI_Tooltip.h"
#include "tutorial/GUI_Tutorial.h"

GShaderEffect* GUI_Encounter::planetEffect_ = nullptr;

namespace
{
constexpr int kErrorSound = 7;

} // namespace

// The order matters here: the size and icon rows must exist before Layout places them, and the
// labels and tooltip must exist before RefreshTooltip, which uses both without checking.
GUI_Encounter::GUI_Encounter(SIM_CampaignEncounter* encounter) : world(encounter)
{
    VLT_ASSERT(world != nullptr);
    RefreshPlanetTexture();
    const float s = (world != nullptr ? world->mapIconSize : 0.0f) * GUI_CampaignMap::LiveZoom();
    planet.width = s;
    planet.height = s;
    width = static_cast<int>(s);
    height = static_cast<int>(s);
    RebuildFleetAndAnomalyIcons();
    RebuildFacilityIcons();
    Layout();
    loyaltyLabel = GetString("ENCOUNTER_TOOLTIP_LOYALTY");
    threatLabel = GetString("ENCOUNTER_TOOLTIP_THREAT");
    tooltip = std::make_unique<GUI_Tooltip>("", 0);
    RefreshTooltip();
    territory = std::make_unique<GUI_Territory>(this);
    nameLabel = std::make_unique<GUI_PlanetName>(world);
    const int indicatorArgs[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i)
        indicators[i] =
            MakeChildWindow<GUI_PlanetIndicator>(this, indicatorArgs[i][0], indicatorArgs[i][1]);
    highlight = MakeChildWindow<GUI_EncounterHighlight>(this);
    SetName("CampaignEncounter");
    placement = std::make_unique<GUI_FacilityPlacementGroup>(this);
    orbit = std::make_unique<GUI_OrbitFluffCollection>(this);
}

GUI_Encounter::~GUI_Encounter() = default;

// A plain search through the live windows, so it costs one pass per call. Callers must handle
// null, which comes back when no window shows that world.
GUI_Encounter* GUI_Encounter::WindowOf(const SIM_CampaignEncounter* world)
{
    for (GUI_Encounter* window : AllEncounters())
    {
        if (window->world == world)
            return window;
    }
    return nullptr;
}

// Only the pointer is kept, so the effect must outlive its use here or be replaced with null
// first. The windows are retextured because the choice between the real icon and the unknown
// planet depends on ShadersOn.
void GUI_Encounter::UsePlanetEffect(GShaderEffect* effect)
{
    planetEffect_ = effect;
    for (GUI_Encounter* window : AllEncounters())
        window->RefreshPlanetTexture();
}

bool GUI_Encounter::LoadPlanetEffect(GShaderEffect& effect)
{
    GShaderEffect::Load(kPlanetEffectFile, effect);
    if (effect.effect == nullptr)
    {
        GetDebugLog().WriteLine(std::string("Campaign: the planet effect ") + kPlanetEffectFile +
                                " did not load; foreign worlds are drawn as unknown planets");
        return false;
    }
    return true;
}

// True only with the option on and a loaded effect, which is why DrawAll may dereference
// planetEffect_ once this has returned true.
bool GUI_Encounter::ShadersOn()
{
    return GetOptions().GetVariable("SHADERS") != 0.0f && planetEffect_ != nullptr &&
           planetEffect_->effect != nullptr;
}

void GUI_Encounter::Refresh()
{
    if (territory != nullptr)
        territory->RefreshColour();
    for (GUI_PlanetIndicator* indicator : indicators)
    {
        if (indicator != nullptr)
            indicator->RefreshTooltip();
    }
    RefreshPlanetTexture();
}

void GUI_Encounter::RefreshAll()
{
    for (GUI_Encounter* window : AllEncounters())
        window->Refresh();
}

// Rebuilds the tooltip from nothing and clears laidOut because the lines have changed. A world
// that is not the player's gets its name alone, and the early return skips its facility icons'
// tooltips too.
void GUI_Encounter::RefreshTooltip()
{
    tooltip->lines.clear();
    tooltip->laidOut = false;
    tooltip->AddLine(world->DisplayName());
    if (world->territory != TERRITORY_PLAYER)
        return;
    char line[128];
    // The fraction is shown as a whole percentage, so a loyalty of 0.756 reads 76%. Text beyond
    // the 128-byte buffer is cut off rather than overrunning it.
    std::snprintf(line, sizeof line, "%s : %.0f%%", loyaltyLabel.c_str(),
                  world->loyalty.value * 100.0f);
    tooltip->AddLine(line);
    // A world without an AI manager shows a threat of 0%.
    const float threat = world->aiManager != nullptr ? world->aiManager->threat.value : 0.0f;
    std::snprintf(line, sizeof line, "%s : %.0f%%", threatLabel.c_str(), threat * 100.0f);
    tooltip->AddLine(line);
    for (GUI_EncounterIcon* icon : facilityIcons)
        icon->RefreshTooltip();
}

void GUI_Encounter::RefreshAllTooltips()
{
    for (GUI_Encounter* window : AllEncounters())
        window->RefreshTooltip();
}

// Picks the texture by owner: the player's worlds show their own icon, and foreign worlds show it
// only while the shader can be used; otherwise they get the shared unknown planet. Run it again
// whenever the territory, the option or the effect changes.
void GUI_Encounter::RefreshPlanetTexture()
{
    if (world == nullptr)
        return;
    if (world->territory == TERRITORY_PLAYER)
    {
        planet.ChangeTexture(world->icon);
        planet.SetColor(active ? 0xFF : 0x80, 255, 255, 255);
    }
    else if (!ShadersOn())
    {
        planet.ChangeTexture(kUnknownPlanetTexture);
        planet.SetColor(0x80, 255, 255, 255);
    }
    else
    {
        planet.ChangeTexture(world->icon);
    }
}

void GUI_Encounter::RebuildFacilityIcons()
{
    DeleteWindowRows(facilityIcons);
    VLT_ASSERT(world != nullptr);
    if (world == nullptr)
        return;
    for (const auto& facility : world->facilities)
    {
        GUI_EncounterIcon* icon = MakeChildWindow<GUI_EncounterIcon>();
        icon->SetFacility(facility.get());
        facilityIcons.push_back(icon);
    }
}

// The old row is deleted before the null check, so a window without a world ends up with no icons.
// Pointers to earlier icons must not be kept across this call, and new icons have no place until
// Layout runs.
void GUI_Encounter::RebuildFleetIcons()
{
    DeleteWindowRows(fleetIcons);
    if (world == nullptr)
        return;
    for (SIM_CampaignFleet* fleet : world->fleets)
    {
        VLT_ASSERT(fleet->location == world);
        fleetIcons.push_back(MakeChildWindow<GUI_PlayerFleetIcon>(fleet));
    }
}

void GUI_Encounter::RebuildFleetAndAnomalyIcons()
{
    RebuildFleetIcons();
    DeleteWindowRows(anomalyIcons);
    if (world == nullptr)
        return;
    for (const auto& anomaly : world->anomalies)
        anomalyIcons.push_back(MakeChildWindow<GUI_AnomalyIcon>(anomaly.get(), this));
}

void GUI_Encounter::RebuildBattleIcon()
{
    battleIcon = std::make_unique<GUI_BattleIcon>(this);
}

// Centres the window on the world's screen position, then sets the facility and anomaly icons in
// one row above the planet and the fleet icons in a row below. Without a live map the centre falls
// back to 0, 0. It uses width and height as they stand, so a zoom change must go through
// LayoutAll, which updates the size first.
void GUI_Encounter::Layout()
{
    const float z = GUI_CampaignMap::LiveZoom();
    float cx = 0.0f;
    float cy = 0.0f;
    if (GUI_CampaignMap::Live() != nullptr && world != nullptr)
    {
        cx = GUI_CampaignMap::MapToScreenX(GUI_CampaignMap::WorldMapX(*world));
        cy = GUI_CampaignMap::MapToScreenY(GUI_CampaignMap::WorldMapY(*world));
    }
    const float w2 = static_cast<float>(width / 2);
    const float h2 = static_cast<float>(height / 2);
    SetRect(cx - w2, cy - h2, cx + w2, cy + h2);
    planet.SetPosition(GetCentreX(), GetCentreY());

    const float a = 8.0f * z;
    const std::size_t m = facilityIcons.size() + anomalyIcons.size();
    if (m > 0)
    {
        // Starting half the row's width left of centre keeps the row centred: at zoom 1 an icon is
        // 8 wide, so three icons take 24 and begin 12 left of the centre.
        float x = GetCentreX() - static_cast<float>(m) * a / 2.0f;
        const float top = static_cast<float>(rect.top);
        for (GUI_EncounterIcon* icon : facilityIcons)
        {
            icon->SetRect(x, top - a, x + a, top);
            x += a;
        }
        for (GUI_AnomalyIcon* icon : anomalyIcons)
        {
            icon->SetRect(x, top - a, x + a, top);
            x += a;
        }
    }
    // Fleet icons are 1.75 times as wide as the upper ones: at zoom 1 that is 14, so two of them
    // take 28 and begin 14 left of the centre.
    const float b = 1.75f * a;
    float x = GetCentreX() - static_cast<float>(fleetIcons.size()) * b / 2.0f;
    const float bottom = static_cast<float>(rect.bottom);
    for (GUI_PlayerFleetIcon* icon : fleetIcons)
    {
        // A dragged icon follows the mouse; the others keep their places.
        if (!icon->dragging)
            icon->SetRect(x, bottom, x + b, bottom + b);
        x += b;
    }
}

void GUI_Encounter::LayoutAll()
{
    const float z = GUI_CampaignMap::LiveZoom();
    for (GUI_Encounter* window : AllEncounters())
    {
        // The window and its planet sprite hold separate sizes. Both are set before Layout, which
        // derives the rectangle from the window's size.
        const float s = window->world->mapIconSize * z;
        window->SetSize(s, s);
        window->planet.width = s;
        window->planet.height = s;
        window->Layout();
    }
}

void GUI_Encounter::SetActive(bool flag)
{
    active = flag;
    planet.SetColor(flag ? 0xFF : 0x20, 255, 255, 255);
    for (GUI_EncounterIcon* icon : facilityIcons)
        icon->SetActive(flag);
    for (GUI_PlayerFleetIcon* icon : fleetIcons)
        icon->SetActive(flag);
    for (GUI_AnomalyIcon* icon : anomalyIcons)
        icon->active = flag;
    // Only the last two indicators follow the flag; the first two, which DrawAll paints in an
    // earlier pass, are left alone.
    indicators[2]->SetActive(flag);
    indicators[3]->SetActive(flag);
}

void GUI_Encounter::SetAllActive(bool flag)
{
    for (GUI_Encounter* window : AllEncounters())
        window->SetActive(flag);
}

// Tests a circle around the average of the sprite's four corners, which is stricter than the
// window's rectangle. With a planet 40 wide, a mouse 15 right and 15 below the centre is about
// 21.2 away and misses the radius of 20, though it is inside the square.
bool GUI_Encounter::IsMouseOverPlanet() const
{
    float cx = 0.0f;
    float cy = 0.0f;
    for (const GVertex& v : planet.vertices)
    {
        cx += v.x;
        cy += v.y;
    }
    cx /= 4.0f;
    cy /= 4.0f;
    const float dx = GetInput().MouseX() - cx;
    const float dy = GetInput().MouseY() - cy;
    return std::sqrt(dx * dx + dy * dy) < planet.width / 2.0f;
}

void GUI_Encounter::Update()
{
    CInput& input = GetInput();
    if (IsInside(input.MouseX(), input.MouseY()))
    {
        // The tooltip's delay runs only while nothing else has taken the mouse; the hand cursor is
        // set either way.
        if (!input.mouseTaken)
            tooltip->CheckDelay();
        SetHandCursor();
    }
    GUI_WindowBase::Update();
}

// Visible children get the click first, so an indicator can take it before the planet does. A
// click inside the rectangle is consumed even when no map is live or the zoomer is neither free
// nor holding.
bool GUI_Encounter::OnClick(float x, float y)
{
    for (const auto& child : ChildWindows())
    {
        if (child->visible && child->OnClick(x, y))
            return true;
    }
    if (!IsInside(x, y))
        return false;
    if (GUI_CampaignMap* map = GUI_CampaignMap::Live())
    {
        GUI_MapZoomer& zoomer = map->Zoomer();
        if (zoomer.state == GUI_MapZoomer::State::Free)
            zoomer.ZoomToEncounter(this);
        else if (zoomer.state == GUI_MapZoomer::State::Holding)
            zoomer.ZoomOut();
    }
    return true;
}

// Checks a drop before anything moves. False means that the fleet was not taken by this call,
// either because the drop was refused or because the split question has been opened; only
// TakeFleet changes the fleet's location.
bool GUI_Encounter::AcceptFleetDrop(GUI_PlayerFleetIcon* icon)
{
    VLT_ASSERT(territory != nullptr);
    if (!active || !IsMouseOverPlanet() || icon == nullptr || icon->fleet == nullptr)
        return false;
    SIM_CampaignFleet* fleet = icon->fleet.Get();
    if (fleet->IsEntirelyUnmovable(*world))
    {
        RefreshAll();
        // The notice first: the tip opened with it stands clear of its band.
        GUI_CampaignMap::ShowNotice(GUI_FleetMoveTexts::NoneCanTravel(*fleet, *world));
        GetTutorial().LaunchTutorial("CAMPAIGN_FLEET_ENTIRELY_UNMOVABLE");
        GetSoundManager().PlayGuiSound(kErrorSound);
        return false;
    }
    // Ships are never left behind unseen: the first such move waits for the player's yes.
    if (fleet->location != world && fleet->IsPartlyMovable(*world) &&
        !GUI_FleetSplitQuestion::Answered())
    {
        RefreshAll();
        GUI_FleetSplitQuestion::Ask(*fleet, *world);
        return false;
    }
    return TakeFleet(fleet);
}

bool GUI_Encounter::TakeFleet(SIM_CampaignFleet* fleet)
{
    // The origin and the split are read before the fleet changes. SplitOffUnmovable takes the
    // staying ships out of the fleet, and SetLocation replaces the origin, so neither could be
    // recovered afterwards.
    SIM_CampaignEncounter* from = fleet->location;
    const GUI_FleetMoveTexts::Split split = GUI_FleetMoveTexts::SplitFor(*fleet, *world);
    if (fleet->SplitOffUnmovable(*world))
    {
        // Read after the split, the first staying ship's fleet pointer leads to the fleet that was
        // left behind. This relies on SplitFor listing at least one staying ship whenever
        // SplitOffUnmovable reports a split.
        const SIM_CampaignFleet* staying = split.staying.front()->fleet;
        if (staying != nullptr && from != nullptr)
            GUI_CampaignMap::ShowNotice(
                GUI_FleetMoveTexts::SplitDone(*fleet, *staying, *from, *world));
        GetTutorial().LaunchTutorial("CAMPAIGN_UNMOVABLE_FLEET_SPLIT");
        if (GUI_Encounter* fromWindow = WindowOf(from))
            fromWindow->iconsOutOfDate = true;
    }
    // A fleet dropped on the world where it already is counts as taken, but it logs no warp, adds
    // no arrow and is not marked as moved.
    if (from == world)
        return true;
    fleet->SetShipsMoved();
    fleet->SetLocation(world);
    fleet->LogWarp(from, world);
    fleet->originWorld = from;
    // Moving to the player's own world only adds an arrow. Moving to a foreign world also
    // registers an attack and makes sure that the world has a battle icon.
    if (world->territory == TERRITORY_PLAYER)
    {
        GetAttackArrows().Add(from, world, 1, GUI_FleetMoveTexts::ArrowLabel(*fleet));
    }
    else
    {
        VLT_ASSERT(from != world);
        fleet->Owner().battles.AddPlayerAttack(fleet, world);
        GetAttackArrows().Add(from, world, 0, GUI_FleetMoveTexts::ArrowLabel(*fleet));
        if (battleIcon == nullptr)
            RebuildBattleIcon();
    }
    // Both worlds are only marked here. The rows are replaced in the next DrawAll, so the icon
    // being dropped is not deleted while its own drop is still being handled.
    iconsOutOfDate = true;
    if (GUI_Encounter* fromWindow = WindowOf(from))
        fromWindow->iconsOutOfDate = true;
    return true;
}

void GUI_Encounter::DrawPlanet()
{
    const ScreenSizeInfo screen = ScreenSize();
    nearScreen = false;
    for (const GVertex& v : planet.vertices)
    {
        // One corner within 100 pixels of the screen is enough, so that icons and labels around a
        // planet just off the edge are still drawn. On a screen 1920 wide, a corner at x 2000
        // passes this side's limit of 2020 and one at 2030 does not.
        if (v.x > -100.0f && v.x < static_cast<float>(screen.width) + 100.0f && v.y > -100.0f &&
            v.y < static_cast<float>(screen.height) + 100.0f)
            nearScreen = true;
    }
    // This also covers a planet so large that its corners all lie beyond the margin while its body
    // still fills the view.
    if (planet.IsOnScreen())
    {
        nearScreen = true;
        planet.Draw();
        tooltip->Draw();
    }
}

void GUI_Encounter::DrawIcons()
{
    for (GUI_EncounterIcon* icon : facilityIcons)
        icon->Draw();
    for (GUI_PlayerFleetIcon* icon : fleetIcons)
        icon->Draw();
    for (GUI_AnomalyIcon* icon : anomalyIcons)
        icon->Draw();
}

void GUI_Encounter::DrawAll()
{
    GetD3DEngine().SetNormalBlending();
    // Only foreign planets are drawn between Begin and End; the player's worlds follow in a second
    // pass without the effect. End is called only if Begin succeeded.
    const bool shaders = ShadersOn();
    const bool begun = shaders && GShaderEffect::Begin(*planetEffect_);
    for (GUI_Encounter* window : AllEncounters())
    {
        if (window->world->territory != TERRITORY_PLAYER)
            window->DrawPlanet();
    }
    if (begun)
        GShaderEffect::End(*planetEffect_);
    // Together the two planet passes visit each window once, which refreshes nearScreen for the
    // passes below. Skipping DrawPlanet for a window would leave it with last frame's answer.
    for (GUI_Encounter* window : AllEncounters())
    {
        if (window->world->territory == TERRITORY_PLAYER)
            window->DrawPlanet();
    }
    for (GUI_Encounter* window : AllEncounters())
    {
        if (!window->nearScreen)
            continue;
        window->indicators[0]->Draw();
        window->indicators[1]->Draw();
        window->placement->Draw();
        window->orbit->Draw();
    }
    for (GUI_Encounter* window : AllEncounters())
    {
        if (!window->nearScreen)
            continue;
        window->highlight->Draw();
        window->indicators[2]->Draw();
        window->indicators[3]->Draw();
    }
    for (GUI_Encounter* window : AllEncounters())
    {
        // Marked rows are rebuilt even for worlds off screen, before the icons are drawn, so
        // DrawIcons does not meet a row from before the fleet moved.
        if (window->iconsOutOfDate)
        {
            window->RebuildFleetAndAnomalyIcons();
            window->Refresh();
            window->iconsOutOfDate = false;
        }
        if (window->nearScreen)
            window->DrawIcons();
    }
    for (GUI_Encounter* window : AllEncounters())
    {
        if (window->nearScreen && window->battleIcon != nullptr)
            window->battleIcon->Draw();
    }
    LibTextRenderer& text = GetTextRenderer();
    text.SetFont("zekton16.dds", 16.0f);
    const GUI_CampaignMap* map = GUI_CampaignMap::Live();
    // Names are drawn last, above the icons, and depend on the map's layer 2. Without a live map
    // they are drawn regardless.
    if (map == nullptr || map->layers[2])
    {
        for (GUI_Encounter* window : AllEncounters())
        {
            if (window->nearScreen)
                window->nameLabel->Draw();
        }
    }
    text.Flush();
}
