/*
 * Checks how the star map draws anomaly icons, battle markers and attack arrows, and how the
 * arrows' labels find room. Table-driven suites pass plain values to static functions such as
 * AlphaFor and LayOutLabels, while the fixture tests open a map, call Place, PlaceArrow or
 * LabelBoxes and read back sprite corners and rectangles. Positions come from the windows that
 * GUI_Encounter::WindowOf returns, so a test that changes the zoom or focus has to lay the windows
 * out again first. The arrow list behind GetAttackArrows and the pending battles in State() are
 * the state that tests and widgets share.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "../campaign/CampaignFixture.h"
#include "GuiTestSupport.h"
#include "StarMapFixture.h"
#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignPendingBattle.h"
#include "campaign/SIM_CampaignShip.h"
#include "campaign/SIM_CampaignState.h"
#include "campaignui/GUI_AnomalyIcon.h"
#include "campaignui/GUI_BattleIcon.h"
#include "campaignui/GUI_CampaignAttackArrow.h"
#include "campaignui/GUI_CampaignMap.h"
#include "campaignui/GUI_CampaignMinimap.h"
#include "campaignui/GUI_CampaignScreensHook.h"
#include "campaignui/GUI_Encounter.h"
#include "campaignui/GUI_PlayerFleetIcon.h"
#include "data/SIM_Anomaly.h"

namespace
{
// Reads the top byte of the first corner's colour, so 0xC8F08080 gives 200. The other three
// corners are not looked at: a sprite whose corners fade differently would be judged by corner 0
// alone.
int AlphaOf(const BaseSprite& sprite)
{
    return static_cast<int>(sprite.vertices[0].color >> 24);
}

// Averages the four corners instead of taking corner 0 plus half the width, so the result also
// holds for a turned sprite such as a piece of a slanted arrow. The fixed divisor relies on a
// sprite having exactly four vertices.
float CentreX(const BaseSprite& sprite)
{
    float x = 0.0f;
    for (const GVertex& v : sprite.vertices)
        x += v.x;
    return x / 4.0f;
}

float CentreY(const BaseSprite& sprite)
{
    float y = 0.0f;
    for (const GVertex& v : sprite.vertices)
        y += v.y;
    return y / 4.0f;
}

// ---- anomaly icons -----------------------------------------------------------------------

struct AlphaCase
{
    // The expected alphas fit a straight fade, 255 * (15 - zoom) / 10, held within 0 to 255 and
    // cut to a whole number: zoom 10 gives 127.5, hence 127.
    float zoom;
    // Without emphasis the alpha is capped at 63, not scaled down. At zoom 10 the fade value 127
    // is cut to 63, but at zoom 14 the fade value 25 is already below the cap and stays 25; a
    // quarter of it would be 6.
    bool emphasised;
    int alpha;
};

class AnomalyAlphaTest : public ::testing::TestWithParam<AlphaCase>
{
};

TEST_P(AnomalyAlphaTest, FadesBetweenZoomFiveAndFifteen)
{
    const AlphaCase& c = GetParam();
    EXPECT_EQ(GUI_AnomalyIcon::AlphaFor(c.zoom, c.emphasised), c.alpha);
}

// Zooms 5 and 15 are the two ends of the fade, and 1 and 30 lie outside it, so the cases also
// catch a fade that runs on past 255 or below zero.
INSTANTIATE_TEST_SUITE_P(Cases, AnomalyAlphaTest,
                         ::testing::Values(AlphaCase{1.0f, true, 255}, AlphaCase{5.0f, true, 255},
                                           AlphaCase{10.0f, true, 127}, AlphaCase{15.0f, true, 0},
                                           AlphaCase{30.0f, true, 0}, AlphaCase{1.0f, false, 63},
                                           AlphaCase{10.0f, false, 63},
                                           AlphaCase{14.0f, false, 25}));

struct CellCase
{
    const char* kind;
    // Counted row by row from 0 in a grid four cells wide: 13 is row 3, column 1, since 3 * 4 + 1
    // = 13.
    int cell;
};

class AnomalyCellTest : public ::testing::TestWithParam<CellCase>
{
};

TEST_P(AnomalyCellTest, PicksTheCellOfItsKind)
{
    const SIM_Anomaly anomaly(GetParam().kind, 0.0f, false);
    EXPECT_EQ(GUI_AnomalyIcon::CellFor(&anomaly), GetParam().cell);
}

INSTANTIATE_TEST_SUITE_P(Cases, AnomalyCellTest,
                         ::testing::Values(CellCase{"FIGHTERS_INOPERABLE", 14},
                                           CellCase{"CRUISERS_INOPERABLE", 13},
                                           CellCase{"SHIELD_STRENGTH", 15}));

// The fixture campaign with its star map, every world on the screen.
class CampaignMarkersTest : public StarMapFixture
{
protected:
    void SetUp() override
    {
        StarMapFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so control still
        // comes back here. The check keeps OpenMap from running on a campaign that was not fully
        // built.
        if (!HasFatalFailure())
            OpenMap();
    }
};

TEST_F(CampaignMarkersTest, AnAnomalyIconTakesTheLowerLeftQuarterOfTheSheet)
{
    SIM_Anomaly anomaly("CRUISERS_INOPERABLE", 0.0f, false);
    GUI_AnomalyIcon icon(&anomaly, GUI_Encounter::WindowOf(World(1)));
    // Cell 13 of the 4 x 4 grid inside u 0..0.25, v 0.5..1.
    EXPECT_FLOAT_EQ(icon.picture.vertices[0].u, 0.0625f);
    // A cell is 0.25 / 4 = 0.0625 wide and 0.5 / 4 = 0.125 high. Column 1 therefore spans u 0.0625
    // to 0.125, and row 3 spans v 0.5 + 3 * 0.125 = 0.875 to 1. Corner 0 is the top left and
    // corner 3 the bottom right.
    EXPECT_FLOAT_EQ(icon.picture.vertices[3].u, 0.125f);
    EXPECT_FLOAT_EQ(icon.picture.vertices[0].v, 0.875f);
    EXPECT_FLOAT_EQ(icon.picture.vertices[3].v, 1.0f);
    // Place takes its size and position from the rectangle, so SetRect has to come first: 100 to
    // 120 gives a width of 20 and a centre of 110.
    icon.SetRect(100, 100, 120, 120);
    icon.Place(10.0f);
    EXPECT_EQ(AlphaOf(icon.picture), 127);
    EXPECT_FLOAT_EQ(icon.picture.width, 20.0f);
    EXPECT_FLOAT_EQ(CentreX(icon.picture), 110.0f);
    // The active flag plays the part of the emphasis in AlphaFor: the icon above got 127 at zoom
    // 10, the emphasised value, and with the flag cleared it gets the capped 63 even at zoom 1.
    icon.active = false;
    icon.Place(1.0f);
    EXPECT_EQ(AlphaOf(icon.picture), 63);
}

// ---- battle markers ----------------------------------------------------------------------

struct GrowCase
{
    double ms;
    // Marker width as a share of the world window's width. The cases fit 0.25 + 0.75 * ms / 500,
    // held at 1 from 500 ms on: 250 ms gives 0.25 + 0.375 = 0.625.
    float share;
    int alpha;
};

// Takes its parameter through WithParamInterface because CampaignMarkersTest already brings in
// ::testing::Test; TestWithParam would add a second copy of that base.
class BattleMarkerGrowthTest : public CampaignMarkersTest,
                               public ::testing::WithParamInterface<GrowCase>
{
};

TEST_P(BattleMarkerGrowthTest, GrowsAndFadesInOverHalfASecond)
{
    const GrowCase& c = GetParam();
    GUI_Encounter* window = GUI_Encounter::WindowOf(World(2));
    GUI_BattleIcon marker(window);
    // The time is passed in as an argument, so the test picks a moment of the growth without
    // waiting for a clock. The centre checks below hold for all four moments: the marker grows
    // about the window's middle, not from a corner.
    marker.Place(c.ms);
    const float w = static_cast<float>(window->width);
    EXPECT_NEAR(marker.picture.width, c.share * w, 0.01f);
    EXPECT_EQ(AlphaOf(marker.picture), c.alpha);
    EXPECT_NEAR(CentreX(marker.picture), window->GetCentreX(), 0.01f);
    EXPECT_NEAR(CentreY(marker.picture), window->GetCentreY(), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Cases, BattleMarkerGrowthTest,
                         ::testing::Values(GrowCase{0.0, 0.25f, 0}, GrowCase{250.0, 0.625f, 127},
                                           GrowCase{500.0, 1.0f, 255},
                                           GrowCase{2000.0, 1.0f, 255}));

TEST_F(CampaignMarkersTest, RefreshingMarksExactlyTheWorldsWithPendingBattles)
{
    auto battle = std::make_unique<SIM_CampaignPendingBattle>();
    battle->target = World(3);
    State().battles.pending.push_back(std::move(battle));
    // World 2 has no pending battle in this test, so rebuilding its icon and then refreshing the
    // whole map must both leave it without a marker. World 3 gets its marker from RefreshAll
    // alone.
    GUI_Encounter::WindowOf(World(2))->RebuildBattleIcon();
    GUI_BattleIcon::RefreshAll(State());
    EXPECT_NE(GUI_Encounter::WindowOf(World(3))->battleIcon, nullptr);
    EXPECT_EQ(GUI_Encounter::WindowOf(World(2))->battleIcon, nullptr);
    State().battles.pending.clear();
}

// ---- attack arrows -----------------------------------------------------------------------

struct ArrowCase
{
    int from;
    int to;
    int kind;
    // The top byte is the alpha, 0xC8 or 200 in all four cases, so arrows are slightly see-through
    // whatever their kind; the lower three bytes tell the kinds apart.
    uint32_t colour;
};

class AttackArrowTest : public CampaignMarkersTest, public ::testing::WithParamInterface<ArrowCase>
{
};

TEST_P(AttackArrowTest, RunsFromTheSourceRimToTheTargetRim)
{
    const ArrowCase& c = GetParam();
    GUI_CampaignAttackArrow& arrows = GetAttackArrows();
    const GUI_Encounter* a = GUI_Encounter::WindowOf(World(c.from));
    const GUI_Encounter* b = GUI_Encounter::WindowOf(World(c.to));
    // The initialiser names the target first and the source second, the reverse of Add and
    // SetPreview. Swapping the two would turn the arrow round, which the distances below would
    // show.
    ASSERT_TRUE(arrows.PlaceArrow({World(c.to), World(c.from), c.kind, {}}));
    const float ax = a->GetCentreX();
    const float ay = a->GetCentreY();
    const float bx = b->GetCentreX();
    const float by = b->GetCentreY();
    const float dist = std::hypot(bx - ax, by - ay);
    // The end pieces are 16 px wide at zoom 1 and grow with the map.
    const float w = 16.0f * map_->zoom;
    // Projects a piece's centre onto the line from source to target, giving its distance in pixels
    // from the source's centre. The same checks then work for an arrow in any direction, including
    // the pair of cases that swap worlds 1 and 2.
    auto along = [&](const BaseSprite& s)
    { return ((CentreX(s) - ax) * (bx - ax) + (CentreY(s) - ay) * (by - ay)) / dist; };
    // Half the window's width is taken as the world's radius. The tail's centre lies half a piece
    // beyond that, so its outer edge touches the rim instead of covering the world; the head
    // mirrors this at the target.
    EXPECT_NEAR(along(arrows.tail), a->width / 2.0f + w / 2.0f, 0.05f);
    EXPECT_NEAR(along(arrows.head), dist - b->width / 2.0f - w / 2.0f, 0.05f);
    EXPECT_LT(along(arrows.tail), along(arrows.shaft));
    EXPECT_LT(along(arrows.shaft), along(arrows.head));
    EXPECT_FLOAT_EQ(arrows.head.width, w);
    // The head's texture top (where the point is) faces the target.
    const float topX = (arrows.head.vertices[0].x + arrows.head.vertices[1].x) / 2.0f;
    const float topY = (arrows.head.vertices[0].y + arrows.head.vertices[1].y) / 2.0f;
    // Corners 0 and 1 are the texture's top edge. If their midpoint were farther from the target
    // than the head's centre, the point would be facing backwards even though the head sat in the
    // right place.
    EXPECT_LT(std::hypot(bx - topX, by - topY),
              std::hypot(bx - CentreX(arrows.head), by - CentreY(arrows.head)));
    for (const BaseSprite* piece : {&arrows.tail, &arrows.shaft, &arrows.head})
        EXPECT_EQ(piece->vertices[2].color, c.colour);
}

INSTANTIATE_TEST_SUITE_P(Cases, AttackArrowTest,
                         ::testing::Values(ArrowCase{1, 2, 0, 0xC8F08080u},
                                           ArrowCase{2, 1, 1, 0xC880F080u},
                                           ArrowCase{2, 5, 2, 0xC8F0BE80u},
                                           ArrowCase{4, 3, 0, 0xC8F08080u}));

TEST_F(CampaignMarkersTest, ThePreviewLastsOneFrameAndTheListStays)
{
    GUI_CampaignAttackArrow& arrows = GetAttackArrows();
    arrows.Add(World(1), World(2), 0);
    arrows.SetPreview(World(2), World(5), 2);
    EXPECT_EQ(arrows.preview.from, World(2));
    EXPECT_EQ(arrows.preview.to, World(5));
    Render();
    arrows.Draw();
    // A null source marks the preview as unset. Since drawing drops it, a caller that wants it on
    // the next frame has to call SetPreview again, whereas an arrow from Add stays until Clear.
    EXPECT_EQ(arrows.preview.from, nullptr);
    ASSERT_EQ(arrows.arrows.size(), 1u);
    EXPECT_EQ(arrows.arrows[0].from, World(1));
    EXPECT_EQ(arrows.arrows[0].to, World(2));
    arrows.Clear();
    EXPECT_TRUE(arrows.arrows.empty());
}

// Three fleets sent from one world to another: their labels, all wanting the middle of the
// one arrow, stand one above the other, and none covers a world, its name or a fleet.
TEST_F(CampaignMarkersTest, TheLabelsOfFleetsSentToOneWorldCanAllBeRead)
{
    // Puts fleets at the source world so that their icons stand near the arrow as further
    // obstacles. The icons have to be rebuilt and laid out before LabelBoxes is called, as it is
    // their rectangles the labels must avoid.
    for (int i = 0; i < 2; ++i)
        CampaignTestWorld::FleetWith(World(1), "ai_fed_line", 1);
    GUI_Encounter::WindowOf(World(1))->RebuildFleetIcons();
    GUI_Encounter::LayoutAll();
    GUI_CampaignAttackArrow& arrows = GetAttackArrows();
    arrows.Add(World(1), World(2), 0, "First Fleet: Heron");
    arrows.Add(World(1), World(2), 0, "Second Fleet: Condor Bastion");
    arrows.Add(World(1), World(2), 0, "Iron Wardens: Kestrel x16");
    // An arrow with no label still gets an entry, with empty text, so that the index of a box
    // matches the order of the Add calls.
    arrows.Add(World(2), World(5), 1);
    const auto boxes = arrows.LabelBoxes();
    ASSERT_EQ(boxes.size(), 4u);
    // Guards the icon loop below, which would pass without checking anything if no fleet icons
    // existed.
    ASSERT_GE(GUI_PlayerFleetIcon::AllIcons().size(), 2u);
    EXPECT_TRUE(boxes[3].second.empty()) << "an arrow without a label has no box";
    std::vector<GRect> worlds;
    for (const SIM_CampaignEncounter* world : State().Map()->Worlds())
    {
        const GUI_Encounter* window = GUI_Encounter::WindowOf(world);
        ASSERT_NE(window, nullptr);
        worlds.push_back(
            {window->rect.left, window->rect.top, window->rect.right, window->rect.bottom});
    }
    // Strict comparisons let boxes share an edge: one ending at y = 98 and one starting there do
    // not meet.
    const auto meet = [](const GRect& a, const GRect& b)
    { return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom; };
    for (std::size_t i = 0; i < 3; ++i)
    {
        const GRect& box = boxes[i].first;
        EXPECT_FALSE(boxes[i].second.empty());
        EXPECT_GT(box.right, box.left);
        for (std::size_t j = i + 1; j < 3; ++j)
            EXPECT_FALSE(meet(box, boxes[j].first)) << i << " over " << j;
        for (const GRect& world : worlds)
            EXPECT_FALSE(meet(box, world)) << "label " << i << " over a world";
        for (const GUI_PlayerFleetIcon* icon : GUI_PlayerFleetIcon::AllIcons())
        {
            EXPECT_FALSE(
                meet(box, {icon->rect.left, icon->rect.top, icon->rect.right, icon->rect.bottom}))
                << "label " << i << " over a fleet";
        }
    }
}

// A fleet sent between the leftmost worlds, seen in the whole map and in the close view of a
// battle's world: its label lies on the screen and starts with the fleet's name.
struct EdgeLabelCase
{
    // Becomes the end of the test's name through the lambda given to INSTANTIATE_TEST_SUITE_P.
    // GoogleTest accepts letters, digits and underscores there, and names within a suite must
    // differ.
    const char* name;
    float zoom;
    float focusX;
    float focusY;
};

class EdgeLabelTest : public CampaignMarkersTest,
                      public ::testing::WithParamInterface<EdgeLabelCase>
{
};

TEST_P(EdgeLabelTest, TheLabelStaysOnTheScreenWithTheFleetsName)
{
    const EdgeLabelCase& c = GetParam();
    map_->zoom = c.zoom;
    map_->focusX = c.focusX;
    map_->focusY = c.focusY;
    // The order matters: the focus is clamped first, the view origin is worked out from the
    // clamped focus, and the windows are then placed from that origin. Reading a window's centre
    // before LayoutAll would give its place in the old view.
    map_->ClampFocus();
    map_->UpdateViewOrigin();
    GUI_Encounter::LayoutAll();
    const GUI_Encounter* hearth = GUI_Encounter::WindowOf(World(1));
    const GUI_Encounter* gatehold = GUI_Encounter::WindowOf(World(2));
    ASSERT_NE(hearth, nullptr);
    ASSERT_NE(gatehold, nullptr);
    // The arrow's middle lies nearer an edge than half a long label.
    const float middle = (hearth->GetCentreX() + gatehold->GetCentreX()) / 2.0f;
    // Checks the case itself: if the arrow's middle were well inside the screen, the label would
    // fit without being moved and the test would prove nothing.
    ASSERT_TRUE(middle < 150.0f || middle > guitest::kScreenWidth - 150.0f) << middle;
    GUI_CampaignAttackArrow& arrows = GetAttackArrows();
    arrows.Add(World(2), World(1), 1,
               "Harmony: Albatross Gun Cruiser, Heron Escort, Kestrel Interceptor x16");
    arrows.SetPreview(World(1), World(2), 0, "Iron Vanguard: Condor Bastion, Heron Escort");
    const auto boxes = arrows.LabelBoxes();
    // The preview is counted too and comes after the listed arrows, so index 0 is the arrow from
    // Add and index 1 the preview.
    ASSERT_EQ(boxes.size(), 2u);
    const char* fleets[] = {"Harmony:", "Iron Vanguard:"};
    for (std::size_t i = 0; i < boxes.size(); ++i)
    {
        const GRect& box = boxes[i].first;
        EXPECT_GT(box.right, box.left) << i;
        EXPECT_GE(box.left, 0) << i;
        EXPECT_GE(box.top, 0) << i;
        EXPECT_LE(box.right, guitest::kScreenWidth) << i;
        EXPECT_LE(box.bottom, guitest::kScreenHeight) << i;
        // rfind with position 0 can match only at the start, so this is a "starts with" test. It
        // leaves the end of the text open, so a label may be shortened as long as the fleet's name
        // survives.
        EXPECT_EQ(boxes[i].second.rfind(fleets[i], 0), 0u) << boxes[i].second;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EdgeLabelTest,
                         ::testing::Values(
                             // The leftmost world 30 px from the screen's edge.
                             EdgeLabelCase{"AtTheLeftEdge", 1.0f, 582.0f, 300.0f},
                             // A battle's close view of the world the fleet goes to.
                             EdgeLabelCase{"CloseView", GUI_CampaignMap::kMaxZoom, 300.0f, 300.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The close view of a battle's world with the minimap in the bottom-left corner: three fleets
// sent far below the view have their labels moved in to the screen's bottom-left corner, where
// the minimap lies over them; they keep off it as off the screen's edge, each still readable.
TEST_F(CampaignMarkersTest, LabelsMovedInKeepOffTheMinimap)
{
    // The view is zoomed in fully and then clamped, so the asked-for focus may shift; the check on
    // the uncovered labels below confirms that the view still sends a label into the corner.
    map_->zoom = GUI_CampaignMap::kMaxZoom;
    map_->focusX = 500.0f;
    map_->focusY = 200.0f;
    map_->ClampFocus();
    map_->UpdateViewOrigin();
    GUI_Encounter::LayoutAll();
    GUI_CampaignAttackArrow& arrows = GetAttackArrows();
    const char* fleets[] = {"Iron Vanguard:", "Harmony:", "Ember Watch:"};
    arrows.Add(World(2), World(5), 1, "Iron Vanguard: Condor Bastion, Heron Escort");
    arrows.Add(World(2), World(5), 1, "Harmony: Albatross Gun Cruiser");
    arrows.Add(World(2), World(5), 1, "Ember Watch: Kestrel Interceptor x16");
    const auto meet = [](const GRect& a, const GRect& b)
    { return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom; };

    GUI_CampaignMinimap* minimap = GUI_CampaignMinimap::Open();
    ASSERT_NE(minimap, nullptr);
    const GRect cover{minimap->rect.left, minimap->rect.top, minimap->rect.right,
                      minimap->rect.bottom};
    // Without the minimap the labels go to that corner.
    minimap->visible = false;
    // The minimap is open but hidden here, and its flag is the one thing changed before the second
    // call. A difference between the two results therefore comes from LabelBoxes heeding the flag,
    // with no new layout needed in between.
    const auto uncovered = arrows.LabelBoxes();
    ASSERT_EQ(uncovered.size(), 3u);
    EXPECT_TRUE(meet(uncovered[0].first, cover)) << "the case puts a label where the minimap is";
    minimap->visible = true;

    const auto boxes = arrows.LabelBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    for (std::size_t i = 0; i < boxes.size(); ++i)
    {
        const GRect& box = boxes[i].first;
        EXPECT_GT(box.right, box.left) << i;
        EXPECT_FALSE(meet(box, cover)) << "label " << i << " under the minimap";
        EXPECT_GE(box.left, 0) << i;
        EXPECT_GE(box.top, 0) << i;
        EXPECT_LE(box.right, guitest::kScreenWidth) << i;
        EXPECT_LE(box.bottom, guitest::kScreenHeight) << i;
        EXPECT_EQ(boxes[i].second.rfind(fleets[i], 0), 0u) << boxes[i].second;
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(meet(box, boxes[j].first)) << i << " over " << j;
    }
    GUI_CampaignMinimap::CloseLive();
}

// One call of LayOutLabels with its expected result. Rectangles are written left, top, right,
// bottom, and the expected boxes follow the order of the wanted ones, which is also the order in
// which labels claim their room.
struct LabelLayoutCase
{
    const char* name;
    std::vector<GRect> wanted;
    // Avoided by moving up or down in steps; the label keeps its left and right edges.
    std::vector<GRect> obstacles;
    std::vector<GRect> expected;
    // Left at zero, it means no limit: the "Free" label stays at 100, 100 although that lies
    // outside an empty rectangle.
    GRect bounds{};
    // Treated like the screen's edge rather than like a world: a label is first pushed off by the
    // shorter way, sideways included, and heights that would put it back on a cover are passed
    // over.
    std::vector<GRect> covers{};
};

class LabelLayoutTest : public ::testing::TestWithParam<LabelLayoutCase>
{
};

TEST_P(LabelLayoutTest, EachLabelTakesTheNearestFreeHeight)
{
    const LabelLayoutCase& c = GetParam();
    const std::vector<GRect> placed =
        GUI_CampaignAttackArrow::LayOutLabels(c.wanted, c.obstacles, c.bounds, c.covers);
    ASSERT_EQ(placed.size(), c.expected.size());
    for (std::size_t i = 0; i < placed.size(); ++i)
    {
        EXPECT_EQ(placed[i].left, c.expected[i].left) << i;
        EXPECT_EQ(placed[i].top, c.expected[i].top) << i;
        EXPECT_EQ(placed[i].right, c.expected[i].right) << i;
        EXPECT_EQ(placed[i].bottom, c.expected[i].bottom) << i;
    }
}

// A step is the label's height plus 2, here 20. In "OffAWorld" one step down clears the world's
// bottom at 115, while going up takes three steps. In "UpOffTheMinimap" the way up is 758 - 640 =
// 118 px against 192 sideways; the second label then tries 602 to 620, hits the world, and settles
// at 582 to 600, touching its top. In "BesideATallMinimap" sideways is 200 - 10 = 190 px against
// 318 - 100 = 218 upward; from there one step up and one down are equally near, and up wins.
INSTANTIATE_TEST_SUITE_P(
    Cases, LabelLayoutTest,
    ::testing::Values(
        LabelLayoutCase{"Free", {{100, 100, 200, 118}}, {}, {{100, 100, 200, 118}}},
        // The same place three times: up one step, then down one (steps of 18 + 2).
        LabelLayoutCase{"Stacked",
                        {{100, 100, 200, 118}, {100, 100, 200, 118}, {100, 100, 200, 118}},
                        {},
                        {{100, 100, 200, 118}, {100, 80, 200, 98}, {100, 120, 200, 138}}},
        // On a world: the nearest height clear of it.
        LabelLayoutCase{
            "OffAWorld", {{100, 100, 200, 118}}, {{90, 60, 160, 115}}, {{100, 120, 200, 138}}},
        // An empty box (no label) takes no room.
        LabelLayoutCase{"EmptyBoxes", {{}, {100, 100, 200, 118}}, {}, {{}, {100, 100, 200, 118}}},
        // Past the screen's left and right edges: moved in, the left edge kept first.
        LabelLayoutCase{"InFromTheLeft",
                        {{-60, 100, 40, 118}, {1000, 200, 1100, 218}},
                        {},
                        {{0, 100, 100, 118}, {924, 200, 1024, 218}},
                        {0, 0, 1024, 768}},
        // At the top with a world on it: no height above the screen is tried.
        LabelLayoutCase{"DownFromTheTop",
                        {{100, -5, 200, 13}},
                        {{90, 0, 210, 18}},
                        {{100, 20, 200, 38}},
                        {0, 0, 1024, 768}},
        // In the bottom-left corner under a minimap 192 px wide and 128 high: up off it is
        // the shorter way. A second label finds the height above the first taken by a world:
        // the height below, on the minimap, is never tried, and it goes one higher.
        LabelLayoutCase{"UpOffTheMinimap",
                        {{0, 740, 300, 758}, {0, 740, 300, 758}},
                        {{0, 600, 300, 621}},
                        {{0, 622, 300, 640}, {0, 582, 300, 600}},
                        {0, 0, 1024, 768},
                        {{0, 640, 192, 768}}},
        // Beside a tall minimap: sideways is the shorter way, then up past a world there.
        LabelLayoutCase{"BesideATallMinimap",
                        {{10, 300, 110, 318}},
                        {{230, 300, 260, 318}},
                        {{200, 280, 300, 298}},
                        {0, 0, 1024, 768},
                        {{0, 100, 200, 768}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Tries a missing source and a missing target in turn, since an arrow needs the window of both
// worlds to find its two rims. The refusal is a false return, not a failed assertion.
TEST_F(CampaignMarkersTest, AnArrowWithoutBothWorldsIsNotPlaced)
{
    EXPECT_FALSE(GetAttackArrows().PlaceArrow({World(1), nullptr, 0, {}}));
    EXPECT_FALSE(GetAttackArrows().PlaceArrow({nullptr, World(1), 0, {}}));
}
} // namespace

namespace
{
TEST_F(CampaignMarkersTest, AnAttackDropMarksItsTargetAtOnce)
{
    SIM_CampaignFleet* fleet = CampaignTestWorld::FleetWith(World(1), "ai_fed_line", 1);
    // Clearing the ships' moved count leaves the fleet free to move this turn, and the enemy
    // territory set below makes the drop an attack instead of a plain move.
    for (SIM_CampaignShip* ship : fleet->ships)
        ship->moved = 0;
    World(2)->territory = TERRITORY_ENEMY;
    GUI_Encounter* target = GUI_Encounter::WindowOf(World(2));
    ASSERT_EQ(target->battleIcon, nullptr);
    GUI_PlayerFleetIcon icon(fleet);
    // The reachable worlds have to be worked out for this icon before the drop. DropFleetIcon is
    // given no position, so the mouse must already be over the target. The later call with nullptr
    // ends the reachability display before the local icon goes out of scope.
    map_->RefreshReachability(&icon);
    MoveMouse(static_cast<int>(target->GetCentreX()), static_cast<int>(target->GetCentreY()));
    ASSERT_TRUE(map_->DropFleetIcon(&icon));
    map_->RefreshReachability(nullptr);
    // The test calls no refresh between the drop and this check, so the marker and the single
    // arrow of kind 0 must come from the drop itself.
    EXPECT_NE(target->battleIcon, nullptr);
    ASSERT_EQ(GetAttackArrows().arrows.size(), 1u);
    EXPECT_EQ(GetAttackArrows().arrows[0].kind, 0);
    State().battles.pending.clear();
}
} // namespace

namespace
{
TEST_F(CampaignMarkersTest, TheAIsAttacksGetOneArrowEachWithTheirMarkers)
{
    auto& pending = State().battles.pending;
    pending.clear();
    auto attack = std::make_unique<SIM_CampaignPendingBattle>();
    attack->kind = BATTLE_AI_ATTACK;
    attack->source = World(4);
    attack->target = World(3);
    pending.push_back(std::move(attack));
    auto conquest = std::make_unique<SIM_CampaignPendingBattle>();
    conquest->kind = BATTLE_UNOPPOSED_CONQUEST;
    conquest->source = World(4);
    conquest->target = World(5);
    pending.push_back(std::move(conquest));
    // The player's own attack has no source set. It is expected to get a marker on world 2 but no
    // arrow, which is why three pending battles give two arrows below.
    auto own = std::make_unique<SIM_CampaignPendingBattle>();
    own->kind = BATTLE_PLAYER_ATTACK;
    own->target = World(2);
    pending.push_back(std::move(own));

    GUI_CampaignScreensHook hook;
    // Run twice on purpose: the arrows are rebuilt from the pending list, so a second refresh must
    // still leave two, not four.
    hook.RefreshBattleIcons(State());
    hook.RefreshBattleIcons(State());
    const auto& arrows = GetAttackArrows().arrows;
    ASSERT_EQ(arrows.size(), 2u);
    EXPECT_EQ(arrows[0].from, World(4));
    EXPECT_EQ(arrows[0].to, World(3));
    EXPECT_EQ(arrows[0].kind, 0);
    EXPECT_EQ(arrows[1].to, World(5));
    for (int id : {3, 5, 2})
        EXPECT_NE(GUI_Encounter::WindowOf(World(id))->battleIcon, nullptr);
    pending.clear();
}
} // namespace
