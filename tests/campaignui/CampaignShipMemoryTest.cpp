#include <gtest/gtest.h>

#include "CampaignUIFixture.h"
#include "campaign/SIM_Campaign.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignShip.h"
#include "campaignui/GUI_Campaign.h"
#include "campaignui/GUI_CampaignAttackArrow.h"
#include "campaignui/GUI_CampaignEntry.h"
#include "campaignui/GUI_CampaignMap.h"
#include "campaignui/GUI_CampaignShipDetails.h"
#include "campaignui/GUI_CampaignUIMemory.h"
#include "data/SIM_ShipDesign.h"

namespace
{
class CampaignShipMemoryTest : public CampaignUIFixture
{
protected:
    SIM_CampaignShip* ShipAtHome()
    {
        SIM_CampaignFleet* fleet = State().CreateFleet();
        fleet->SetLocation(State().Map()->GetEncounterById(1));
        SIM_CampaignShip* ship = State().CreateShip();
        ship->SetDesign(SIM_ShipDesign::GetDesign("ai_fed_line"));
        ship->CreateModuleRecords();
        ship->id = State().NextShipId();
        fleet->AddShip(ship);
        return ship;
    }
};
} // namespace

TEST_F(CampaignShipMemoryTest, TheOpenShipDetailsComeBackWithTheLayout)
{
    // The game remembers window positions in the campaign layout.
    ScopedHook<GUI_WindowBase::PositionMemory> memory(GUI_WindowBase::WindowPositionMemory(),
                                                      GetCampaignUIMemory());
    GetCampaignUIMemory().ClearWindowPositions();
    MoveMouse(guitest::kScreenWidth / 2, guitest::kScreenHeight / 2);
    ASSERT_TRUE(CreateCampaign("remembered", "fixture"));
    ASSERT_TRUE(LoadCampaign("remembered"));
    ASSERT_NE(GUI_CampaignMap::Live(), nullptr);
    SIM_CampaignShip* ship = ShipAtHome();
    GUI_CampaignShipDetails* details = GUI_CampaignShipDetails::Open(ship);
    details->SetPosition(40.0f, 80.0f);
    GUI_CampaignShipDetails::ForgetAndCloseLive();
    // Closing stored where it stood; the next one opens there.
    details = GUI_CampaignShipDetails::Open(ship);
    EXPECT_EQ(details->rect.left, 40);
    EXPECT_EQ(details->rect.top, 80);
    ASSERT_TRUE(GetCampaignUIMemory().Save(State()));
    GUI_CampaignShipDetails::ForgetAndCloseLive();

    GetCampaignUIMemory().Load(State());
    ASSERT_NE(GUI_CampaignShipDetails::Live(), nullptr);
    EXPECT_EQ(GUI_CampaignShipDetails::Live()->ship, ship);
    EXPECT_EQ(GUI_CampaignShipDetails::Live()->rect.left, 40);
    GetCampaignScreen().Quit();
    GetCampaignUIMemory().ClearWindowPositions();
}

TEST_F(CampaignShipMemoryTest, ArrowsDoNotOutliveTheirCampaign)
{
    MoveMouse(guitest::kScreenWidth / 2, guitest::kScreenHeight / 2);
    ASSERT_TRUE(CreateCampaign("arrows", "fixture"));
    ASSERT_TRUE(LoadCampaign("arrows"));
    SIM_Campaign* map = State().Map();
    GetAttackArrows().Add(map->GetEncounterById(1), map->GetEncounterById(2), 0);
    GetCampaignScreen().Quit();
    EXPECT_TRUE(GetAttackArrows().arrows.empty());
    // Back to the plain stand-in of the main menu the fixture uses.
    Navigation().SwitchMode(15, &MainMenuStandIn());

    // Whatever is left over is dropped when a campaign loads.
    GetAttackArrows().Add(nullptr, nullptr, 0);
    ASSERT_TRUE(LoadCampaign("arrows"));
    EXPECT_TRUE(GetAttackArrows().arrows.empty());
    GetCampaignScreen().Quit();
}
