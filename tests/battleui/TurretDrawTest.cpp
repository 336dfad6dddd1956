#include <gtest/gtest.h>

#include "BattleScreenFixture.h"

#include <algorithm>
#include <vector>

#include "battle/SIM_TargetedModule.h"
#include "engine/GVertexBuffer.h"
#include "render/GUI_TurretRenderer.h"

namespace
{
// The first module of a non-fighter ship with turrets on hardpoints, preferring a cruiser.
SIM_TargetedModule* TurretedModule(SIM_Battle& battle)
{
    SIM_TargetedModule* fallback = nullptr;
    for (SIM_Ship* ship : battle.AllShips())
    {
        if (ship->IsFighter() || ship->outOfPlay)
        {
            continue;
        }
        for (SIM_TargetedModule* module : ship->targetedModules)
        {
            if (module->turretSize > 0.0f && module->GetTurretCount() > 0)
            {
                if (ship->GetHullClass() == SIM_ShipClass::CRUISER)
                {
                    return module;
                }
                fallback = fallback != nullptr ? fallback : module;
            }
        }
    }
    return fallback;
}
} // namespace

TEST(TurretLookTest, TheFadeChoosesTheSpritesAndTheirAlpha)
{
    struct Case
    {
        float fade;
        std::vector<GUI_TurretRenderer::Piece> pieces;
    };
    const std::vector<Case> cases = {
        {1.0f, {{false, 0.8f}}},
        {2.0f, {{false, 0.8f}}},
        {0.0f, {{true, 0.8f}}},
        {-1.0f, {{true, 0.8f}}},
        {0.25f, {{true, 0.8f}, {false, 0.2f}}},
    };
    for (const Case& c : cases)
    {
        const auto pieces = GUI_TurretRenderer::PiecesFor(c.fade, 0.8f);
        ASSERT_EQ(pieces.size(), c.pieces.size()) << "fade " << c.fade;
        for (std::size_t k = 0; k < pieces.size(); ++k)
        {
            EXPECT_EQ(pieces[k].destroyed, c.pieces[k].destroyed) << "fade " << c.fade;
            EXPECT_NEAR(pieces[k].alpha, c.pieces[k].alpha, 1e-5f) << "fade " << c.fade;
        }
    }
}

class TurretDrawTest : public BattleScreenFixture
{
protected:
    void TearDown() override
    {
        GetTurretRenderer().Release();
        BattleScreenFixture::TearDown();
    }
    static void ClearScreen()
    {
        platform::GfxDevice& device = *GetD3DEngine().Device();
        device.SetRenderTarget(nullptr);
        device.Clear(0xFF000000u);
    }
    // The brightest pixel of the 9 x 9 square around the world point.
    int LightAround(float wx, float wy)
    {
        const int cx = static_cast<int>(GetBattleMap().ToScreenX(wx));
        const int cy = static_cast<int>(GetBattleMap().ToScreenY(wy));
        int best = 0;
        for (int dy = -4; dy <= 4; ++dy)
        {
            for (int dx = -4; dx <= 4; ++dx)
            {
                best = std::max(best, Brightness(Pixel(cx + dx, cy + dy)));
            }
        }
        return best;
    }
};

TEST_F(TurretDrawTest, ACruisersTurretsShowAtItsHardpointsOnlyWithTheOptionOn)
{
    SIM_Battle& battle = SetUpSkirmish(true);
    Show(battle);
    RenderFrames(1);
    SIM_TargetedModule* module = TurretedModule(battle);
    ASSERT_NE(module, nullptr) << "no ship of the skirmish carries turrets";
    SIM_Ship& ship = *module->ship;
    GUI_Ship* drawn = Drawn(ship);
    ASSERT_NE(drawn, nullptr);
    ship.state = SIM_ShipState::ACTIVE;
    GetBattleMap().zoom = 2.0f;
    GetBattleMap().CentreOn(ship.x, ship.y);
    ASSERT_TRUE(GUI_TurretRenderer::ShowsTurrets(*module));

    const std::vector<GUI_Ship*> layer{drawn};
    GUI_TurretRenderer& turrets = GetTurretRenderer();
    ClearScreen();
    turrets.RenderLayer(layer, true);
    EXPECT_GE(turrets.LastQuadCount(), module->GetTurretCount());
    for (int i = 0; i < module->GetTurretCount(); ++i)
    {
        float x = 0.0f;
        float y = 0.0f;
        module->GetTurretWorldPosition(i, x, y);
        EXPECT_GT(LightAround(x, y), 0) << "turret " << i;
    }
    KeepPicture("_turrets");

    ClearScreen();
    turrets.RenderLayer(layer, false);
    EXPECT_EQ(turrets.LastQuadCount(), 0);
    for (int i = 0; i < module->GetTurretCount(); ++i)
    {
        float x = 0.0f;
        float y = 0.0f;
        module->GetTurretWorldPosition(i, x, y);
        EXPECT_EQ(LightAround(x, y), 0) << "turret " << i;
    }

    // A destroyed turret keeps the angle it had on the hull, whichever way the ship turns.
    module->turretFade = 0.0f;
    module->turretRelAngle[0] = 30.0f;
    EXPECT_FLOAT_EQ(GUI_TurretRenderer::SpriteAngle(*module, 0, 350.0f), 20.0f);
    EXPECT_FLOAT_EQ(GUI_TurretRenderer::SpriteAngle(*module, 6, 90.0f), 120.0f);
    module->turretFade = 1.0f;
    module->turretAngle[1] = 45.0f;
    EXPECT_FLOAT_EQ(GUI_TurretRenderer::SpriteAngle(*module, 1, 90.0f), 45.0f);
}

TEST_F(TurretDrawTest, TheFlatPictureShowsTheTurretsUnturnedScaledToItsSide)
{
    SIM_Battle& battle = SetUpSkirmish(true);
    Show(battle);
    RenderFrames(1);
    SIM_TargetedModule* module = TurretedModule(battle);
    ASSERT_NE(module, nullptr);
    SIM_Ship& ship = *module->ship;
    GUI_Ship* drawn = Drawn(ship);
    ASSERT_NE(drawn, nullptr);
    ASSERT_GT(ship.width, 0.0f);
    constexpr float kSide = 512.0f;
    const float scale = kSide / ship.width;
    GVertexBuffer& batch = GlobalVertexBuffer();
    for (bool shown : {true, false})
    {
        GetTurretRenderer().shown = shown;
        ClearScreen();
        batch.Flush();
        const int oldBlend = batch.blendMode;
        batch.blendMode = 0;
        drawn->DrawModuleTurrets(kSide);
        batch.Flush();
        batch.blendMode = oldBlend;
        for (const auto& [x, y] : module->turretOffsets)
        {
            const int cx = static_cast<int>(kSide / 2.0f + scale * x);
            const int cy = static_cast<int>(kSide / 2.0f + scale * y);
            int best = 0;
            for (int dy = -3; dy <= 3; ++dy)
            {
                for (int dx = -3; dx <= 3; ++dx)
                {
                    best = std::max(best, Brightness(Pixel(cx + dx, cy + dy)));
                }
            }
            if (shown)
            {
                EXPECT_GT(best, 0) << "hardpoint " << x << ", " << y;
            }
            else
            {
                EXPECT_EQ(best, 0) << "hardpoint " << x << ", " << y;
            }
        }
    }
    GetTurretRenderer().shown = true;
}
