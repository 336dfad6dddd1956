/*
 * Goes through the installed campaign maps and checks each on the open star map, at three screen
 * sizes, and in the map preview. The star map test starts a campaign on the map, lays out the
 * encounter windows by hand and measures them against the screen and both control panels. The
 * preview test sets the preview's worlds beside those a SIM_Campaign reads from the same file.
 * Both walk the map manager's list, which SetUp scans anew before each test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "../campaign/CampaignFixture.h"
#include "GuiTestSupport.h"
#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignMapManager.h"
#include "campaign/SIM_CampaignState.h"
#include "campaignui/GUI_CampaignControlPanelBttm.h"
#include "campaignui/GUI_CampaignControlPanelTop.h"
#include "campaignui/GUI_CampaignMap.h"
#include "campaignui/GUI_CampaignMapPreview.h"
#include "campaignui/GUI_Encounter.h"
#include "engine/ScreenSize.h"
#include "gui/GUI_WindowManager.h"

namespace
{
// One screen size in pixels. name becomes the last part of the test's name, so it has to be unique
// and hold only letters, digits or underscores.
struct ShippedMapScreenCase
{
    const char* name;
    int width;
    int height;
};

// Every installed campaign map, opened the way a player first sees it: at the widest view
// each world (its planet, the facility icons on its top edge and the fleet icons under it)
// lies on the screen and clear of both control panels.
class ShippedMapsTest : public guitest::GuiFixture,
                        public ::testing::WithParamInterface<ShippedMapScreenCase>
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        // Made after the GUI fixture is up, because it takes UserRoot(), and released in TearDown
        // before that fixture goes down.
        world_.emplace(UserRoot());
        // Emptied first, so that the list holds only what this scan finds.
        GetCampaignMapManager().Clear();
        GetCampaignMapManager().ScanMaps(SIM_CampaignMapManager::kMapPattern);
    }
    void TearDown() override
    {
        // The loop in the test closes the map after each turn, but a failed ASSERT leaves before
        // that, so it is closed here as well.
        GUI_CampaignMap::Close();
        GetWindowManager().DeleteAllWindows();
        ScreenSize() = {guitest::kScreenWidth, guitest::kScreenHeight};
        world_.reset();
        GuiFixture::TearDown();
    }
    // The edges come as floats because the icon margins grow with the zoom. Touching is no
    // overlap: under a panel that ends at 60, a top of 60 is clear and 59.5 is not.
    static bool Overlaps(const GUIRect& a, float left, float top, float right, float bottom)
    {
        return left < static_cast<float>(a.right) && static_cast<float>(a.left) < right &&
               top < static_cast<float>(a.bottom) && static_cast<float>(a.top) < bottom;
    }

    std::optional<CampaignTestWorld> world_;
};

// A suite cannot mix TEST_P and TEST_F, so the preview test has a fixture name of its own and runs
// once, not once per screen size. It has no parameter: GetParam must not be called in it.
class ShippedMapsPreviewTest : public ShippedMapsTest
{
};

TEST_P(ShippedMapsTest, TheWidestViewHoldsEveryWorldClearOfThePanels)
{
    const ShippedMapScreenCase& c = GetParam();
    const auto& maps = GetCampaignMapManager().Maps();
    // Without this an empty list would skip the loop and pass.
    ASSERT_GE(maps.size(), 2u);
    for (const SIM_CampaignMapManager::MapDescriptor& descriptor : maps)
    {
        SCOPED_TRACE(descriptor.name);
        // A campaign of its own on the map, as the star map shows one.
        SIM_CampaignState campaign;
        campaign.StartCampaign(descriptor.filePath);
        ASSERT_EQ(static_cast<int>(campaign.Worlds().size()), descriptor.planetCount);
        // Set before the map opens, since its narrowest zoom comes from the screen's width: 1024 /
        // 1000 gives 1.024.
        ScreenSize() = {c.width, c.height};
        GUI_CampaignMap* map = GUI_CampaignMap::Open(campaign);
        ASSERT_NE(map, nullptr);
        // The widest view is still the 1000 units the star map was made for.
        EXPECT_FLOAT_EQ(map->minZoom, static_cast<float>(c.width) / 1000.0f);
        EXPECT_FLOAT_EQ(map->zoom, map->minZoom);
        // These three calls stand in for a frame and depend on each other in this order: the focus
        // is clamped, the view's origin follows from it, and the windows are laid out for that
        // origin.
        map->ClampFocus();
        map->UpdateViewOrigin();
        GUI_Encounter::LayoutAll();
        const float z = map->zoom;
        for (GUI_Encounter* window : map->encounterWindows)
        {
            SCOPED_TRACE(window->world->DisplayName());
            const float left = static_cast<float>(window->rect.left);
            const float right = static_cast<float>(window->rect.right);
            // The icons reach past the window's own rect by 8 map units above and 14 below, scaled
            // by the zoom. At 1.024 that is about 8.2 and 14.3 px.
            const float top = static_cast<float>(window->rect.top) - 8.0f * z;
            const float bottom = static_cast<float>(window->rect.bottom) + 14.0f * z;
            EXPECT_GE(left, 0.0f);
            EXPECT_LE(right, static_cast<float>(c.width));
            EXPECT_GE(top, 0.0f);
            EXPECT_LE(bottom, static_cast<float>(c.height));
            EXPECT_FALSE(Overlaps(map->topPanel->rect, left, top, right, bottom));
            EXPECT_FALSE(Overlaps(map->bottomPanel->rect, left, top, right, bottom));
        }
        // Closed while the campaign it was opened on still exists; that campaign ends with this
        // turn of the loop.
        GUI_CampaignMap::Close();
        GetWindowManager().DeleteAllWindows();
    }
}

// The New Campaign dialog's preview of each map shows its worlds, its home world and its
// wormholes, all inside the preview's square, as the campaign itself reads them.
TEST_F(ShippedMapsPreviewTest, EachMapPreviewShowsTheMapsWorldsAndLinks)
{
    for (const SIM_CampaignMapManager::MapDescriptor& descriptor : GetCampaignMapManager().Maps())
    {
        SCOPED_TRACE(descriptor.name);
        SIM_Campaign campaign;
        campaign.LoadMap(descriptor.filePath);
        campaign.LoadEncounters();
        GUI_CampaignMapPreview preview;
        preview.Load(descriptor.filePath);
        ASSERT_EQ(static_cast<int>(preview.worlds.size()), descriptor.planetCount);
        int homes = 0;
        std::size_t linkEnds = 0;
        for (const GUI_CampaignMapPreview::World& world : preview.worlds)
        {
            // Matched by id, so the preview may list its worlds in another order than the
            // campaign.
            const SIM_CampaignEncounter* real = campaign.GetEncounterById(world.id);
            ASSERT_NE(real, nullptr) << world.id;
            EXPECT_FLOAT_EQ(world.x, real->mapPositionX);
            EXPECT_FLOAT_EQ(world.y, real->mapPositionY);
            EXPECT_EQ(world.home, real == campaign.homeWorld);
            homes += world.home ? 1 : 0;
            linkEnds += world.links.size();
            // The world is placed in a square of 220 px whose corner is at (100, 50), so x may run
            // to 320 and y to 270.
            const auto [x, y] = preview.PlaceOf(world, 100.0f, 50.0f, 220.0f);
            EXPECT_GE(x, 100.0f);
            EXPECT_LE(x, 320.0f);
            EXPECT_GE(y, 50.0f);
            EXPECT_LE(y, 270.0f);
        }
        EXPECT_EQ(homes, 1);
        // Each link is listed at both of its worlds: three links make six ends.
        EXPECT_EQ(linkEnds, 2 * campaign.Links().size());
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ShippedMapsTest,
                         ::testing::Values(ShippedMapScreenCase{"Screen1024x768", 1024, 768},
                                           ShippedMapScreenCase{"Screen1280x800", 1280, 800},
                                           ShippedMapScreenCase{"Screen1920x1080", 1920, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
