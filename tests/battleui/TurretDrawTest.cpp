#include <gtest/gtest.h>

#include "BattleScreenFixture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "battle/SIM_TargetedModule.h"
#include "engine/GVertexBuffer.h"
#include "render/GUI_ShipDamage.h"
#include "render/GUI_TurretRenderer.h"
#include "render/GUI_WarpEffect.h"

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
    ClearScreen(0xFF000000u);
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

    ClearScreen(0xFF000000u);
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
    const SIM_Ship& ship = *module->ship;
    ASSERT_GT(ship.width, 0.0f);
    constexpr float kSide = 512.0f;
    const float scale = kSide / ship.width;
    GVertexBuffer& batch = GlobalVertexBuffer();
    for (bool shown : {true, false})
    {
        GetTurretRenderer().shown = shown;
        ClearScreen(0xFF000000u);
        batch.Flush();
        const int oldBlend = batch.blendMode;
        batch.blendMode = 0;
        // As the cloak and the ship's picture draw the turrets onto the unturned hull.
        GetTurretRenderer().DrawPicture(ship, scale, kSide / 2.0f, kSide / 2.0f);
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

// Gathered for a whole draw layer into a run per sheet, the turrets of several ships show the
// pixels they show sent one ship at a time, half-faded turrets (intact and wrecked sprites over
// each other) among them.
TEST_F(TurretDrawTest, ALayersTurretsShowThePixelsTheyShowSentOneShipAtATime)
{
    // Line cruisers of the three races side by side in the player's fleet: turrets of more
    // than one sheet.
    const std::vector<std::string> designs{"ai_fed_line", "ai_kor_line", "ai_vha_line"};
    const std::filesystem::path deployment =
        std::filesystem::temp_directory_path() /
        ("veltrane_turret_layer_" + std::to_string(::getpid()) + ".txt");
    {
        std::ofstream out(deployment);
        out << "[config]\nfleetname = Turrets\n";
        for (std::size_t i = 0; i < designs.size(); ++i)
        {
            out << "[ship" << i << "]\nshipid = " << i + 1 << "\ndesign = " << designs[i]
                << "\npos = " << 600 + 500 * i << ",800\nquantity = 1\nangle = 90\n";
        }
    }
    SIM_Battle& battle = SetUpSkirmish(true, "skirmish_convoy", 1234, deployment.string());
    std::filesystem::remove(deployment);
    // The target the ship's one picture is drawn into, as the game's start-up makes it.
    GetD3DEngine().CreateGameRenderTargets();
    ReloadAllTextures();
    Show(battle);
    RenderFrames(1);
    std::vector<GUI_Ship*> layer;
    for (SIM_Ship* ship : battle.GetPlayerFleet()->ships)
    {
        if (ship->outOfPlay || Drawn(*ship) == nullptr)
        {
            continue;
        }
        ship->state = SIM_ShipState::ACTIVE;
        layer.push_back(Drawn(*ship));
        for (std::size_t i = 0; i < ship->targetedModules.size(); i += 2)
        {
            ship->targetedModules[i]->turretFade = 0.5f;
        }
    }
    ASSERT_EQ(layer.size(), designs.size());
    GetBattleMap().zoom = 0.5f;
    GetBattleMap().CentreOn(layer[1]->GetShip().x, layer[1]->GetShip().y);

    GUI_TurretRenderer& turrets = GetTurretRenderer();
    ClearScreen(0xFF000000u);
    turrets.RenderLayer(layer, true);
    const int together = turrets.LastQuadCount();
    const std::vector<std::uint8_t> gathered = WholeScreen();

    ClearScreen(0xFF000000u);
    int oneByOne = 0;
    int shipsShown = 0;
    for (GUI_Ship* drawn : layer)
    {
        turrets.RenderLayer({drawn}, true);
        oneByOne += turrets.LastQuadCount();
        shipsShown += turrets.LastQuadCount() > 0 ? 1 : 0;
    }
    const std::vector<std::uint8_t> alone = WholeScreen();

    EXPECT_EQ(shipsShown, 3) << "the camera shows the turrets of every ship";
    EXPECT_EQ(together, oneByOne);
    EXPECT_GT(LitPixels(gathered), 20);
    EXPECT_TRUE(gathered == alone) << "the same pixels, sent together or a ship at a time";
    KeepPicture("_layer_turrets");
}

// A ship warping in shows its turrets on its hull where the warp slides it, as faint as the
// hull; one that brings damage in warps as one picture with its marks and turrets, so no
// separate turrets are laid over it.
TEST_F(TurretDrawTest, AWarpingShipsTurretsRideOnItsHullAsFaintAsIt)
{
    // In a skirmish the player's ships warp in: a line cruiser of the player's.
    const std::filesystem::path deployment =
        std::filesystem::temp_directory_path() /
        ("veltrane_turret_warp_" + std::to_string(::getpid()) + ".txt");
    {
        std::ofstream out(deployment);
        out << "[config]\nfleetname = Warp\n[ship0]\nshipid = 1\ndesign = ai_fed_line\n"
               "pos = 900,800\nquantity = 1\nangle = 90\n";
    }
    SIM_Battle& battle = SetUpSkirmish(true, "skirmish_convoy", 1234, deployment.string());
    std::filesystem::remove(deployment);
    // The target the ship's one picture is drawn into, as the game's start-up makes it.
    GetD3DEngine().CreateGameRenderTargets();
    ReloadAllTextures();
    Show(battle);
    ASSERT_EQ(battle.GetPlayerFleet()->ships.size(), 1u);
    SIM_TargetedModule* module = nullptr;
    for (SIM_TargetedModule* m : battle.GetPlayerFleet()->ships.front()->targetedModules)
    {
        module = module == nullptr && m->turretSize > 0.0f && m->GetTurretCount() > 0 ? m : module;
    }
    ASSERT_NE(module, nullptr) << "a ship of the player's carries turrets";
    SIM_Ship& ship = *module->ship;
    ASSERT_EQ(ship.state, SIM_ShipState::WARPING);
    GUI_Ship* drawn = Drawn(ship);
    ASSERT_NE(drawn, nullptr);
    ASSERT_NE(drawn->Warp(), nullptr);
    // Into the middle of the warp-in: the hull half faded in, well behind its place.
    for (int i = 0;
         i < 400 && ship.state == SIM_ShipState::WARPING && drawn->Warp()->Progress() < 0.4f; ++i)
    {
        RenderFrames(1);
    }
    ASSERT_EQ(ship.state, SIM_ShipState::WARPING);
    const float t = drawn->Warp()->Progress();
    ASSERT_GT(t, 0.0f);
    ASSERT_LT(t, 0.9f);
    float alpha = 0.0f;
    float ox = 0.0f;
    float oy = 0.0f;
    ASSERT_TRUE(drawn->TurretView(alpha, ox, oy)) << "the undamaged hull shows its turrets";
    EXPECT_NEAR(alpha, t, 1e-5f);
    // 300 units behind the ship at the start, eased in.
    const float behind = 300.0f * (1.0f - std::sin(t * 1.5707964f));
    EXPECT_NEAR(std::hypot(ox, oy), behind, 0.01f);
    EXPECT_NEAR(ox, -behind * ship.sinHeading, 0.01f);
    EXPECT_NEAR(oy, behind * ship.cosHeading, 0.01f);
    EXPECT_TRUE(GUI_TurretRenderer::ShowsTurrets(*module));

    GetBattleMap().zoom = 1.5f;
    GetBattleMap().CentreOn(ship.x + ox, ship.y + oy);
    const std::vector<GUI_Ship*> layer{drawn};
    GUI_TurretRenderer& turrets = GetTurretRenderer();
    ClearScreen(0xFF000000u);
    turrets.RenderLayer(layer, true);
    EXPECT_GE(turrets.LastQuadCount(), module->GetTurretCount());
    for (int i = 0; i < module->GetTurretCount(); ++i)
    {
        float x = 0.0f;
        float y = 0.0f;
        module->GetTurretWorldPosition(i, x, y);
        EXPECT_GT(LightAround(x + ox, y + oy), 0) << "turret " << i << " on the sliding hull";
        EXPECT_EQ(LightAround(x, y), 0) << "turret " << i << " not yet where the ship will be";
    }
    KeepPicture("_warp_turrets");

    // Damaged, the ship warps as one picture that carries its turrets.
    drawn->ShowPriorDamage(0.0f);
    ASSERT_NE(drawn->Damage(), nullptr);
    ASSERT_FALSE(drawn->Damage()->Marks().empty());
    RenderFrames(1);
    ASSERT_EQ(ship.state, SIM_ShipState::WARPING);
    EXPECT_FALSE(drawn->TurretView(alpha, ox, oy));
    EXPECT_GT(drawn->Picture().ScaleU(), 0.0f) << "the marked ship went through the picture";
    ClearScreen(0xFF000000u);
    turrets.RenderLayer(layer, true);
    EXPECT_EQ(turrets.LastQuadCount(), 0);
}
