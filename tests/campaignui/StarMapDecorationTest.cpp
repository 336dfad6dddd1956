/*
 * Checks the decoration of the campaign star map: dotted lanes, ship traffic, satellites, world
 * names and background stars. The fixture owns a campaign state with a 1000 by 800 map. A case
 * adds worlds to it, opens the map window, then either builds a decoration object directly from
 * those worlds or inspects the one the map made. Cases about zoom and fades call static functions
 * and constants, so they need no window or campaign.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignState.h"
#include "campaignui/GUI_CampaignMap.h"
#include "campaignui/GUI_CampaignMapStars.h"
#include "campaignui/GUI_CampaignWormhole.h"
#include "campaignui/GUI_HexPattern.h"
#include "campaignui/GUI_OrbitFluffCollection.h"
#include "campaignui/GUI_PlanetName.h"
#include "campaignui/GUI_WormholeDotGroup.h"
#include "campaignui/GUI_WormholeFluffCollection.h"
#include "engine/GRandom.h"
#include "engine/ScreenSize.h"
#include "gui/GUI_WindowManager.h"

namespace
{
// A star map made in code, with only the worlds and links a case needs.
class StarMapDecorationTest : public guitest::GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        // AddWorld divides by these sizes, so they must be set and non-zero before a case adds its
        // first world.
        campaign_.mapSizeX = 1000.0f;
        campaign_.mapSizeY = 800.0f;
    }
    // The map is closed here while the campaign it shows still exists, because the fixture's
    // members are destroyed only after TearDown. The screen size goes back to the shared default
    // so that OpenMap's change does not reach later tests.
    void TearDown() override
    {
        GUI_CampaignMap::Close();
        GetWindowManager().DeleteAllWindows();
        ScreenSize() = {guitest::kScreenWidth, guitest::kScreenHeight};
        GuiFixture::TearDown();
    }
    // Takes a position in map units but stores it as a fraction of the map, so x = 100 becomes
    // 0.1; the icon size stays in map units. The campaign takes ownership, and the returned
    // pointer is only borrowed.
    SIM_CampaignEncounter* AddWorld(float x, float y, float iconSize)
    {
        auto world = std::make_unique<SIM_CampaignEncounter>(&campaign_);
        // Name and id both come from the world count before adoption, so the first world is World1
        // with id 1 and the two stay in step.
        world->name = world->guiname = "World" + std::to_string(campaign_.Worlds().size() + 1);
        world->mapPositionX = x / campaign_.mapSizeX;
        world->mapPositionY = y / campaign_.mapSizeY;
        world->mapIconSize = iconSize;
        world->extraLoaded = true;
        world->encounterId = static_cast<int>(campaign_.Worlds().size()) + 1;
        return campaign_.AdoptWorld(std::move(world));
    }
    GUI_CampaignMap* OpenMap()
    {
        ScreenSize() = {1024, 768};
        return GUI_CampaignMap::Open(state_);
    }
    // The campaign the star map shows; the case builds its map.
    SIM_CampaignState state_;
    // Must stay declared after state_, since members are initialised in declaration order and this
    // reference is bound to the campaign state_ has just adopted.
    SIM_Campaign& campaign_ = *state_.AdoptCampaign(std::make_unique<SIM_Campaign>());
};

// Dots every 3 map units, hidden within half an icon of either world; lanes shorter than one
// spacing carry none.
TEST_F(StarMapDecorationTest, DotLanesSpaceTheirDotsAndHideThemInsideTheIcons)
{
    OpenMap();
    SIM_CampaignEncounter* a = AddWorld(100.0f, 100.0f, 10.0f);
    SIM_CampaignEncounter* b = AddWorld(130.0f, 100.0f, 10.0f);
    SIM_CampaignEncounter* c = AddWorld(132.9f, 100.0f, 10.0f);
    GUI_CampaignWormhole link(a, b);
    GUI_WormholeDotGroup lane(a, b, &link);
    // The worlds are 30 units apart, giving offsets 0, 3, up to 27.
    ASSERT_EQ(lane.dots.size(), 10u);
    std::vector<float> hidden;
    for (const auto& dot : lane.dots)
        if (dot->Hidden())
            hidden.push_back(dot->offset);
    // Half an icon is 5 units. Offsets 0 and 3 lie that close to the first world and 27 is 3 from
    // the second, while 6 and 24 are 6 units away and stay visible.
    EXPECT_EQ(hidden, (std::vector<float>{0.0f, 3.0f, 27.0f}));
    GUI_WormholeDotGroup shortLane(b, c, &link);
    EXPECT_TRUE(shortLane.dots.empty());
}

// Ship traffic runs between the icons' rims, one ship per 1.5 units, at most 100.
TEST_F(StarMapDecorationTest, ShipLanesCountTheirShipsBetweenTheRims)
{
    OpenMap();
    struct Case
    {
        float centres;
        int ships;
    };
    // The rims are 10 units closer than the centres. So 310 leaves 300, room for 200 ships but
    // capped at 100; 130 leaves 120, for 80 ships; 11 leaves 1 unit, too short for any.
    for (const Case& c : {Case{310.0f, 100}, Case{130.0f, 80}, Case{11.0f, 0}})
    {
        SIM_CampaignEncounter* from = AddWorld(100.0f, 300.0f, 10.0f);
        SIM_CampaignEncounter* to = AddWorld(100.0f + c.centres, 300.0f, 10.0f);
        GUI_WormholeFluffCollection traffic(from, to);
        EXPECT_EQ(traffic.shipCount, c.ships) << c.centres;
        // A tolerance is needed because positions are stored as rounded fractions of the map size.
        EXPECT_NEAR(traffic.endX - traffic.startX, c.centres - 10.0f, 1e-3f);
        // Ships alternate direction by index, the odd ones running in reverse.
        for (int i = 0; i < traffic.shipCount; ++i)
            EXPECT_EQ(traffic.ships[static_cast<std::size_t>(i)].reverse, i % 2 == 1);
    }
}

// Each layer shows only in its band of zoom values.
TEST(StarMapDecorationZoomTest, LayersShowInTheirZoomBands)
{
    struct Band
    {
        float zoom;
        bool closeStars;
        bool hexGrid;
        bool dots;
        bool traffic;
        bool satellites;
    };
    // The rows sit on and just beside each threshold to pin which side is inclusive: close stars
    // start above 4 but not at it, the hex grid ends before 12, and dots still show at 10, where
    // traffic already begins.
    const Band bands[] = {
        {1.0f, false, true, false, false, false}, {2.0f, false, true, true, false, false},
        {4.0f, false, true, true, false, false},  {4.01f, true, true, true, false, false},
        {7.99f, true, true, true, false, false},  {8.0f, true, true, true, false, true},
        {10.0f, true, true, true, true, true},    {10.01f, true, true, false, true, true},
        {11.99f, true, true, false, true, true},  {12.0f, true, false, false, true, true},
        {15.0f, true, false, false, true, true},
    };
    for (const Band& b : bands)
    {
        EXPECT_EQ(GUI_CampaignMapStars::CloseStarsShown(b.zoom), b.closeStars) << b.zoom;
        EXPECT_EQ(GUI_HexPattern::Shown(b.zoom), b.hexGrid) << b.zoom;
        EXPECT_EQ(GUI_WormholeDotGroup::Shown(b.zoom), b.dots) << b.zoom;
        EXPECT_EQ(GUI_WormholeFluffCollection::Shown(b.zoom), b.traffic) << b.zoom;
        EXPECT_EQ(b.zoom >= GUI_OrbitFluffCollection::kMinZoom, b.satellites) << b.zoom;
    }
}

// Fractions are dropped, not rounded: halfway through the dots' fade, 127 / 2 gives 63.
TEST(StarMapDecorationZoomTest, FadesFollowTheZoom)
{
    EXPECT_EQ(GUI_WormholeDotGroup::AlphaAt(2.0f), 127);
    EXPECT_EQ(GUI_WormholeDotGroup::AlphaAt(6.0f), 63);
    EXPECT_EQ(GUI_WormholeDotGroup::AlphaAt(10.0f), 0);
    // These values fit 190 * (15 - zoom) / 10, capped at 190 with true and at 16 with false. At
    // 14.5 that is 9.5, hence 9.
    EXPECT_EQ(GUI_PlanetName::Alpha(4.0f, true), 190);
    EXPECT_EQ(GUI_PlanetName::Alpha(10.0f, true), 95);
    EXPECT_EQ(GUI_PlanetName::Alpha(15.0f, true), 0);
    EXPECT_EQ(GUI_PlanetName::Alpha(4.0f, false), 16);
    EXPECT_EQ(GUI_PlanetName::Alpha(14.5f, false), 9);
    EXPECT_EQ(GUI_OrbitFluffObject::LabelAlpha(8.0f), 0);
    EXPECT_EQ(GUI_OrbitFluffObject::LabelAlpha(8.5f), 95);
    EXPECT_EQ(GUI_OrbitFluffObject::LabelAlpha(9.0f), 190);
    EXPECT_EQ(GUI_CampaignMapStars::DrawnAlpha(254, false), 254);
    EXPECT_EQ(GUI_CampaignMapStars::DrawnAlpha(254, true), 63);
    // Held worlds' names are green, the rest red; the box at half the text's alpha.
    EXPECT_EQ(GUI_PlanetName::TextColour(190, true), 0xBEDCFFDCu);
    // The top byte is the alpha: 95 halves to 47, which is 0x2F, and 190 below halves to 95, or
    // 0x5F.
    EXPECT_EQ(GUI_PlanetName::FillColour(95, false), 0x2F420000u);
    EXPECT_EQ(GUI_PlanetName::OutlineColour(190, true), 0x5F108410u);
}

// Four satellites per facility and four more, evenly spread give or take a quarter step, each
// with one of the three tag rows.
TEST_F(StarMapDecorationTest, SatellitesSpreadAroundTheWorld)
{
    OpenMap();
    GUI_OrbitFluffCollection orbit(nullptr);
    EXPECT_EQ(orbit.objects.size(), 4u);
    orbit.BuildObjects(2);
    // Rebuilding replaces the first four objects instead of adding to them: 4 * 2 + 4 is 12, not
    // 16.
    ASSERT_EQ(orbit.objects.size(), 12u);
    for (std::size_t i = 0; i < orbit.objects.size(); ++i)
    {
        const GUI_OrbitFluffObject& satellite = *orbit.objects[i];
        // Twelve satellites stand 30 degrees apart, so a quarter step is 7.5.
        float off = satellite.angle - 30.0f * static_cast<float>(i);
        // A satellite nudged below zero may be stored near 360: 355 for the first one means -5,
        // not 355.
        if (off > 180.0f)
            off -= 360.0f;
        EXPECT_LE(std::fabs(off), 7.5f) << i;
        EXPECT_GE(satellite.labelRow, 0);
        EXPECT_LT(satellite.labelRow, 3);
        // Only the size of the speed is bounded; its sign is left free.
        EXPECT_GE(std::fabs(satellite.speed), 0.01f);
        EXPECT_LE(std::fabs(satellite.speed), 0.06f);
    }
}

// The map looks the same each time it opens, and dressing it takes nothing from the
// campaign's own random streams.
TEST_F(StarMapDecorationTest, DecorationIsTheSameEveryTimeAndLeavesTheCampaignStreamsAlone)
{
    GRandom::InitWithSeed(77);
    // Braced initialisers run left to right, so the order of these draws is fixed. Seeding again
    // rewinds the generator, and the checks at the end must draw in this same order.
    const float expected[3] = {GRandom::Next(), GRandom::RangeB(0.0f, 1.0f), GRandom::Next()};
    GRandom::InitWithSeed(77);
    AddWorld(100.0f, 100.0f, 20.0f);
    GUI_CampaignMap* map = OpenMap();
    // The positions are copied out because this map is closed before the second one opens.
    std::vector<float> first;
    for (const auto& star : map->stars->stars)
        first.push_back(star.x);
    // Drawing is included so that random numbers used while painting would also show up in the
    // final draws.
    map->Draw();
    GUI_CampaignMap::Close();
    map = OpenMap();
    std::vector<float> second;
    for (const auto& star : map->stars->stars)
        second.push_back(star.x);
    EXPECT_EQ(first, second);
    EXPECT_EQ(GRandom::Next(), expected[0]);
    EXPECT_EQ(GRandom::RangeB(0.0f, 1.0f), expected[1]);
    EXPECT_EQ(GRandom::Next(), expected[2]);
}

// The map's stars are fractions of the map; the close ones sit within 32 units of the focus.
TEST_F(StarMapDecorationTest, StarsFillTheMapAndTheCloseOnesRingTheFocus)
{
    GUI_CampaignMap* map = OpenMap();
    const auto& stars = map->stars->stars;
    ASSERT_EQ(stars.size(), 700u);
    for (std::size_t i = 0; i < stars.size(); ++i)
    {
        const auto& star = stars[i];
        // The 500 distant stars come first, followed by the 200 close ones.
        EXPECT_EQ(star.close, i >= 500u);
        EXPECT_GE(star.alpha, 127);
        EXPECT_LE(star.alpha, 254);
        if (!star.close)
        {
            EXPECT_GE(star.x, 0.0f);
            EXPECT_LT(star.x, 1.0f);
            EXPECT_GE(star.scale, 0.25f);
            EXPECT_LT(star.scale, 2.0f);
        }
        else
        {
            // Close stars hold offsets from the focus in map units, so negative values are valid
            // here, unlike the 0 to 1 fractions above.
            EXPECT_GE(star.x, -32.0f);
            EXPECT_LT(star.y, 32.0f);
            EXPECT_LT(star.scale, 0.25f);
        }
    }
}
} // namespace
