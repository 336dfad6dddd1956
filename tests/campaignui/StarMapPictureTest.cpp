#include <gtest/gtest.h>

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
    std::vector<uint8_t> PlanningFrame(float zoom, bool shortcuts, uint64_t& skipped)
    {
        SIM_Campaign* campaign = State().Map();
        platform::GfxDevice& device = *GetD3DEngine().Device();
        device.SetAlphaShortcuts(shortcuts);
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
            Render();
        }
        skipped += device.Stats().drawsSkipped;
        std::vector<uint8_t> rgba;
        EXPECT_EQ(device.ReadPixels(
                      nullptr, {0, 0, device.BackBufferWidth(), device.BackBufferHeight()}, rgba),
                  platform::GfxResult::Ok);
        GetWindowManager().DeleteAllWindows();
        GUI_CampaignMap::Close();
        platform::ClearFakeTime();
        device.SetAlphaShortcuts(true);
        return rgba;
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
