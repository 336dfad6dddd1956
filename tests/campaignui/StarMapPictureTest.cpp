#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "../campaign/CampaignFixture.h"
#include "GuiTestSupport.h"
#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignMapManager.h"
#include "campaign/SIM_CampaignState.h"
#include "campaign/SIM_CampaignTurnDriver.h"
#include "campaignui/GUI_CampaignMap.h"
#include "campaignui/GUI_Encounter.h"
#include "campaignui/GUI_EncounterDetails.h"
#include "campaignui/GUI_MapZoomer.h"
#include "engine/D3DEngine.h"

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
        ASSERT_TRUE(SIM_CampaignTurnDriver::CreateCampaign("look", "korvath_reach"));
        ASSERT_TRUE(SIM_CampaignTurnDriver::LoadCampaign("look")) << DebugLogText();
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
    static int Brightness(uint32_t argb)
    {
        return static_cast<int>(((argb >> 16) & 0xFF) + ((argb >> 8) & 0xFF) + (argb & 0xFF));
    }

    std::optional<CampaignTestWorld> world_;
};

TEST_F(StarMapPictureTest, TheHomeWorldShowsAndItsDetailsOpen)
{
    SIM_Campaign* campaign = GetCampaignState().Map();
    ASSERT_NE(campaign, nullptr);
    ASSERT_NE(campaign->homeWorld, nullptr);
    GUI_CampaignMap* map = GUI_CampaignMap::Open(campaign);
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
