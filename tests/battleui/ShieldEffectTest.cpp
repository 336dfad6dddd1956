#include <gtest/gtest.h>

#include "BattleScreenFixture.h"

#include <cmath>
#include <string>

#include "battle/SIM_Shield.h"
#include "gui/GUI_SoundManager.h"
#include "render/GUI_ExplosionType.h"
#include "render/GUI_ParticleEmmiterGroup.h"
#include "render/GUI_Shield.h"

namespace
{
constexpr float kDegToRad = 0.017453292f;
}

// The drawn shield of a skirmish ship, driven as the simulation drives it, on the headless
// device (so every Render also draws).
class ShieldEffectTest : public BattleScreenFixture
{
protected:
    void SetUp() override
    {
        BattleScreenFixture::SetUp();
        SIM_Battle& battle = SetUpSkirmish(true);
        for (SIM_Fleet* fleet : {battle.GetPlayerFleet(), battle.GetEnemyFleet()})
        {
            for (SIM_Ship* ship : fleet != nullptr ? fleet->ships : std::vector<SIM_Ship*>{})
            {
                GUI_Ship* drawn = Drawn(*ship);
                if (ship_ == nullptr && drawn != nullptr && drawn->Shield() != nullptr)
                {
                    ship_ = ship;
                    shield_ = drawn->Shield();
                }
            }
        }
        ASSERT_NE(shield_, nullptr) << "the skirmish has a shielded ship";
        GetBattleMap().CentreOn(ship_->x, ship_->y);
    }
    void TearDown() override
    {
        BattleScreenFixture::TearDown();
        // The impacts' explosions outlive the battle in the groups' class-wide lists.
        GUI_ParticleEmmiterGroup::DeleteAll();
    }
    // A world point at that direction (degrees, 0 up, clockwise) from the ship.
    void PointAt(float angle, float& x, float& y) const
    {
        x = ship_->x + std::sin(angle * kDegToRad) * 40.0f;
        y = ship_->y - std::cos(angle * kDegToRad) * 40.0f;
    }
    void HitAt(float angle)
    {
        float x = 0.0f;
        float y = 0.0f;
        PointAt(angle, x, y);
        Drawn(*ship_)->ShowPenetratingHit(x, y);
    }
    // The shield-impact explosions (type 19) the drawn ship carries.
    int ImpactExplosions()
    {
        const std::string name(ExplosionTypeRow(GUI_ExplosionType::SHIELDIMPACT_LOD).configName);
        int n = 0;
        for (const GUI_RenderObject* child : Drawn(*ship_)->Children())
        {
            const auto* group = dynamic_cast<const GUI_ParticleEmmiterGroup*>(child);
            n += group != nullptr && group->name == name ? 1 : 0;
        }
        return n;
    }
    int ActiveFlashes() const
    {
        int n = 0;
        for (const GUI_Shield::HitFlash& f : shield_->HitFlashes())
        {
            n += f.active ? 1 : 0;
        }
        return n;
    }

    SIM_Ship* ship_ = nullptr;
    GUI_Shield* shield_ = nullptr;
};

TEST_F(ShieldEffectTest, AHitWithinFortyFiveDegreesRestartsAFlashAndOneFurtherAwayTakesANewOne)
{
    ASSERT_NE(shield_, nullptr);
    struct Case
    {
        float second;   // degrees of the second hit; the first is at 10
        int flashes;    // active flashes after both
        bool restarted; // the first flash began again
    };
    const Case cases[] = {
        {40.0f, 1, true},   // 30 apart
        {60.0f, 2, false},  // 50 apart
        {330.0f, 1, true},  // 40 apart the short way round, over north
        {190.0f, 2, false}, // opposite
        {54.0f, 1, true},   // 44 apart
        {56.0f, 2, false},  // 46 apart
    };
    for (const Case& c : cases)
    {
        shield_->Flash();
        shield_->Render(GUI_Shield::kHitFlashMs + 1.0f); // every flash runs out
        ASSERT_EQ(ActiveFlashes(), 0);
        HitAt(10.0f);
        shield_->Flash();
        shield_->Render(300.0f);
        HitAt(c.second);
        EXPECT_EQ(ActiveFlashes(), c.flashes) << c.second;
        EXPECT_EQ(shield_->HitFlashes()[0].elapsed == 0.0f, c.restarted) << c.second;
        EXPECT_NEAR(shield_->HitFlashes()[0].angle, 10.0f, 0.01f);
    }
}

TEST_F(ShieldEffectTest, FourFlashesAreTheMostAndAFifthFarHitShowsNothing)
{
    ASSERT_NE(shield_, nullptr);
    for (float a : {0.0f, 90.0f, 180.0f, 270.0f, 135.0f})
    {
        HitAt(a);
    }
    EXPECT_EQ(ActiveFlashes(), 4);
    EXPECT_NEAR(shield_->HitFlashes()[3].angle, 270.0f, 0.01f);
    // A flash lasts 800 ms of battle time, shown or not.
    shield_->Render(799.0f);
    EXPECT_EQ(ActiveFlashes(), 4);
    shield_->Render(2.0f);
    EXPECT_EQ(ActiveFlashes(), 0);
}

TEST_F(ShieldEffectTest, TheBubbleShowsForASecondAfterEachAbsorbedHitWhileRaised)
{
    ASSERT_NE(shield_, nullptr);
    Drawn(*ship_)->FlashShield();
    EXPECT_TRUE(shield_->IsBubbleShowing());
    shield_->Render(500.0f);
    EXPECT_NEAR(shield_->BubbleAlpha(), 32.0f, 0.01f);
    shield_->Render(500.0f);
    EXPECT_FALSE(shield_->IsBubbleShowing());
    // Lowered, a flash shows nothing.
    Drawn(*ship_)->SetShieldRaised(false);
    Drawn(*ship_)->FlashShield();
    EXPECT_FALSE(shield_->IsBubbleShowing());
    EXPECT_FALSE(Drawn(*ship_)->IsShieldRaised());
}

// Each impact fires an explosion of type 19 on the drawn ship, where the shot met the bubble.
TEST_F(ShieldEffectTest, TwentyFiveImpactsAtOnceAndTheNextIsDroppedUntilOneRunsOut)
{
    ASSERT_NE(shield_, nullptr);
    const int before = ImpactExplosions();
    GUI_Ship& drawn = *Drawn(*ship_);
    for (int i = 0; i < GUI_Shield::kImpactSlots; ++i)
    {
        drawn.AddShieldImpact(3.0f, ship_->x + float(i), ship_->y);
    }
    EXPECT_EQ(ImpactExplosions(), before + 25);
    const auto* last = dynamic_cast<const GUI_ParticleEmmiterGroup*>(drawn.Children().back());
    ASSERT_NE(last, nullptr);
    EXPECT_FLOAT_EQ(last->x, ship_->x + 24.0f);
    EXPECT_FLOAT_EQ(last->y, ship_->y);
    EXPECT_FALSE(shield_->AddImpact(3.0f, ship_->x, ship_->y));
    drawn.AddShieldImpact(3.0f, ship_->x, ship_->y);
    EXPECT_EQ(ImpactExplosions(), before + 25) << "no explosion for a dropped impact";
    EXPECT_NEAR(shield_->Impacts()[0].fullSize, 9.0f, 1e-4f);
    shield_->Render(GUI_Shield::kImpactMs);
    EXPECT_TRUE(shield_->AddImpact(3.0f, ship_->x, ship_->y));
}

TEST_F(ShieldEffectTest, CollapseSparksFollowTheHullWidth)
{
    ASSERT_NE(ship_, nullptr);
    const float oldWidth = ship_->width;
    struct Case
    {
        float width;
        int count;
    };
    for (const Case& c : {Case{512.0f, 256}, Case{256.0f, 256}, Case{100.0f, 100}, Case{0.5f, 0}})
    {
        ship_->width = c.width;
        GUI_Shield shield(*ship_, "", 0);
        EXPECT_EQ(shield.CollapseParticleCount(), c.count) << c.width;
        // Every spark sits on the bubble's rim.
        for (int i = 0; i < shield.CollapseParticleCount(); ++i)
        {
            const GUI_Shield::CollapseParticle& p = shield.GetCollapseParticle(i);
            EXPECT_NEAR(std::hypot(p.offsetX, p.offsetY), shield.Radius(), 1e-3f);
        }
    }
    ship_->width = oldWidth;
}

TEST_F(ShieldEffectTest, TheFirstFailureCollapsesTheBubbleOnceWithTheFailSound)
{
    ASSERT_NE(shield_, nullptr);
    GUI_SoundManager& sound = GetSoundManager();
    const auto heard = [&sound]
    {
        int n = 0;
        for (const GUI_SoundManager::RecentSound& s : sound.RecentSounds())
        {
            n += s.file == "data/sounds/shields_fail.ogg" ? 1 : 0;
        }
        return n;
    };
    const int before = heard();
    Drawn(*ship_)->StartShieldCollapse();
    EXPECT_FALSE(Drawn(*ship_)->IsShieldRaised());
    EXPECT_EQ(shield_->State(), GUI_Shield::DrawState::COLLAPSING);
    EXPECT_EQ(heard(), before + 1);
    shield_->Render(600.0f);
    EXPECT_EQ(shield_->State(), GUI_Shield::DrawState::COLLAPSING);
    shield_->Render(401.0f);
    EXPECT_EQ(shield_->State(), GUI_Shield::DrawState::COLLAPSED);
    // Back up, it is raised for the simulation but draws nothing more; hits still flash.
    Drawn(*ship_)->SetShieldRaised(true);
    EXPECT_TRUE(Drawn(*ship_)->IsShieldRaised());
    Drawn(*ship_)->StartShieldCollapse();
    EXPECT_EQ(shield_->State(), GUI_Shield::DrawState::COLLAPSED);
    const int impacts = ImpactExplosions();
    Drawn(*ship_)->AddShieldImpact(3.0f, ship_->x, ship_->y);
    EXPECT_EQ(ImpactExplosions(), impacts + 1);
}
