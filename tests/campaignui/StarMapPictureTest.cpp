#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "../campaign/CampaignFixture.h"
#include "GuiTestSupport.h"
#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignMapManager.h"
#include "campaign/SIM_CampaignState.h"
#include "campaign/SIM_CampaignTurnDriver.h"
#include "campaignui/GUI_AIMovesManager.h"
#include "campaignui/GUI_CampaignFleetManager.h"
#include "campaignui/GUI_CampaignMap.h"
#include "campaignui/GUI_Encounter.h"
#include "campaignui/GUI_EncounterDetails.h"
#include "campaignui/GUI_IncomeManager.h"
#include "campaignui/GUI_MapZoomer.h"
#include "campaignui/GUI_ShipyardManager.h"
#include "engine/D3DEngine.h"
#include "gui/GUI_WindowManager.h"
#include "platform/Clock.h"
#include "platform/GfxDevice.h"

namespace
{
// The sample map drawn as the player first sees it. With VELTRANE_STARMAP_SHOTS naming a
// folder, the frames are also saved there as pictures to look at.
class StarMapPictureTest : public guitest::GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        // The star map runs the turn's sequence as it draws: none may be left from a case before.
        GetAIMovesManager().Reset();
        world_.emplace(UserRoot());
        GetCampaignOptions().UseFile(SIM_CampaignOptions::kDefaultPath);
        GetCampaignMapManager().Clear();
        GetCampaignMapManager().ScanMaps("campaign/data/maps/*.txt");
        ASSERT_TRUE(SIM_CampaignTurnDriver(State()).CreateCampaign("look", "korvath_reach"));
        ASSERT_TRUE(CampaignTestWorld::Reload("look")) << DebugLogText();
    }
    void TearDown() override
    {
        GUI_CampaignMap::Close();
        world_.reset();
        GuiFixture::TearDown();
    }
    void Shot(const std::string& name)
    {
        if (const char* folder = std::getenv("VELTRANE_STARMAP_SHOTS"))
            GetD3DEngine().SaveScreenshot(std::string(folder) + "/" + name + ".bmp");
    }

    // The map with every layer and the three managers open, drawn a few frames on a clock that
    // steps the same way each time (zoom 0: the widest view), and the last frame read back.
    std::vector<uint8_t> PlanningFrame(float zoom, bool shortcuts, uint64_t& skipped,
                                       bool layerShortcuts = true, uint64_t* covered = nullptr)
    {
        SIM_Campaign* campaign = State().Map();
        platform::GfxDevice& device = *GetD3DEngine().Device();
        device.SetAlphaShortcuts(shortcuts);
        device.SetLayerShortcuts(layerShortcuts);
        platform::SetFakeTime(1000.0);
        GUI_CampaignMap* map = GUI_CampaignMap::Open(State());
        for (bool& layer : map->layers)
            layer = true;
        if (zoom > 0.0f)
        {
            map->zoom = zoom;
            map->focusX = GUI_CampaignMap::WorldMapX(*campaign->homeWorld);
            map->focusY = GUI_CampaignMap::WorldMapY(*campaign->homeWorld);
            map->UpdateViewOrigin();
        }
        MoveMouse(2, 2);
        GUI_CampaignFleetManager::Toggle(State());
        GUI_IncomeManager::Toggle(State());
        GUI_ShipyardManager::Toggle(State());
        device.ResetStats();
        for (int frame = 1; frame <= 5; ++frame)
        {
            platform::SetFakeTime(1000.0 + 100.0 * frame);
            device.SetFillCounting(frame == 5);
            Render();
        }
        device.SetFillCounting(false);
        skipped += device.Stats().drawsSkipped;
        if (covered != nullptr)
            *covered = device.Stats().pixelsCovered;
        std::vector<uint8_t> rgba;
        EXPECT_EQ(device.ReadPixels(
                      nullptr, {0, 0, device.BackBufferWidth(), device.BackBufferHeight()}, rgba),
                  platform::GfxResult::Ok);
        GetWindowManager().DeleteAllWindows();
        GUI_CampaignMap::Close();
        platform::ClearFakeTime();
        device.SetAlphaShortcuts(true);
        device.SetLayerShortcuts(true);
        return rgba;
    }

    // How two pictures (RGBA) differ: the mean difference of a colour channel, and the pixels
    // with a channel more than two levels apart.
    struct Difference
    {
        double mean = 0.0;
        size_t marked = 0;
    };
    static Difference Compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
    {
        Difference difference;
        uint64_t sum = 0;
        for (size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
        {
            int worst = 0;
            for (size_t c = 0; c < 3; ++c)
            {
                const int d = std::abs(int(a[i + c]) - int(b[i + c]));
                sum += uint64_t(d);
                worst = std::max(worst, d);
            }
            difference.marked += worst > 2 ? 1 : 0;
        }
        difference.mean = a.empty() ? 0.0 : double(sum) / double(a.size() / 4 * 3);
        return difference;
    }

    static SIM_CampaignState& State() { return CampaignTestWorld::State(); }

    std::optional<CampaignTestWorld> world_;
};

TEST_F(StarMapPictureTest, TheHomeWorldShowsAndItsDetailsOpen)
{
    SIM_Campaign* campaign = State().Map();
    ASSERT_NE(campaign, nullptr);
    ASSERT_NE(campaign->homeWorld, nullptr);
    GUI_CampaignMap* map = GUI_CampaignMap::Open(State());
    map->focusX = GUI_CampaignMap::WorldMapX(*campaign->homeWorld);
    map->focusY = GUI_CampaignMap::WorldMapY(*campaign->homeWorld);
    MoveMouse(400, 300);
    Render();
    Render();
    Shot("starmap_free");
    GUI_Encounter* home = GUI_Encounter::WindowOf(campaign->homeWorld);
    ASSERT_NE(home, nullptr);
    const int cx = static_cast<int>(home->GetCentreX());
    const int cy = static_cast<int>(home->GetCentreY());
    // The home planet is lit, well above the dark map behind it.
    EXPECT_GT(Brightness(Pixel(cx, cy)), 120);

    map->Zoomer().ZoomToEncounter(home);
    map->Zoomer().timer.accumulatedTime = 700.0;
    Render();
    ASSERT_NE(GUI_EncounterDetails::Live(), nullptr);
    // Past the dialog's opening.
    GUI_EncounterDetails::Live()->openingTimer.accumulatedTime = 1000.0;
    Render();
    Render();
    Shot("starmap_held");
    EXPECT_EQ(map->Zoomer().state, GUI_MapZoomer::State::Holding);
}
} // namespace

// Leaving out the draws that cannot show and drawing the opaque ones without blending must not
// change a pixel of the star map or of the windows over it.
TEST_F(StarMapPictureTest, TheShortcutsDrawTheSamePicture)
{
    ASSERT_NE(State().Map(), nullptr);
    ASSERT_NE(State().Map()->homeWorld, nullptr);
    uint64_t skipped = 0;
    for (float zoom : {0.0f, 12.0f})
    {
        uint64_t plainSkipped = 0;
        const std::vector<uint8_t> plain = PlanningFrame(zoom, false, plainSkipped);
        EXPECT_EQ(plainSkipped, 0u);
        const std::vector<uint8_t> cut = PlanningFrame(zoom, true, skipped);
        ASSERT_EQ(plain.size(), cut.size());
        size_t differing = 0;
        for (size_t i = 0; i < plain.size(); ++i)
            differing += plain[i] != cut[i] ? 1 : 0;
        EXPECT_EQ(differing, 0u) << "zoom " << zoom;
    }
    // Close over the home world its gauges fade out: those draws are the ones left out.
    EXPECT_GT(skipped, 0u);
}

// The star map composed with what cannot show left out (the map under the managers, the clear
// parts of gauges, glows and glyphs) and flat layers drawn together (the backdrop with the
// hexagon grid, the managers' panels) is the star map drawn layer over layer. The parts left
// are drawn from corners carried along cut edges, so a sample may round the other way: a level
// here and there; a pixel may take its neighbour's texel, and the stars lie over the grid
// instead of under it (a handful of pixels in a thousand). And it is drawn anew when a world
// changes hands.
TEST_F(StarMapPictureTest, TheComposedMapIsTheLayeredOne)
{
    SIM_Campaign* campaign = GetCampaignState().Map();
    ASSERT_NE(campaign, nullptr);
    ASSERT_NE(campaign->homeWorld, nullptr);
    uint64_t skipped = 0;
    std::vector<uint8_t> before;
    const auto expectAlike = [](const std::vector<uint8_t>& layered,
                                const std::vector<uint8_t>& composed, const char* what)
    {
        ASSERT_EQ(layered.size(), composed.size());
        const Difference difference = Compare(layered, composed);
        EXPECT_LT(difference.mean, 0.05) << what;
        EXPECT_LT(difference.marked, layered.size() / 4 / 2000) << what;
    };
    for (float zoom : {0.0f, 6.0f})
    {
        uint64_t layeredCovered = 0;
        uint64_t composedCovered = 0;
        const std::vector<uint8_t> layered =
            PlanningFrame(zoom, true, skipped, false, &layeredCovered);
        const std::vector<uint8_t> composed =
            PlanningFrame(zoom, true, skipped, true, &composedCovered);
        expectAlike(layered, composed, zoom == 0.0f ? "zoom 0" : "zoom 6");
        EXPECT_LT(composedCovered, layeredCovered * 4 / 5) << "zoom " << zoom;
        if (zoom == 0.0f)
            before = composed;
    }

    // A world next to home becomes the player's: its glow turns green, its gauges show.
    SIM_CampaignEncounter* won = nullptr;
    for (SIM_CampaignEncounter* world : campaign->Worlds())
    {
        if (world->territory != TERRITORY_PLAYER && campaign->homeWorld->IsLinkedTo(world))
        {
            won = world;
            break;
        }
    }
    ASSERT_NE(won, nullptr);
    won->territory = TERRITORY_PLAYER;
    const std::vector<uint8_t> layered = PlanningFrame(0.0f, true, skipped, false);
    const std::vector<uint8_t> composed = PlanningFrame(0.0f, true, skipped, true);
    expectAlike(layered, composed, "won");
    EXPECT_GT(Compare(before, composed).marked, 100u) << "the won world is drawn anew";
}
