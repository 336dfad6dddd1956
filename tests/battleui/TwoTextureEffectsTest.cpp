#include <gtest/gtest.h>

#include "BattleScreenFixture.h"

#include <cmath>

#include "data/SIM_ShipTargetData.h"
#include "engine/GShaderEffect.h"
#include "render/GUI_ECMShock.h"
#include "render/GUI_EffectSettings.h"
#include "render/GUI_EngineGlow.h"
#include "render/GUI_Shield.h"
#include "render/GUI_SmartBombEffect.h"
#include "render/GUI_SplatManager.h"
#include "render/GUI_TractorBeam.h"
#include "render/GUI_TractorBeamCollection.h"

// The effects drawn in one pass from two textures (tractor beams, splats on the hull, the
// engine glows' colour band) and the shield's hit flash with its effect file, on a larger
// ship of a skirmish, unturned, at zoom 2.
class TwoTextureEffectsTest : public BattleScreenFixture
{
protected:
    void SetUp() override
    {
        BattleScreenFixture::SetUp();
        SIM_Battle& battle = SetUpSkirmish(true);
        for (SIM_Ship* ship : battle.AllShips())
        {
            if (ship_ == nullptr && !ship->IsFighter())
            {
                ship_ = ship;
            }
        }
        ASSERT_NE(ship_, nullptr);
        ship_->heading = 0.0f;
        ship_->sinHeading = 0.0f;
        ship_->cosHeading = 1.0f;
        GetBattleMap().zoom = 2.0f;
        GetBattleMap().CentreOn(ship_->x, ship_->y);
        GetEffectSettings() = GUI_EffectSettings{};
    }
    void TearDown() override
    {
        GetEffectSettings() = GUI_EffectSettings{};
        BattleScreenFixture::TearDown();
    }
    static void ClearScreen(uint32_t argb)
    {
        platform::GfxDevice& device = *GetD3DEngine().Device();
        device.SetRenderTarget(nullptr);
        device.Clear(argb);
    }
    // The screen point of a ship-local point.
    void ScreenOf(float lx, float ly, int& x, int& y) const
    {
        float wx = 0.0f;
        float wy = 0.0f;
        ship_->LocalToWorld(lx, ly, wx, wy);
        x = static_cast<int>(GetBattleMap().ToScreenX(wx));
        y = static_cast<int>(GetBattleMap().ToScreenY(wy));
    }

    SIM_Ship* ship_ = nullptr;
};

TEST_F(TwoTextureEffectsTest, TractorBeamRowsUseFractionsOfTheHullAroundItsCentre)
{
    ASSERT_NE(ship_, nullptr);
    ship_->width = 200.0f;
    ship_->height = 100.0f;
    GUI_TractorBeamCollection beams;
    // x1 0, y1 0, x2 0.5, y2 0.25 (v / 512 - 0.5); width 32 / 512 of the hull width.
    ASSERT_TRUE(beams.AddRow(*ship_, "256,256,512,384,32,45"));
    EXPECT_FALSE(beams.AddRow(*ship_, "1,2,3"));
    ASSERT_EQ(beams.Beams().size(), 2u) << "two beams per row";
    for (const auto& beam : beams.Beams())
    {
        EXPECT_FLOAT_EQ(beam->LocalX(), 50.0f); // width x (x1 + x2) / 2
        EXPECT_FLOAT_EQ(beam->LocalY(), 12.5f); // height x (y1 + y2) / 2
        EXPECT_NEAR(beam->Length(), std::sqrt(0.25f + 0.0625f) * 200.0f, 1e-3f);
        EXPECT_FLOAT_EQ(beam->Width(), 12.5f);
    }
    // The first scrolls back from 1 every 500 ms, the second on from 0 every 600 ms.
    EXPECT_FLOAT_EQ(beams.Beams()[0]->ScrollPosition(), 1.0f);
    EXPECT_FLOAT_EQ(beams.Beams()[1]->ScrollPosition(), 0.0f);
    beams.Beams()[0]->Scroll(250.0f);
    beams.Beams()[1]->Scroll(300.0f);
    EXPECT_FLOAT_EQ(beams.Beams()[0]->ScrollPosition(), 0.5f);
    EXPECT_FLOAT_EQ(beams.Beams()[1]->ScrollPosition(), 0.5f);
}

TEST_F(TwoTextureEffectsTest, TractorBeamsFadeInOverASecondOfBattleTimeAndShowOnScreen)
{
    ASSERT_NE(ship_, nullptr);
    GUI_TractorBeamCollection beams;
    // One beam right across the middle of the hull, wider than the hull.
    ASSERT_TRUE(beams.AddRow(*ship_, "-128,256,640,256,64,0"));
    EXPECT_FALSE(beams.IsActive());
    beams.SwitchOn(5000.0f);
    EXPECT_FLOAT_EQ(beams.AlphaAt(5500.0f), 0.5f);
    EXPECT_TRUE(beams.IsFadingIn());
    EXPECT_FLOAT_EQ(beams.AlphaAt(6000.0f), 1.0f);
    EXPECT_FALSE(beams.IsFadingIn());
    EXPECT_FLOAT_EQ(beams.AlphaAt(5100.0f), 1.0f) << "once whole it stays";

    // Drawn: light on the beam's line beyond the hull's side, none above it.
    int bx = 0;
    int by = 0;
    ScreenOf(-0.65f * ship_->width, 0.0f, bx, by);
    int ax = 0;
    int ay = 0;
    ScreenOf(-0.65f * ship_->width, -0.3f * ship_->height, ax, ay);
    ClearScreen(0xFF000000);
    beams.Render();
    EXPECT_GT(Brightness(Pixel(bx, by)), 60);
    EXPECT_EQ(Pixel(ax, ay), 0xFF000000u);
    for (const GVertex2& v : beams.Beams()[0]->Quad().vertices)
    {
        EXPECT_EQ(v.color >> 24, 255u);
    }
}

TEST_F(TwoTextureEffectsTest, AnArmourGlowLightsOnlyTheHullsOwnSurface)
{
    ASSERT_NE(ship_, nullptr);
    SIM_ShipTargetData onHull;  // the hull's centre
    SIM_ShipTargetData offHull; // the corner of the picture, outside the hull's outline
    offHull.x = 0.47f * ship_->width;
    offHull.y = -0.47f * ship_->height;
    int hx = 0;
    int hy = 0;
    ScreenOf(onHull.x, onHull.y, hx, hy);
    int ox = 0;
    int oy = 0;
    ScreenOf(offHull.x, offHull.y, ox, oy);
    GUI_SplatManager splats(*ship_);
    splats.AddArmourGlow(&onHull);
    splats.AddArmourGlow(&offHull);
    ClearScreen(0xFF000000);
    splats.Render(50.0f); // size 11.6 world units at 80 percent
    EXPECT_GT(Brightness(Pixel(hx, hy)), 60) << "the glow on the hull";
    EXPECT_EQ(Pixel(ox, oy), 0xFF000000u) << "the hull picture masks the glow away";
}

TEST_F(TwoTextureEffectsTest, TheEngineGlowsBandScrollsTwoTextureHeightsASecond)
{
    ASSERT_NE(ship_, nullptr);
    auto glow = GUI_EngineGlow::FromRow(*ship_, "128,200,20,40,fed_engine_glow.dds,x,0,0");
    ASSERT_NE(glow, nullptr);
    ship_->maxSpeed = 2.0f;
    ship_->speed = 1.0f;
    ASSERT_TRUE(glow->UpdatePlacement());
    ClearScreen(0xFF000000);
    glow->DrawColourQuad(250.0f);
    EXPECT_FLOAT_EQ(glow->ColourScroll(), -0.5f);
    const auto& v = glow->ColourQuad().vertices;
    EXPECT_FLOAT_EQ(v[0].v2, -0.5f);
    EXPECT_FLOAT_EQ(v[2].v2, 0.0f);
    EXPECT_FLOAT_EQ(v[0].u2, 0.0f);
    EXPECT_FLOAT_EQ(v[1].u2, 1.0f);
    EXPECT_EQ(v[0].color, 0x7FFFFFFFu) << "half speed, half alpha";
    for (std::size_t i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ(v[i].x, glow->Sprite().vertices[i].x);
        EXPECT_FLOAT_EQ(v[i].y, glow->Sprite().vertices[i].y);
    }
    int gx = 0;
    int gy = 0;
    ScreenOf(glow->LocalX(), glow->LocalY(), gx, gy);
    EXPECT_GT(Brightness(Pixel(gx, gy)), 30) << "the glow is drawn";
}

TEST_F(TwoTextureEffectsTest, TheShieldsHitFlashLightsTheSideThatWasHit)
{
    ASSERT_NE(ship_, nullptr);
    ASSERT_TRUE(GUI_Shield::PrepareBlastEffect()) << "the shield-blast effect builds";
    GShaderEffect& effect = GUI_Shield::BlastEffect();
    ASSERT_NE(effect.effect, nullptr);
    EXPECT_TRUE(effect.effect->SetFloat("global_alpha", 1.0f));
    EXPECT_TRUE(effect.effect->SetFloat("scroll_progress", 0.0f));

    GUI_Shield shield(*ship_, "", 0);
    const float r = shield.Radius();
    shield.Flash();
    shield.ShowPenetratingHit(ship_->x + 2.0f * r, ship_->y); // from the east
    int ex = 0;
    int ey = 0;
    ScreenOf(0.88f * r, 0.0f, ex, ey);
    int wx = 0;
    int wy = 0;
    ScreenOf(-0.88f * r, 0.0f, wx, wy);
    ClearScreen(0xFF000000);
    shield.Render(100.0f);
    EXPECT_GT(Brightness(Pixel(ex, ey)), Brightness(Pixel(wx, wy)) + 60);

    // Without shaders the flash still runs its time but draws nothing.
    GetEffectSettings().shaders = false;
    shield.ShowPenetratingHit(ship_->x + 2.0f * r, ship_->y);
    ClearScreen(0xFF000000);
    shield.Render(100.0f);
    EXPECT_LT(Brightness(Pixel(ex, ey)), Brightness(Pixel(wx, wy)) + 10);
}

TEST_F(TwoTextureEffectsTest, ASmartBombSwellsFromHalfToNearlyItsWholeRadiusInHalfASecond)
{
    ASSERT_NE(ship_, nullptr);
    GUI_SmartBombEffect blast(*ship_, 100.0f);
    EXPECT_FLOAT_EQ(blast.SideAt(0.0f), 100.0f);
    EXPECT_NEAR(blast.SideAt(1.0f), 199.2f, 0.1f);
    struct Case
    {
        float t;
        float alpha;
    };
    for (const Case& c : {Case{0.0f, 0.0f}, Case{0.125f, 0.5f}, Case{0.5f, 1.0f}, Case{0.9f, 0.5f},
                          Case{1.0f, 0.0f}})
    {
        EXPECT_NEAR(GUI_SmartBombEffect::AlphaAt(c.t), c.alpha, 1e-5f) << "t " << c.t;
    }
    EXPECT_FALSE(blast.IsActive());
    Drawn(*ship_)->StartSmartBomb(100.0f);
    ASSERT_NE(Drawn(*ship_)->SmartBomb(), nullptr);
    EXPECT_TRUE(Drawn(*ship_)->SmartBomb()->IsActive());

    blast.Start();
    ClearScreen(0xFF000000);
    blast.Render(250.0f);
    EXPECT_TRUE(blast.IsActive());
    const auto& v = blast.Quad().vertices;
    EXPECT_NEAR(v[0].u2, 0.205f, 1e-5f) << "the plasma zooms in as the blast ages";
    EXPECT_NEAR(v[3].u2, 0.795f, 1e-5f);
    EXPECT_EQ(v[0].color, 0xFFFFFFFFu);
    // The ring lies at 0.82 of the half side, here 2 x 100 x m x 0.82 / 2 world units out.
    int rx = 0;
    int ry = 0;
    ScreenOf(0.82f * blast.SideAt(0.5f) / 2.0f, 0.0f, rx, ry);
    EXPECT_GT(Brightness(Pixel(rx, ry)), 100);
    blast.Render(249.0f);
    EXPECT_TRUE(blast.IsActive());
    blast.Render(1.0f);
    EXPECT_FALSE(blast.IsActive()) << "500 ms after its start";
}

TEST_F(TwoTextureEffectsTest, AnECMShockLightsTheShipThroughAJumpingWindowWhileItLasts)
{
    ASSERT_NE(ship_, nullptr);
    // A certain shock of 1000 ms: the drawn ship makes its effect and starts it.
    ASSERT_TRUE(ship_->ApplyECMShock(1000.0f, 1.0e9f));
    GUI_ECMShock* shock = Drawn(*ship_)->ECMShock();
    ASSERT_NE(shock, nullptr);
    EXPECT_TRUE(shock->IsStarted());
    ASSERT_TRUE(ship_->ApplyECMShock(1000.0f, 1.0e9f));
    EXPECT_EQ(Drawn(*ship_)->ECMShock(), shock) << "one effect per ship, reused";
    EXPECT_FLOAT_EQ(shock->Side(), std::max(ship_->width, ship_->height));

    ClearScreen(0xFF000000);
    shock->Render(30.0f);
    const auto& v = shock->Quad().vertices;
    EXPECT_GE(v[0].u2, 0.0f);
    EXPECT_LT(v[0].u2, 0.5f);
    EXPECT_FLOAT_EQ(v[1].u2 - v[0].u2, 0.5f);
    EXPECT_FLOAT_EQ(v[2].v2 - v[0].v2, 0.5f);
    int cx = 0;
    int cy = 0;
    ScreenOf(0.0f, 0.0f, cx, cy);
    EXPECT_GT(Brightness(Pixel(cx, cy)), 30) << "the hull's centre crackles";
    // Off the hull's outline nothing shows.
    int ox = 0;
    int oy = 0;
    ScreenOf(0.49f * ship_->width, -0.49f * ship_->height, ox, oy);
    EXPECT_EQ(Pixel(ox, oy), 0xFF000000u);

    // The ship dies: the crackle stops and the next shock would start it again.
    ship_->BeginDestruction();
    EXPECT_FALSE(shock->IsStarted());
    shock->Start();
    EXPECT_TRUE(shock->IsStarted());
}
