#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "../campaign/CampaignFixture.h"
#include "GuiTestSupport.h"
#include "StarMapFixture.h"
#include "campaign/CampaignSamples.h"
#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignAIManager.h"
#include "campaign/SIM_CampaignCaptureManager.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignFleetMerger.h"
#include "campaign/SIM_CampaignProgress.h"
#include "campaign/SIM_CampaignShip.h"
#include "campaign/SIM_CampaignState.h"
#include "campaignui/GUI_CampaignAttackArrow.h"
#include "campaignui/GUI_CampaignFleetDetails.h"
#include "campaignui/GUI_CampaignMap.h"
#include "campaignui/GUI_CampaignScreensHook.h"
#include "campaignui/GUI_Encounter.h"
#include "campaignui/GUI_PlanetIndicator.h"
#include "campaignui/GUI_PlayerFleetIcon.h"
#include "data/SIM_ShipDesign.h"
#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "gui/GUI_Tooltip.h"
#include "gui/GUI_WindowManager.h"

namespace
{
// The fixture map: 1 Hearth (home) - 2 Gatehold - 3 Reefmark (no fighters) - 4 Crownfall,
// 2 - 5 Ashmoor (no cruisers) - 4.
class FleetIconTest : public StarMapFixture
{
protected:
    void SetUp() override
    {
        StarMapFixture::SetUp();
        // A preview lasts one drawing.
        GetAttackArrows().Draw();
        SIM_CampaignFleetMerger::Clear();
    }
    void TearDown() override
    {
        SIM_CampaignFleetMerger::Clear();
        StarMapFixture::TearDown();
    }
    // A fleet that has stood at its world for a while (ships made this turn count as moved).
    static SIM_CampaignFleet* SettledFleet(int worldId, const char* design, int count)
    {
        SIM_CampaignFleet* fleet = CampaignTestWorld::FleetWith(World(worldId), design, count);
        for (SIM_CampaignShip* ship : fleet->ships)
            ship->moved = 0;
        fleet->UpdateTotals();
        return fleet;
    }
    static void AddShips(SIM_CampaignFleet* fleet, const char* design, int count)
    {
        SIM_CampaignFleet* helper = CampaignTestWorld::FleetWith(fleet->location, design, count);
        const auto ships = helper->ships;
        helper->ships.clear();
        for (SIM_CampaignShip* ship : ships)
        {
            ship->moved = 0;
            fleet->AddShip(ship);
        }
        helper->DeleteIfEmpty();
    }
    static GUI_PlayerFleetIcon* IconOf(const SIM_CampaignFleet* fleet)
    {
        for (GUI_PlayerFleetIcon* icon : GUI_PlayerFleetIcon::AllIcons())
        {
            if (icon->fleet == fleet)
                return icon;
        }
        return nullptr;
    }
    void MouseOnWorld(int id)
    {
        const GUI_Encounter* window = GUI_Encounter::WindowOf(World(id));
        MoveMouse(static_cast<int>(window->GetCentreX()), static_cast<int>(window->GetCentreY()));
    }
    void MouseOn(const GUI_BaseElement& element)
    {
        MoveMouse(static_cast<int>(element.GetCentreX()), static_cast<int>(element.GetCentreY()));
    }
};

// ---- status ----

TEST_F(FleetIconTest, StatusAndTooltipFollowTheFleet)
{
    SIM_CampaignFleet* fleet = SettledFleet(1, "ai_fed_line", 2);
    fleet->displayName = "Third Lance";
    GUI_PlayerFleetIcon icon(fleet);
    EXPECT_EQ(icon.status, GUI_PlayerFleetIcon::kStatusMovable);
    EXPECT_TRUE(icon.draggable);
    EXPECT_EQ(icon.GetName(), "CAMPAIGN_FLEETICON");
    const std::string hitpoints =
        FormatText("%s %s", GetString("FLEETICON_HITPOINTS").c_str(),
                   FormatThousands(static_cast<int>(fleet->totalHitpoints)).c_str());
    ASSERT_EQ(icon.tooltip->lines.size(), 2u);
    EXPECT_EQ(icon.tooltip->lines[0], "Third Lance");
    EXPECT_EQ(icon.tooltip->lines[1], hitpoints);
    EXPECT_FLOAT_EQ(icon.symbol.vertices[0].u, 0.5f);

    // A ship built this turn counts as moved: the tooltip says so and when it may go.
    fleet->ships[0]->moved = 1;
    GUI_PlayerFleetIcon::InvalidateAll();
    EXPECT_TRUE(icon.refreshPending);
    icon.RefreshStatus();
    EXPECT_EQ(icon.status, GUI_PlayerFleetIcon::kStatusMoved);
    ASSERT_EQ(icon.tooltip->lines.size(), 3u);
    EXPECT_EQ(icon.tooltip->lines[1], GetString("FLEETICON_NEWSHIPS"));
    EXPECT_FLOAT_EQ(icon.symbol.vertices[0].u, 0.0f);
    // A fleet that warped this turn remembers where from.
    fleet->originWorld = fleet->location;
    icon.RefreshStatus();
    EXPECT_EQ(icon.tooltip->lines[1], GetString("FLEETICON_MOVED"));
    fleet->originWorld = nullptr;

    fleet->committed = true;
    icon.RefreshStatus();
    EXPECT_EQ(icon.status, GUI_PlayerFleetIcon::kStatusBattlePending);
    EXPECT_EQ(icon.tooltip->lines[1], GetString("FLEETICON_BATTLEPENDING"));
    EXPECT_FLOAT_EQ(icon.symbol.vertices[0].u, 0.25f);
    fleet->committed = false;
}

// Ships captured in a battle join the fleet that won it: its icon's hit points count them at
// once, as its window does.
TEST_F(FleetIconTest, CapturedShipsCountInTheIconsHitPoints)
{
    GUI_CampaignScreensHook::Install();
    SIM_CampaignFleet* fleet = SettledFleet(1, "ai_fed_line", 2);
    fleet->ships[0]->integrity = 0.5f;
    fleet->UpdateTotals();
    GUI_PlayerFleetIcon icon(fleet);
    SIM_CampaignCaptureManager& captures = State().captures;
    captures.receivingFleet = fleet;
    SIM_CampaignShip* taken = NewSampleShip(State(), "ai_fed_line");
    taken->integrity = 0.25f;
    captures.captured.push_back(taken);
    captures.AddCapturedShipsToFleet();
    ASSERT_EQ(fleet->ships.size(), 3u);

    icon.Draw();
    GUI_CampaignFleetDetails* window = GUI_CampaignFleetDetails::Open(fleet);
    ASSERT_NE(window, nullptr);
    const std::string shown = FormatThousands(static_cast<int>(fleet->RemainingHitpoints()));
    EXPECT_EQ(window->hitPointsText, shown);
    EXPECT_EQ(icon.tooltip->lines.back(),
              FormatText("%s %s", GetString("FLEETICON_HITPOINTS").c_str(), shown.c_str()));
    GUI_CampaignScreensHook::Uninstall();
}

// The hull picture is the dearest ship's; an empty fleet cannot be dragged and shows nothing.
TEST_F(FleetIconTest, FlagshipAndEmptyFleets)
{
    SIM_CampaignFleet* fleet = SettledFleet(1, "ai_fed_interceptor", 1);
    AddShips(fleet, "ai_fed_line", 1);
    const SIM_ShipDesign* flagship = fleet->GetFlagshipDesign();
    ASSERT_NE(flagship, nullptr);
    for (const SIM_CampaignShip* ship : fleet->ships)
        EXPECT_LE(ship->DesignCost(), flagship->cost);

    SIM_CampaignFleet* empty = State().CreateFleet();
    empty->SetLocation(World(1));
    EXPECT_EQ(empty->GetFlagshipDesign(), nullptr);
    GUI_PlayerFleetIcon icon(empty);
    EXPECT_FALSE(icon.draggable);
    EXPECT_FALSE(icon.showPicture);
}

// ---- dragging ----

TEST_F(FleetIconTest, DragRefusedWhileCommitted)
{
    OpenMap();
    SIM_CampaignFleet* fleet = SettledFleet(1, "ai_fed_line", 1);
    fleet->committed = true;
    GUI_PlayerFleetIcon icon(fleet);
    icon.BeginDrag();
    EXPECT_FALSE(icon.dragging);
    EXPECT_EQ(GUI_PlayerFleetIcon::Dragged(), nullptr);
    fleet->committed = false;
    icon.BeginDrag();
    EXPECT_TRUE(icon.dragging);
    EXPECT_EQ(GUI_PlayerFleetIcon::Dragged(), &icon);
    icon.dragging = false;
    icon.OnDragEnd();
    EXPECT_EQ(GUI_PlayerFleetIcon::Dragged(), nullptr);
}

struct PreviewCase
{
    const char* name;
    int from;
    int to;
    SIM_CampaignTerritory territory;
    bool withFighters;
    int kind; // -1: no preview
};

class FleetPreviewTest : public FleetIconTest, public ::testing::WithParamInterface<PreviewCase>
{
};

// The preview arrow: 2 when only some ships can go, else 1 onto a player world, else 0.
TEST_P(FleetPreviewTest, PreviewArrowKind)
{
    const PreviewCase& c = GetParam();
    World(c.to)->territory = c.territory;
    SIM_CampaignFleet* fleet = SettledFleet(c.from, "ai_fed_line", 1);
    if (c.withFighters)
        AddShips(fleet, "ai_fed_interceptor", 1);
    OpenMap();
    GUI_PlayerFleetIcon icon(fleet);
    MouseOnWorld(c.to);
    icon.UpdateMovePreview();
    const GUI_CampaignAttackArrow::Arrow& preview = GetAttackArrows().preview;
    if (c.kind < 0)
    {
        EXPECT_EQ(preview.to, nullptr);
        return;
    }
    EXPECT_EQ(preview.from, World(c.from));
    EXPECT_EQ(preview.to, World(c.to));
    EXPECT_EQ(preview.kind, c.kind);
    // The preview lasts one frame.
    GetAttackArrows().Draw();
    EXPECT_EQ(GetAttackArrows().preview.to, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FleetPreviewTest,
    ::testing::Values(PreviewCase{"Attack", 1, 2, TERRITORY_ENEMY, false, 0},
                      PreviewCase{"Move", 1, 2, TERRITORY_PLAYER, false, 1},
                      PreviewCase{"PartlyMovable", 2, 3, TERRITORY_ENEMY, true, 2},
                      PreviewCase{"OwnWorld", 1, 1, TERRITORY_PLAYER, false, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// A fleet whose ships have moved shows no preview and moves nothing on a drop.
TEST_F(FleetIconTest, MovedFleetShowsNoPreviewAndStays)
{
    World(2)->territory = TERRITORY_ENEMY;
    SIM_CampaignFleet* fleet = SettledFleet(1, "ai_fed_line", 1);
    fleet->ships[0]->moved = 1;
    OpenMap();
    GUI_PlayerFleetIcon icon(fleet);
    MouseOnWorld(2);
    icon.UpdateMovePreview();
    EXPECT_EQ(GetAttackArrows().preview.to, nullptr);
    EXPECT_EQ(icon.Drop(), GUI_PlayerFleetIcon::DropOutcome::MovedAlready);
    EXPECT_EQ(fleet->location, World(1));
    EXPECT_TRUE(GetAttackArrows().arrows.empty());
    EXPECT_TRUE(State().battles.pending.empty());
}

// Dropped on a linked enemy world, the fleet goes there with an attack arrow and a battle.
TEST_F(FleetIconTest, DropOnALinkedEnemyWorldAttacks)
{
    World(2)->territory = TERRITORY_ENEMY;
    SIM_CampaignFleet* fleet = SettledFleet(1, "ai_fed_line", 2);
    OpenMap();
    GUI_PlayerFleetIcon icon(fleet);
    map_->RefreshReachability(&icon);
    MouseOnWorld(2);
    EXPECT_EQ(icon.Drop(), GUI_PlayerFleetIcon::DropOutcome::Moved);
    EXPECT_EQ(fleet->location, World(2));
    ASSERT_EQ(GetAttackArrows().arrows.size(), 1u);
    EXPECT_EQ(GetAttackArrows().arrows[0].kind, 0);
    EXPECT_EQ(State().battles.pending.size(), 1u);
    EXPECT_TRUE(fleet->HasMovedShip());
}

// A drop nowhere changes nothing.
TEST_F(FleetIconTest, DropOnEmptySpaceChangesNothing)
{
    SIM_CampaignFleet* fleet = SettledFleet(1, "ai_fed_line", 1);
    OpenMap();
    GUI_PlayerFleetIcon icon(fleet);
    MoveMouse(1000, 20);
    EXPECT_EQ(icon.Drop(), GUI_PlayerFleetIcon::DropOutcome::NotTaken);
    EXPECT_EQ(fleet->location, World(1));
    EXPECT_FALSE(fleet->HasMovedShip());
    EXPECT_TRUE(GetAttackArrows().arrows.empty());
}

// The whole gesture with the mouse: press on the icon, carry it over a linked enemy world,
// let go; the map is drawn in between as the game does.
TEST_F(FleetIconTest, DraggedWithTheMouseOntoALinkedWorld)
{
    World(2)->territory = TERRITORY_ENEMY;
    SIM_CampaignFleet* fleet = SettledFleet(1, "ai_fed_line", 2);
    OpenMap();
    Render();
    GUI_PlayerFleetIcon* icon = IconOf(fleet);
    ASSERT_NE(icon, nullptr);
    const int startX = static_cast<int>(icon->GetCentreX());
    const int startY = static_cast<int>(icon->GetCentreY());
    MoveMouse(startX, startY);
    PressLeft();
    GetWindowManager().OnLeftClick();
    EXPECT_TRUE(icon->pressed);
    Frame();
    EXPECT_EQ(GUI_PlayerFleetIcon::Dragged(), icon);
    MouseOnWorld(2);
    Frame();
    Render();
    EXPECT_TRUE(icon->leftDragStart);
    // Only the linked worlds stay lit while the fleet is carried.
    EXPECT_FALSE(GUI_Encounter::WindowOf(World(4))->active);
    EXPECT_NEAR(icon->GetCentreX(), GUI_Encounter::WindowOf(World(2))->GetCentreX(), 2.0f);
    ReleaseLeft();
    Frame();
    Render();
    EXPECT_EQ(GUI_PlayerFleetIcon::Dragged(), nullptr);
    EXPECT_EQ(fleet->location, World(2));
    ASSERT_EQ(GetAttackArrows().arrows.size(), 1u);
    EXPECT_EQ(GetAttackArrows().arrows[0].kind, 0);
    EXPECT_TRUE(GUI_Encounter::WindowOf(World(4))->active);
    // The worlds rebuild their icons at the next drawing; the moved fleet's is under its new
    // world, marked as waiting for its battle.
    Render();
    GUI_PlayerFleetIcon* moved = IconOf(fleet);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->Parent(), GUI_Encounter::WindowOf(World(2)));
    EXPECT_EQ(moved->status, GUI_PlayerFleetIcon::kStatusBattlePending);
}

// ---- merging ----

// Dropped on another fleet's icon at the same world, the merge is queued and carried out at
// the end of the frame: the target takes every ship, the source is gone.
TEST_F(FleetIconTest, DropOnAFleetAtTheSameWorldMerges)
{
    SIM_CampaignFleet* source = SettledFleet(1, "ai_fed_line", 1);
    SIM_CampaignFleet* target = SettledFleet(1, "ai_fed_line", 2);
    const int sourceId = source->fleetId;
    OpenMap();
    GUI_PlayerFleetIcon* sourceIcon = IconOf(source);
    GUI_PlayerFleetIcon* targetIcon = IconOf(target);
    ASSERT_NE(sourceIcon, nullptr);
    ASSERT_NE(targetIcon, nullptr);
    MouseOn(*targetIcon);
    EXPECT_EQ(sourceIcon->Drop(), GUI_PlayerFleetIcon::DropOutcome::Merged);
    EXPECT_EQ(SIM_CampaignFleetMerger::QueuedSource(), source);
    // Nothing changes before the frame is over.
    EXPECT_EQ(target->ships.size(), 2u);

    GUI_PlayerFleetIcon::ExecuteQueuedMerge();
    EXPECT_EQ(target->ships.size(), 3u);
    for (const SIM_CampaignShip* ship : target->ships)
        EXPECT_EQ(ship->fleet, target);
    EXPECT_EQ(State().progress.FindFleetById(sourceId), nullptr);
    const auto& atHome = World(1)->fleets;
    EXPECT_EQ(std::count(atHome.begin(), atHome.end(), target), 1);
    EXPECT_EQ(SIM_CampaignFleetMerger::QueuedSource(), nullptr);
    // The world's icons were rebuilt: none is left for the merged fleet.
    for (GUI_PlayerFleetIcon* icon : GUI_Encounter::WindowOf(World(1))->fleetIcons)
        EXPECT_NE(icon->fleet, nullptr);
    EXPECT_EQ(GUI_Encounter::WindowOf(World(1))->fleetIcons.size(), atHome.size());
}

// A fleet icon of another world under the mouse does not merge.
TEST_F(FleetIconTest, DropOnAFleetAtAnotherWorldDoesNotMerge)
{
    World(2)->territory = TERRITORY_PLAYER;
    SIM_CampaignFleet* source = SettledFleet(1, "ai_fed_line", 1);
    SIM_CampaignFleet* other = SettledFleet(2, "ai_fed_line", 1);
    OpenMap();
    GUI_PlayerFleetIcon* sourceIcon = IconOf(source);
    ASSERT_NE(sourceIcon, nullptr);
    MouseOn(*IconOf(other));
    EXPECT_NE(sourceIcon->Drop(), GUI_PlayerFleetIcon::DropOutcome::Merged);
    EXPECT_EQ(SIM_CampaignFleetMerger::QueuedSource(), nullptr);
    GUI_PlayerFleetIcon::ExecuteQueuedMerge();
    EXPECT_EQ(other->ships.size(), 1u);
}

// ---- planet gauges ----

class PlanetIndicatorTest : public FleetIconTest
{
protected:
    // Zooms onto Hearth at the given zoom, its window laid out for it.
    void ZoomOntoHome(float zoom)
    {
        map_->zoom = zoom;
        map_->focusX = GUI_CampaignMap::WorldMapX(*World(1));
        map_->focusY = GUI_CampaignMap::WorldMapY(*World(1));
        map_->UpdateViewOrigin();
        GUI_Encounter::LayoutAll();
    }
    GUI_PlanetIndicator* Gauge(int kind, int style)
    {
        return GUI_Encounter::WindowOf(World(1))
            ->indicators[static_cast<std::size_t>(kind + 2 * style)];
    }
};

// A threat of 0.37 reads "(37%)" and fills 37 % of a red gauge; full loyalty fills the green.
TEST_F(PlanetIndicatorTest, ValuesComeFromTheModel)
{
    SIM_CampaignEncounter* home = World(1);
    home->territory = TERRITORY_PLAYER;
    ASSERT_NE(home->aiManager, nullptr);
    home->aiManager->threat.value = 0.37f;
    home->loyalty.value = 1.0f;
    OpenMap();
    GUI_PlanetIndicator* threat =
        Gauge(GUI_PlanetIndicator::kThreat, GUI_PlanetIndicator::kPlanetGauge);
    GUI_PlanetIndicator* loyalty =
        Gauge(GUI_PlanetIndicator::kLoyalty, GUI_PlanetIndicator::kPlanetGauge);
    threat->RefreshTooltip();
    loyalty->RefreshTooltip();
    EXPECT_EQ(threat->tooltip->lines.back(),
              GetString("PLANET_INDICATOR_THREAT_TOOLTIP") + " (37%)");
    EXPECT_EQ(loyalty->tooltip->lines.back(),
              GetString("PLANET_INDICATOR_LOYALTY_TOOLTIP") + " (100%)");

    ZoomOntoHome(threat->scale);
    ASSERT_TRUE(threat->PlaceSprites(false));
    EXPECT_FLOAT_EQ(threat->fade, 1.0f);
    const float s = threat->size;
    EXPECT_FLOAT_EQ(s, static_cast<float>(GUI_Encounter::WindowOf(home)->height) * 1.3f);
    EXPECT_NEAR(threat->fill.height, 0.37f * s, 1e-3f);
    EXPECT_FLOAT_EQ(threat->fill.width, s / 2.0f);
    EXPECT_NEAR(threat->fill.vertices[0].v, 0.63f, 1e-5f);
    // The fill rises from the gauge's bottom.
    EXPECT_NEAR(threat->fill.vertices[2].y, threat->background.vertices[2].y, 1e-3f);
    EXPECT_EQ(threat->GetColour(false), 0xDCC82020u);
    EXPECT_EQ(threat->GetColour(true), 0xFAF04848u);

    ASSERT_TRUE(loyalty->PlaceSprites(false));
    EXPECT_FLOAT_EQ(loyalty->fill.height, s);
    EXPECT_EQ(loyalty->GetColour(false), 0xDC20C820u);
    // The loyalty gauge is the mirror image, right of the planet.
    EXPECT_GT(loyalty->background.vertices[0].x, threat->background.vertices[0].x);
    EXPECT_FLOAT_EQ(loyalty->background.vertices[0].u, 0.5f);
    EXPECT_FLOAT_EQ(loyalty->background.vertices[1].u, 0.0f);
}

TEST_F(PlanetIndicatorTest, NoGaugeOnAWorldNotThePlayers)
{
    World(1)->territory = TERRITORY_ENEMY;
    OpenMap();
    ZoomOntoHome(Gauge(0, 0)->scale);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(Gauge(i % 2, i / 2)->PlaceSprites(false));
}

// The planet gauge fades in over the ten zoom units below the close-up zoom; the map gauge
// fades out over the same range, and at most to 0.4 while the world is dimmed.
TEST_F(PlanetIndicatorTest, GaugesCrossfadeWithTheZoom)
{
    World(1)->territory = TERRITORY_PLAYER;
    OpenMap();
    GUI_PlanetIndicator* planet = Gauge(0, GUI_PlanetIndicator::kPlanetGauge);
    GUI_PlanetIndicator* mapGauge = Gauge(0, GUI_PlanetIndicator::kMapGauge);
    const float closeUp = planet->scale;
    EXPECT_FLOAT_EQ(closeUp, (768.0f - 340.0f) / World(1)->mapIconSize);
    ZoomOntoHome(closeUp - 5.0f);
    ASSERT_TRUE(planet->PlaceSprites(false));
    ASSERT_TRUE(mapGauge->PlaceSprites(false));
    EXPECT_NEAR(planet->fade, 0.5f, 1e-4f);
    EXPECT_NEAR(mapGauge->fade, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(mapGauge->size, World(1)->mapIconSize * 2.0f * (closeUp - 5.0f));
    // The map gauge's alpha is halved.
    EXPECT_EQ(mapGauge->GetColour(false) >> 24, static_cast<uint32_t>(0.5f * 220.0f) / 2u);
    mapGauge->SetActive(false);
    ASSERT_TRUE(mapGauge->PlaceSprites(false));
    EXPECT_NEAR(mapGauge->fade, 0.4f, 1e-4f);
    ZoomOntoHome(closeUp);
    ASSERT_TRUE(mapGauge->PlaceSprites(false));
    EXPECT_FLOAT_EQ(mapGauge->fade, 0.0f);
}

// The hover test follows the ring: on the band of the gauge, not inside the planet, not on
// the other side.
TEST_F(PlanetIndicatorTest, HoverFollowsTheRing)
{
    World(1)->territory = TERRITORY_PLAYER;
    OpenMap();
    GUI_PlanetIndicator* threat = Gauge(GUI_PlanetIndicator::kThreat, 0);
    GUI_PlanetIndicator* loyalty = Gauge(GUI_PlanetIndicator::kLoyalty, 0);
    ZoomOntoHome(threat->scale);
    ASSERT_TRUE(threat->PlaceSprites(false));
    ASSERT_TRUE(loyalty->PlaceSprites(false));
    const GUI_Encounter* home = GUI_Encounter::WindowOf(World(1));
    const float cx = home->GetCentreX();
    const float cy = home->GetCentreY();
    const float w = threat->size / 2.0f;
    MoveMouse(static_cast<int>(cx - 0.95f * w), static_cast<int>(cy));
    EXPECT_TRUE(threat->IsMouseOverGauge());
    EXPECT_FALSE(loyalty->IsMouseOverGauge());
    MoveMouse(static_cast<int>(cx + 0.95f * w), static_cast<int>(cy));
    EXPECT_TRUE(loyalty->IsMouseOverGauge());
    EXPECT_FALSE(threat->IsMouseOverGauge());
    MoveMouse(static_cast<int>(cx - 0.5f * w), static_cast<int>(cy));
    EXPECT_FALSE(threat->IsMouseOverGauge());
    MoveMouse(static_cast<int>(cx), static_cast<int>(cy));
    EXPECT_FALSE(threat->IsMouseOverGauge());
}
} // namespace
