#include <gtest/gtest.h>

#include "BattleScreenFixture.h"
#include "battle/SIM_BulletWeaponModule.h"
#include "engine/BaseSprite.h"
#include "engine/CLoadedTexture.h"
#include "engine/GVertex.h"
#include "engine/GVertexBuffer.h"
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

// The bullet sheet's nine cells by gun colour: two widths, and any other colour the whole sheet.
TEST(BulletSheetTest, NineCellsOfTwoWidthsAndAnyOtherColourTheWholeSheet)
{
    struct Case
    {
        int color;
        bool cell;
        float u0, v0, u1, v1;
    };
    const Case cases[] = {
        {0, true, 0.0f, 0.0f, 0.125f, 0.5f},  {1, true, 0.125f, 0.0f, 0.25f, 0.5f},
        {2, true, 0.25f, 0.0f, 0.375f, 0.5f}, {3, true, 0.375f, 0.0f, 0.5f, 0.5f},
        {4, true, 0.5f, 0.0f, 0.75f, 0.5f},   {5, true, 0.75f, 0.0f, 1.0f, 0.5f},
        {6, true, 0.0f, 0.5f, 0.125f, 1.0f},  {7, true, 0.125f, 0.5f, 0.25f, 1.0f},
        {8, true, 0.25f, 0.5f, 0.375f, 1.0f}, {9, false, 0.0f, 0.0f, 1.0f, 1.0f},
        {-1, false, 0.0f, 0.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.color);
        float u0 = -1.0f;
        float v0 = -1.0f;
        float u1 = -1.0f;
        float v1 = -1.0f;
        EXPECT_EQ(GUI_ProjectileRenderer::SheetCell(c.color, u0, v0, u1, v1), c.cell);
        EXPECT_FLOAT_EQ(u0, c.u0);
        EXPECT_FLOAT_EQ(v0, c.v0);
        EXPECT_FLOAT_EQ(u1, c.u1);
        EXPECT_FLOAT_EQ(v1, c.v1);
        // A bullet of that colour takes the cell's corners in the batch's order.
        SIM_Bullet bullet;
        bullet.width = 3.0f;
        bullet.height = 10.0f;
        GVertex quad[4];
        GUI_ProjectileRenderer::BulletQuad(bullet, c.color, false, quad);
        EXPECT_FLOAT_EQ(quad[0].u, c.u0);
        EXPECT_FLOAT_EQ(quad[0].v, c.v0);
        EXPECT_FLOAT_EQ(quad[3].u, c.u1);
        EXPECT_FLOAT_EQ(quad[3].v, c.v1);
    }
}

// The shipped sheet matches that layout: a round in the middle of every cell, nothing where
// the bottom half has no cell.
TEST_F(BattleEffectsDrawTest, TheBulletSheetHoldsARoundInEveryCellAndNothingBeyond)
{
    CLoadedTexture* sheet = nullptr;
    LoadTexture("bullets.dds", sheet);
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(sheet->texture, nullptr);
    constexpr float kWidth = 512.0f;
    constexpr float kHeight = 128.0f;
    ClearScreen(0xFF000000u);
    BaseSprite whole;
    whole.width = kWidth;
    whole.height = kHeight;
    whole.SetPosition(kWidth / 2.0f, kHeight / 2.0f);
    GVertexBuffer& batch = GlobalVertexBuffer();
    batch.Flush();
    const int oldBlend = batch.blendMode;
    batch.blendMode = 0;
    SetBatchTexture(&sheet);
    batch.AddVertices(whole.vertices.data(), 4);
    batch.Flush();
    batch.blendMode = oldBlend;
    for (int color = 0; color < 9; ++color)
    {
        float u0 = 0.0f;
        float v0 = 0.0f;
        float u1 = 0.0f;
        float v1 = 0.0f;
        ASSERT_TRUE(GUI_ProjectileRenderer::SheetCell(color, u0, v0, u1, v1));
        const int x = static_cast<int>((u0 + u1) / 2.0f * kWidth);
        const int y = static_cast<int>((v0 + v1) / 2.0f * kHeight);
        EXPECT_GT(Brightness(x, y), 100) << "colour " << color;
        // The cell's sides, a little in from its edges, are dark: the round fits its cell.
        EXPECT_LT(Brightness(static_cast<int>(u0 * kWidth) + 1, y), 40) << "colour " << color;
        EXPECT_LT(Brightness(static_cast<int>(u1 * kWidth) - 2, y), 40) << "colour " << color;
    }
    EXPECT_EQ(Brightness(static_cast<int>(0.6875f * kWidth), static_cast<int>(0.75f * kHeight)), 0)
        << "no cell there";
    KeepPicture("_bullet_sheet");
}

// A bullet still at its gun (it has not flown its own length yet) is drawn with its ship, in
// the ship's draw layer under the turrets, not with the bullets that have left their guns.
TEST_F(BattleEffectsDrawTest, ABulletStillAtItsGunIsDrawnWithItsShipNotWithTheFlyingOnes)
{
    SIM_Battle& battle = SetUpSkirmish(true);
    Show(battle);
    ForgetTransition();
    RenderFrames(2);
    ASSERT_FALSE(battle.BulletWeapons().empty());
    SIM_BulletWeaponModule& gun = *battle.BulletWeapons().front();
    SIM_Ship& ship = *gun.ship;
    ship.state = SIM_ShipState::ACTIVE;
    GUI_Ship* drawn = Drawn(ship);
    ASSERT_NE(drawn, nullptr);
    GetBattleMap().CentreOn(ship.x, ship.y);
    screen_.paused = true;
    RenderFrames(1);
    // Two standing bullets beside the ship: the first at its gun, the second flying.
    const float x[2] = {ship.x - 40.0f, ship.x + 40.0f};
    for (std::size_t i = 0; i < gun.bullets.size(); ++i)
    {
        gun.bullets[i].active = false;
    }
    for (std::size_t i = 0; i < 2; ++i)
    {
        SIM_Bullet& b = gun.bullets[i];
        b.active = true;
        b.willHit = false;
        b.cosmetic = true;
        b.speed = 0.0f;
        b.maxTravel = b.fadeStart = 1.0e9f;
        b.alpha = 1.0f;
        b.x = x[i];
        b.y = ship.y - 0.6f * ship.height;
        b.heading = 0.0f;
        b.sine = 0.0f;
        b.cosine = 1.0f;
        b.width = 3.0f;
        b.height = 12.0f;
        b.nearGun = i == 0;
    }
    gun.bulletHighWater = std::max(gun.bulletHighWater, 2);

    GUI_ProjectileRenderer& renderer = GetProjectileRenderer();
    GUI_Map& map = GetBattleMap();
    map.zoom = map.targetZoom = 2.0f;
    map.CentreOn(ship.x, ship.y);
    ClearScreen(0xFF000000u);
    renderer.RenderBullets(battle);
    EXPECT_EQ(renderer.LastBulletCount(), 1) << "only the flying bullet";
    EXPECT_EQ(Brightness(static_cast<int>(map.ToScreenX(x[0])),
                         static_cast<int>(map.ToScreenY(gun.bullets[0].y))),
              0);
    EXPECT_GT(Brightness(static_cast<int>(map.ToScreenX(x[1])),
                         static_cast<int>(map.ToScreenY(gun.bullets[1].y))),
              60);

    ClearScreen(0xFF000000u);
    renderer.RenderNearGunLayer({drawn});
    EXPECT_EQ(renderer.LastNearGunCount(), 1) << "only the bullet at its gun";
    EXPECT_GT(Brightness(static_cast<int>(map.ToScreenX(x[0])),
                         static_cast<int>(map.ToScreenY(gun.bullets[0].y))),
              60);
    EXPECT_EQ(Brightness(static_cast<int>(map.ToScreenX(x[1])),
                         static_cast<int>(map.ToScreenY(gun.bullets[1].y))),
              0);
    // A ship whose module pass does not run (docked in its carrier) shows none.
    ship.docked = true;
    renderer.RenderNearGunLayer({drawn});
    EXPECT_EQ(renderer.LastNearGunCount(), 0);
    ship.docked = false;
    // In the battle frame the bullet at its gun is drawn in its ship's layer pass.
    RenderFrames(1);
    EXPECT_EQ(renderer.LastBulletCount(), 1);
    KeepPicture("_near_gun");
}
