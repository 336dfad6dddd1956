#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "StarMapFixture.h"
#include "campaign/SIM_CampaignEncounter.h"
#include "campaign/SIM_CampaignFacility.h"
#include "campaign/SIM_CampaignFacilityType.h"
#include "campaign/SIM_CampaignFleet.h"
#include "campaign/SIM_CampaignTerritory.h"
#include "campaignui/GUI_CampaignFleetDetails.h"
#include "campaignui/GUI_CampaignScreensHook.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_WindowManager.h"

namespace
{
// A fleet's details window at a world of the fixture campaign, with the campaign screens'
// hook so the model's calls reach the windows.
class FleetDetailsBuildTest : public StarMapFixture
{
protected:
    void SetUp() override
    {
        StarMapFixture::SetUp();
        if (HasFatalFailure())
            return;
        GUI_CampaignScreensHook::Install();
    }
    void TearDown() override
    {
        GUI_CampaignFleetDetails::CloseAll();
        GetWindowManager().DeleteAllWindows();
        GUI_CampaignScreensHook::Uninstall();
        StarMapFixture::TearDown();
    }
};

// BUILD is offered only where the player could build the fleet a ship: a world the player
// holds with a shipyard (any of the three, since every yard builds fighters). A fleet that
// moved onto another owner's world with a yard cannot build there.
TEST_F(FleetDetailsBuildTest, BuildOnlyAtAWorldThePlayerHoldsWithAYard)
{
    struct Case
    {
        const char* what;
        SIM_CampaignTerritory owner;
        const char* yard; // the world's one shipyard, or none
        bool offered;
    };
    const Case cases[] = {
        {"the player's world with yard A", TERRITORY_PLAYER, "shipyarda", true},
        {"the player's world with yard C only", TERRITORY_PLAYER, "shipyardc", true},
        {"an enemy's world with yard A", TERRITORY_ENEMY, "shipyarda", false},
        {"a neutral world with yard A", TERRITORY_UNKNOWN, "shipyarda", false},
        {"the player's world without a yard", TERRITORY_PLAYER, nullptr, false},
    };
    // Gatehold, a factory world next to home.
    SIM_CampaignEncounter* world = World(2);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        world->territory = c.owner;
        world->facilities.clear();
        world->facilities.push_back(std::make_unique<SIM_CampaignFacility>(
            world, SIM_CampaignFacilityType::FindByName("factory")));
        if (c.yard != nullptr)
        {
            world->facilities.push_back(std::make_unique<SIM_CampaignFacility>(
                world, SIM_CampaignFacilityType::FindByName(c.yard)));
            ASSERT_NE(world->facilities.back()->type, nullptr);
        }
        SIM_CampaignFleet* fleet = CampaignTestWorld::FleetWith(world, "ai_fed_line", 1);
        GUI_CampaignFleetDetails* window = GUI_CampaignFleetDetails::Open(fleet);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->buildButton->enabled, c.offered);
        // The same after the window rebuilds itself.
        window->rebuild = true;
        window->Update();
        EXPECT_EQ(window->buildButton->enabled, c.offered);
        GUI_CampaignFleetDetails::CloseAll();
    }
}
} // namespace
