/*
 * Fits a six-slot design with two test modules and checks the figures the blueprint tooltip prints
 * for it.
 */
#include "FleetFixture.h"

#include "engine/StringTable.h"
#include "engine/TextFunctions.h"
#include "fleet/GUI_DeploymentBlueprint.h"

namespace
{
using DeploymentBlueprintTest = FleetFixture;

// Shields stack with the last shield's effectiveness; armour is shown per slot.
TEST_F(DeploymentBlueprintTest, TooltipStacksShieldsAndSpreadsArmourOverTheSlots)
{
    SIM_ShipModuleType& shield =
        AddModule("shield", "SIM_ShieldModule",
                  "shieldpoints = 100\nstack_effectiveness = 0.8\nhitpoints = 10");
    SIM_ShipModuleType& armour =
        AddModule("plate", "SIM_ArmourModule", "maxdamageabsorbable = 60\nhitpoints = 25");
    MakeHull(std::vector<SIM_SlotType>(6, SIM_SlotType::STANDARD));
    for (int i = 0; i < 6; ++i)
    {
        SIM_DesignSlot slot;
        slot.slotIndex = i;
        // Slots 0 to 3 take the shield and slots 4 and 5 the armour; the expected figures below
        // depend on this split.
        slot.moduleType = i < 4 ? &shield : &armour;
        design_->slots.push_back(slot);
    }
    const std::string text = GUI_DeploymentBlueprint::MakeTooltipText(*design_);
    // Four shields give 400 points, cut by 0.8 for each one after the first: 400 * 0.8^3 = 204.80.
    EXPECT_NE(text.find(FormatText("[%s: 204.80]", GetString("DEPLOY_BLUEPRINT_SHIELDS").c_str())),
              std::string::npos)
        << text;
    // Two plates of 60 make 120, divided by all six slots, not just the two armoured ones: 20.00.
    EXPECT_NE(text.find(FormatText("[%s: 20.00]", GetString("DEPLOY_BLUEPRINT_ARMOR").c_str())),
              std::string::npos)
        << text;
    // 4 * 10 + 2 * 25 = 90.
    EXPECT_NE(text.find(FormatText("[%s: 90.00]", GetString("DEPLOY_BLUEPRINT_HITPOINTS").c_str())),
              std::string::npos)
        << text;
    // Searching back from position 0 can match only at the start, so the text must begin with
    // guiname.
    EXPECT_EQ(text.rfind(design_->guiname, 0), 0u);
}
} // namespace
