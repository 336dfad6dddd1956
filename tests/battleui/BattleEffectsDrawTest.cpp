#include <gtest/gtest.h>

#include "BattleScreenFixture.h"
#include "battle/SIM_BulletWeaponModule.h"
#include "render/GUI_EffectClock.h"
#include "render/GUI_Explosion.h"
#include "render/GUI_ParticleEmmiterGroup.h"
#include "render/GUI_ProjectileRenderer.h"

// Bullets and explosions drawn by the battle screen on the headless device. Set
// VELTRANE_SHOT to a file name to keep the last frame as a PPM picture.
class BattleEffectsDrawTest : public BattleScreenFixture
{
protected:
    void TearDown() override
    {
        LeaveBattleScreen();
        GUI_ParticleEmmiterGroup::DeleteAll();
        BattleScreenFixture::TearDown();
    }
    void Show(SIM_Battle& battle) { BattleScreenFixture::Show(battle, screen_); }
    int Brightness(int x, int y) { return GuiFixture::Brightness(Pixel(x, y)); }

    GUI_BattleGUI screen_;
};

TEST_F(BattleEffectsDrawTest, BulletsAndExplosionsShowOverTheBattle)
{
    SIM_Battle& battle = SetUpSkirmish(true);
    Show(battle);
    ForgetTransition(); // the fixture's transition has no mask to wipe with
    RenderFrames(2);
    SIM_Ship* cruiser = FirstOfClass(battle.GetEnemyFleet(), SIM_ShipClass::CRUISER);
    ASSERT_NE(cruiser, nullptr);
    ASSERT_FALSE(battle.BulletWeapons().empty()) << "the starter fleets carry bullet guns";
    GetBattleMap().CentreOn(cruiser->x, cruiser->y);
    screen_.paused = true; // nothing moves: the bullets stay where they are put
    RenderFrames(1);

    // A fan of straight, standing bullets from one gun, beside the cruiser.
    SIM_BulletWeaponModule& gun = *battle.BulletWeapons().front();
    const float left = cruiser->x - 0.45f * cruiser->width;
    constexpr int kBullets = 12;
    for (int i = 0; i < kBullets; ++i)
    {
        SIM_Bullet& b = gun.bullets[static_cast<std::size_t>(i)];
        b.active = true;
        b.willHit = false;
        b.cosmetic = true;
        b.speed = 0.0f;
        b.maxTravel = 1.0e9f;
        b.fadeStart = 1.0e9f;
        b.alpha = 1.0f;
        b.x = left;
        b.y = cruiser->y - 60.0f + 10.0f * static_cast<float>(i);
        b.heading = 90.0f;
        b.sine = 1.0f;
        b.cosine = 0.0f;
        b.width = 3.0f;
        b.height = 12.0f;
    }
    gun.bulletHighWater = std::max(gun.bulletHighWater, kBullets);
    const GUI_Map& map = GetBattleMap();
    const int bx = static_cast<int>(map.ToScreenX(left));
    const int by = static_cast<int>(map.ToScreenY(cruiser->y));
    const int before = Brightness(bx, by);
    RenderFrames(1);
    EXPECT_GE(GetProjectileRenderer().LastBulletCount(), kBullets);
    EXPECT_GT(Brightness(bx, by), before + 60) << "a bright tracer lies on that point";

    // Explosions along the cruiser, attached to its drawn ship.
    GUI_Ship* drawn = Drawn(*cruiser);
    ASSERT_NE(drawn, nullptr);
    screen_.paused = false;
    for (int i = 0; i < 4; ++i)
    {
        const float ex = cruiser->x + 0.15f * cruiser->width * static_cast<float>(i - 1);
        EXPECT_TRUE(CreateExplosion(GUI_ExplosionType::MEDIUM2, *drawn, cruiser, ex, cruiser->y,
                                    0.0f, 0.0f));
    }
    const size_t children = drawn->Children().size();
    EXPECT_GE(children, 4u);
    RenderFrames(10);
    KeepPicture();
    const int cx = static_cast<int>(map.ToScreenX(cruiser->x));
    const int cy = static_cast<int>(map.ToScreenY(cruiser->y));
    EXPECT_GT(Brightness(cx, cy), 200) << "fire over the cruiser's middle";
    // The groups finish (the longest, the smoke, after about 2.5 s of battle time, that is
    // 6 s at the screen's 0.4 time scale), go back to the pool and leave the ship.
    RenderFrames(480);
    EXPECT_GT(GetEffectClock().frameTime, 0.0f);
    EXPECT_LT(drawn->Children().size(), children);
}
