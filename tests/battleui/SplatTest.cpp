/*
 * Ages armour glows and radiation marks in chosen millisecond steps and checks when they fade,
 * restart and vanish. Each test builds a manager on the fixture's ship, adds marks for the points
 * a_ and b_, advances time through Render or Update, and reads the lists back. Points are told
 * apart by address, so they live in the fixture and outlast the manager.
 */
#include <gtest/gtest.h>

#include "BattleScreenFixture.h"

#include "data/SIM_ShipTargetData.h"
#include "render/GUI_SplatManager.h"

// Armour glows and radiation marks on a skirmish ship's hull, timed by battle time.
class SplatTest : public BattleScreenFixture
{
protected:
    void SetUp() override
    {
        BattleScreenFixture::SetUp();
        SIM_Battle& battle = SetUpSkirmish(true);
        ship_ = FirstOfClass(battle.GetPlayerFleet(), SIM_ShipClass::FRIGATE);
        // Without a frigate the battle's first ship will do; an empty battle leaves null, and the
        // assertion below then keeps the test body from running.
        if (ship_ == nullptr)
        {
            ship_ = battle.AllShips().empty() ? nullptr : battle.AllShips().front();
        }
        ASSERT_NE(ship_, nullptr);
        GetBattleMap().CentreOn(ship_->x, ship_->y);
        a_.x = 5.0f;
        b_.x = -5.0f;
    }

    SIM_Ship* ship_ = nullptr;
    SIM_ShipTargetData a_;
    SIM_ShipTargetData b_;
};

TEST_F(SplatTest, AnArmourGlowFlashesForAQuarterSecondGrowingAsItFades)
{
    ASSERT_NE(ship_, nullptr);
    GUI_SplatManager splats(*ship_);
    splats.AddArmourGlow(&a_);
    // Render ages the glow too: 125 of 250 ms leaves an intensity of 0.5.
    splats.Render(125.0f);
    ASSERT_EQ(splats.ArmourGlows().size(), 1u);
    EXPECT_FLOAT_EQ(splats.ArmourGlows().front().intensity, 0.5f);
    EXPECT_FLOAT_EQ(splats.ArmourGlows().front().size, 26.0f);
    // A second hit on the same point starts it again at full intensity.
    splats.AddArmourGlow(&a_);
    // A zero step adds no age, so the values read are those of a fresh glow.
    splats.Update(0.0f);
    EXPECT_FLOAT_EQ(splats.ArmourGlows().front().intensity, 1.0f);
    EXPECT_FLOAT_EQ(splats.ArmourGlows().front().size, 2.0f);
    splats.Render(250.0f);
    EXPECT_TRUE(splats.ArmourGlows().empty());
    ASSERT_EQ(splats.SpareGlows().size(), 1u);
    // The spare record serves the next point with a whole flash.
    splats.AddArmourGlow(&b_);
    EXPECT_TRUE(splats.SpareGlows().empty());
    ASSERT_EQ(splats.ArmourGlows().size(), 1u);
    EXPECT_EQ(splats.ArmourGlows().front().point, &b_);
    splats.Update(249.0f);
    EXPECT_EQ(splats.ArmourGlows().size(), 1u);
}

TEST_F(SplatTest, ARadiationMarkLivesNineHundredMillisecondsAndRestartsOnItsPoint)
{
    ASSERT_NE(ship_, nullptr);
    GUI_SplatManager splats(*ship_);
    splats.AddRadiationMark(&a_);
    splats.AddRadiationMark(&b_);
    ASSERT_EQ(splats.RadiationMarks().size(), 2u);
    for (const GUI_SplatManager::RadiationMark& m : splats.RadiationMarks())
    {
        EXPECT_GE(m.targetSize, 16.0f);
        EXPECT_LT(m.targetSize, 64.0f);
        EXPECT_GE(m.cell, 0);
        EXPECT_LE(m.cell, 3);
    }
    splats.Render(450.0f);
    EXPECT_FLOAT_EQ(splats.RadiationMarks()[0].brightness, 1.0f);
    splats.AddRadiationMark(&a_);
    // The mark on a_ restarted at 450 ms, so it is 500 ms old after this step, not 950.
    splats.Render(500.0f);
    ASSERT_EQ(splats.RadiationMarks().size(), 1u) << "b ran out at 950 ms";
    EXPECT_EQ(splats.RadiationMarks()[0].point, &a_);
    // This brings a_ to exactly 500 + 400 = 900 ms, which already counts as over.
    splats.Render(400.0f);
    EXPECT_TRUE(splats.RadiationMarks().empty());
}
