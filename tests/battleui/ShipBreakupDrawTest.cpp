#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include "BattleScreenFixture.h"
#include "battle/SIM_LimpetLauncherModule.h"
#include "battle/SIM_PlasmaLauncherModule.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "engine/MathFunctions.h"
#include "render/GUI_Breakup.h"
#include "render/GUI_BreakupCollection.h"
#include "render/GUI_EffectClock.h"
#include "render/GUI_Hulk.h"
#include "render/GUI_OrdnanceRenderer.h"
#include "render/GUI_ParticleConfig.h"
#include "render/GUI_ParticleEmmiter.h"
#include "render/GUI_ParticleEmmiterGroup.h"
#include "render/GUI_SmokeSprite.h"
#include "render/GUI_WreckageOptions.h"

// Dying ships tearing apart and leaving smoke, and plasma torpedoes and limpets in flight,
// drawn by the battle screen on the headless device. Set VELTRANE_SHOT to a file name prefix
// to keep the frames as PPM pictures.
class ShipBreakupDrawTest : public BattleScreenFixture
{
protected:
    void SetUp() override
    {
        BattleScreenFixture::SetUp();
        // The game fills the whole-degree tables at start-up; smoke clouds turn by them.
        InitTrigTables();
        GUI_ParticleEmmiterGroup::DeleteAll();
        DeleteParticleEffects();
        DeleteParticleConfigs();
    }
    void TearDown() override
    {
        GetOrdnanceRenderer().Clear();
        GUI_ParticleEmmiterGroup::DeleteAll();
        BattleScreenFixture::TearDown();
    }
    void Show(SIM_Battle& battle)
    {
        BattleScreenFixture::Show(battle, screen_);
        ForgetTransition();
    }
    std::vector<uint8_t> Pixels()
    {
        const int w = GetD3DEngine().Device()->BackBufferWidth();
        const int h = GetD3DEngine().Device()->BackBufferHeight();
        std::vector<uint8_t> rgba;
        EXPECT_EQ(GetD3DEngine().Device()->ReadPixels(nullptr, {0, 0, w, h}, rgba),
                  platform::GfxResult::Ok);
        return rgba;
    }
    // The brightest channel within r pixels of a screen point.
    int Brightest(const std::vector<uint8_t>& rgba, float sx, float sy, int r)
    {
        const int w = GetD3DEngine().Device()->BackBufferWidth();
        const int h = GetD3DEngine().Device()->BackBufferHeight();
        int best = 0;
        for (int y = static_cast<int>(sy) - r; y <= static_cast<int>(sy) + r; ++y)
        {
            for (int x = static_cast<int>(sx) - r; x <= static_cast<int>(sx) + r; ++x)
            {
                if (x < 0 || y < 0 || x >= w || y >= h)
                {
                    continue;
                }
                const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
                if (i + 2 < rgba.size())
                {
                    best = std::max({best, int{rgba[i]}, int{rgba[i + 1]}, int{rgba[i + 2]}});
                }
            }
        }
        return best;
    }

    GUI_BattleGUI screen_;
};

TEST_F(ShipBreakupDrawTest, ADyingCruiserTearsIntoFragmentsThatFlyApartFadeAndLeaveSmoke)
{
    SIM_Battle& battle = SetUpSkirmish(true);
    Show(battle);
    RenderFrames(2);
    SIM_Ship* cruiser = FirstOfClass(battle.GetEnemyFleet(), SIM_ShipClass::CRUISER);
    ASSERT_NE(cruiser, nullptr);
    GUI_Ship* drawn = Drawn(*cruiser);
    ASSERT_NE(drawn, nullptr);
    ASSERT_NE(drawn->Breakup(), nullptr) << "every frigate and cruiser can break up";
    const GUI_BreakupCollection& breakup = *drawn->Breakup();
    // One fragment per 16 units of width, at most 16 a side.
    const int n = std::min(16, static_cast<int>(cruiser->width / 16.0f));
    ASSERT_GT(n, 0);
    EXPECT_EQ(breakup.CellsPerSide(), n);
    ASSERT_EQ(breakup.Pieces().size(), static_cast<std::size_t>(n * n));
    // The grid covers the hull: the corner cells' centres lie half a cell in from its edges.
    const GUI_Breakup& first = *breakup.Pieces().front();
    EXPECT_FLOAT_EQ(first.offsetX, -0.5f * cruiser->width + 0.5f * cruiser->width / n);
    EXPECT_FLOAT_EQ(first.offsetY, -0.5f * cruiser->height + 0.5f * cruiser->height / n);
    for (const auto& piece : breakup.Pieces())
    {
        EXPECT_LE(piece->releaseDelay, 250.0f);
        EXPECT_LE(piece->fadeTime, 1800.0f);
        EXPECT_LE(std::abs(piece->spin), 4.0f);
    }
    EXPECT_EQ(breakup.GetState(), GUI_BreakupCollection::State::WAITING);
    GUI_Map& map = GetBattleMap();
    map.zoom = map.targetZoom = 1.5f;
    map.CentreOn(cruiser->x, cruiser->y);
    map.UpdateViewRect();
    const std::size_t cloudsBefore = GUI_SmokeSprite::AllClouds().size();
    const std::size_t piecesBefore = GUI_Breakup::AllPieces().size();
    cruiser->BeginDestruction();
    // Until the break-up step the fragments wait; then they ride on the ship for up to
    // 250 ms, fly off and are gone within 1.8 s of their release.
    float breakupClock = -1.0f;
    bool sawAttached = false;
    bool sawFlying = false;
    bool pictureKept = false;
    for (int i = 0; i < 2000 && drawn->Breakup() != nullptr; ++i)
    {
        RenderFrames(1);
        const GUI_BreakupCollection* live = drawn->Breakup();
        if (live == nullptr || live->GetState() != GUI_BreakupCollection::State::BREAKING)
        {
            continue;
        }
        breakupClock = live->Age();
        for (const auto& piece : live->Pieces())
        {
            if (!piece->released)
            {
                sawAttached = true;
                // Riding on the ship: its cell's centre turned by the heading.
                const float ex = cruiser->x + piece->offsetX * cruiser->cosHeading -
                                 piece->offsetY * cruiser->sinHeading;
                EXPECT_NEAR(piece->x, ex, 1e-3f);
                EXPECT_LE(live->Age(), 250.0f + 40.0f);
            }
            else if (piece->alpha > 0.0f && piece->alpha < 1.0f)
            {
                sawFlying = true;
            }
        }
        if (!pictureKept && live->Age() > 300.0f)
        {
            pictureKept = true;
            KeepPicture("_breakup.ppm");
            EXPECT_GT(live->VisibleCount(), 0);
        }
    }
    EXPECT_TRUE(sawAttached);
    EXPECT_TRUE(sawFlying);
    EXPECT_EQ(drawn->Breakup(), nullptr) << "a finished break-up is dropped";
    EXPECT_LE(breakupClock, 250.0f + 1800.0f + 40.0f);
    EXPECT_EQ(GUI_Breakup::AllPieces().size(), piecesBefore - static_cast<std::size_t>(n * n))
        << "its fragments leave the class-wide list with it";
    // The cruiser's final blast leaves nine large and 45 small clouds.
    for (int i = 0; i < 2000 && cruiser->state != SIM_ShipState::DESTROYED; ++i)
    {
        RenderFrames(1);
    }
    ASSERT_EQ(cruiser->state, SIM_ShipState::DESTROYED);
    EXPECT_EQ(GUI_SmokeSprite::AllClouds().size(), cloudsBefore + 54u);
    RenderFrames(300);
    KeepPicture("_smoke.ppm");
    // The clouds alone on black: a grey haze over the wreck.
    D3DEngine& engine = GetD3DEngine();
    engine.BeginScene();
    engine.Device()->Clear(0xFF000000);
    GUI_SmokeSprite::RenderAll();
    engine.EndScene();
    EXPECT_GT(Brightest(Pixels(), map.ToScreenX(cruiser->x), map.ToScreenY(cruiser->y), 8), 12);
    screen_.Deactivate();
    EXPECT_TRUE(GUI_SmokeSprite::AllClouds().empty()) << "leaving the screen drops the smoke";
}

TEST_F(ShipBreakupDrawTest, TorpedoesOfEveryLookAndLimpetsAreDrawnWhereTheyFly)
{
    SIM_Battle& battle = SetUpSkirmish(true);
    Show(battle);
    RenderFrames(2);
    SIM_Ship* cruiser = FirstOfClass(battle.GetEnemyFleet(), SIM_ShipClass::CRUISER);
    ASSERT_NE(cruiser, nullptr);
    // The convoy's fleets carry neither: this cruiser gets one launcher of each kind.
    SIM_ShipModuleType* plasmaTypes[3] = {
        SIM_ShipModuleType::GetModuleType("frigate_plasma", false),
        SIM_ShipModuleType::GetModuleType("cruiser_plasma_storm", false),
        SIM_ShipModuleType::GetModuleType("cruiser_plasma", false)};
    std::vector<std::unique_ptr<SIM_PlasmaLauncherModule>> launchers;
    for (SIM_ShipModuleType* type : plasmaTypes)
    {
        ASSERT_NE(type, nullptr);
        auto launcher = std::make_unique<SIM_PlasmaLauncherModule>(*type, nullptr);
        launcher->SetShip(*cruiser);
        launcher->Initialise();
        launchers.push_back(std::move(launcher));
    }
    GUI_Map& map = GetBattleMap();
    map.zoom = map.targetZoom = 2.0f;
    map.CentreOn(cruiser->x, cruiser->y - 300.0f);
    map.UpdateViewRect();
    // One torpedo of each look, side by side above the cruiser, heading up.
    const SIM_PlasmaStyle looks[3] = {SIM_PlasmaStyle::STANDARD, SIM_PlasmaStyle::FRAGMENTED,
                                      SIM_PlasmaStyle::CUSTOM};
    for (int i = 0; i < 3; ++i)
    {
        SIM_Plasma& torpedo = launchers[static_cast<std::size_t>(i)]->torpedoes[0];
        EXPECT_EQ(torpedo.style, looks[i]);
        torpedo.active = true;
        torpedo.x = cruiser->x - 80.0f + 80.0f * static_cast<float>(i);
        torpedo.y = cruiser->y - 300.0f;
        torpedo.heading = 0.0f;
    }
    // Limpets of a rack: one drifting, one attached, one back in the rack.
    auto rack = std::make_unique<SIM_LimpetLauncherModule>(
        *SIM_ShipModuleType::GetModuleType("cruiser_limpet", true), nullptr);
    rack->SetShip(*cruiser);
    rack->Initialise();
    ASSERT_NE(rack->limpets[0], nullptr);
    const SIM_LimpetState states[3] = {SIM_LimpetState::DRIFTING, SIM_LimpetState::ATTACHED,
                                       SIM_LimpetState::FREE};
    for (int i = 0; i < 3; ++i)
    {
        SIM_Limpet& limpet = *rack->limpets[static_cast<std::size_t>(i)];
        limpet.state = states[i];
        limpet.x = cruiser->x - 60.0f + 60.0f * static_cast<float>(i);
        limpet.y = cruiser->y - 240.0f;
        EXPECT_GT(limpet.size, 0.0f);
    }
    // The renderer walks the battle's ships for racks: the cruiser carries this one for now.
    cruiser->modules.push_back(std::move(rack));
    D3DEngine& engine = GetD3DEngine();
    GetEffectClock().frameTime = 12.0f;
    std::vector<uint8_t> pixels;
    for (int frame = 0; frame < 20; ++frame)
    {
        engine.BeginScene();
        engine.Device()->Clear(0xFF000000);
        GetOrdnanceRenderer().Render(battle);
        engine.EndScene();
    }
    pixels = Pixels();
    KeepPicture("_ordnance.ppm");
    EXPECT_EQ(GetOrdnanceRenderer().LastTorpedoCount(), 3);
    EXPECT_EQ(GetOrdnanceRenderer().LastLimpetCount(), 2) << "a limpet in the rack is not drawn";
    EXPECT_EQ(GetOrdnanceRenderer().EmitterCount(), 1) << "only the fragmented torpedo sparks";
    for (int i = 0; i < 3; ++i)
    {
        const SIM_Plasma& torpedo = launchers[static_cast<std::size_t>(i)]->torpedoes[0];
        EXPECT_GT(Brightest(pixels, map.ToScreenX(torpedo.x), map.ToScreenY(torpedo.y), 3), 100)
            << "torpedo look " << i;
    }
    const auto& limpets = static_cast<SIM_LimpetLauncherModule&>(*cruiser->modules.back()).limpets;
    EXPECT_GT(Brightest(pixels, map.ToScreenX(limpets[0]->x), map.ToScreenY(limpets[0]->y), 3), 40);
    EXPECT_LT(Brightest(pixels, map.ToScreenX(limpets[2]->x), map.ToScreenY(limpets[2]->y), 3), 10);
    // A torpedo that has ended is no longer drawn; its launcher gone, its sparks go too.
    launchers[0]->torpedoes[0].active = false;
    launchers[1].reset();
    engine.BeginScene();
    GetOrdnanceRenderer().Render(battle);
    engine.EndScene();
    EXPECT_EQ(GetOrdnanceRenderer().LastTorpedoCount(), 1);
    EXPECT_EQ(GetOrdnanceRenderer().EmitterCount(), 0);
    cruiser->modules.pop_back();
}

// A dying hull fades out as its hulks fade in (over their 250 ms of appearing, past the ship's
// destruction too), and turrets fade with it; without hulks it stands whole until its break-up
// fragments take its place or, for a fighter, until the ship is destroyed.
TEST_F(ShipBreakupDrawTest, ADyingHullFadesOutAsItsHulksFadeInAndWithoutThemStandsWhole)
{
    SIM_Battle& battle = SetUpSkirmish(true);
    Show(battle);
    RenderFrames(2);
    struct Case
    {
        const char* name;
        SIM_ShipClass hullClass;
        bool hulks;
    };
    const Case cases[] = {
        {"a cruiser leaving hulks", SIM_ShipClass::CRUISER, true},
        {"a frigate without hulks", SIM_ShipClass::FRIGATE, false},
        {"a fighter leaving its hulk", SIM_ShipClass::FIGHTER, true},
        {"a fighter without", SIM_ShipClass::FIGHTER, false},
    };
    GUI_Map& map = GetBattleMap();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GetWreckageOptions().hulks = c.hulks;
        SIM_Ship* ship = FirstOfClass(battle.GetEnemyFleet(), c.hullClass);
        if (ship == nullptr)
        {
            ship = FirstOfClass(battle.GetPlayerFleet(), c.hullClass);
        }
        ASSERT_NE(ship, nullptr);
        GUI_Ship* drawn = Drawn(*ship);
        ASSERT_NE(drawn, nullptr);
        map.zoom = map.targetZoom = 1.5f;
        map.CentreOn(ship->x, ship->y);
        map.UpdateViewRect();
        const std::size_t hulksBefore = GUI_Hulk::AllHulks().size();
        ship->BeginDestruction();
        bool sawWhole = false;
        bool sawFading = false;
        bool sawFadingDestroyed = false;
        bool sawGone = false;
        for (int i = 0; i < 400 && !(ship->state == SIM_ShipState::DESTROYED && sawGone); ++i)
        {
            RenderFrames(1);
            map.CentreOn(ship->x, ship->y);
            const float alpha = drawn->HullAlpha();
            float turretAlpha = -1.0f;
            float ox = 0.0f;
            float oy = 0.0f;
            const bool turrets = drawn->TurretView(turretAlpha, ox, oy);
            EXPECT_EQ(turrets, alpha > 0.0f);
            if (turrets)
            {
                EXPECT_EQ(turretAlpha, alpha);
            }
            sawGone = sawGone || alpha == 0.0f;
            if (GUI_Hulk::AllHulks().size() > hulksBefore)
            {
                ASSERT_TRUE(c.hulks);
                // The last hulk launched is this ship's: the hull shows what it has not yet.
                const float appeared = GUI_Hulk::AllHulks().back()->age / GUI_Hulk::kAppearMs;
                EXPECT_NEAR(alpha, std::clamp(1.0f - appeared, 0.0f, 1.0f), 1e-4f);
                if (alpha > 0.0f && alpha < 1.0f)
                {
                    sawFading = true;
                    if (ship->state == SIM_ShipState::DESTROYED)
                    {
                        sawFadingDestroyed = true;
                        // Still drawn after the destruction, at that alpha.
                        EXPECT_EQ(static_cast<int>(drawn->HullSprite().vertices[0].color >> 24),
                                  static_cast<int>(255.0f * alpha));
                    }
                }
                continue;
            }
            const bool fragments =
                drawn->Breakup() == nullptr ||
                drawn->Breakup()->GetState() != GUI_BreakupCollection::State::WAITING;
            if (ship->state == SIM_ShipState::DYING && !(fragments && !ship->IsFighter()))
            {
                EXPECT_EQ(alpha, 1.0f) << "whole until the break-up";
                sawWhole = true;
            }
            else
            {
                EXPECT_EQ(alpha, 0.0f);
            }
        }
        EXPECT_EQ(ship->state, SIM_ShipState::DESTROYED);
        EXPECT_TRUE(sawGone);
        EXPECT_EQ(sawFading, c.hulks);
        EXPECT_EQ(sawFadingDestroyed, c.hulks);
        EXPECT_TRUE(sawWhole || c.hullClass == SIM_ShipClass::FIGHTER);
    }
    GetWreckageOptions().hulks = true;
}

// A frigate too narrow to be cut into fragments (under 16 units) has nothing to take its
// hull's place at the break-up: its hull stands whole until the ship is destroyed.
TEST_F(ShipBreakupDrawTest, AHullTooNarrowToBreakUpStandsWholeUntilDestroyed)
{
    SIM_ShipHull* hull = SIM_ShipHull::GetHull("fed_frigate");
    ASSERT_NE(hull, nullptr);
    const float shippedWidth = hull->width;
    hull->width = 12.0f;
    SIM_Battle& battle = SetUpSkirmish(true);
    hull->width = shippedWidth;
    Show(battle);
    RenderFrames(2);
    GetWreckageOptions().hulks = false;
    SIM_Ship* ship = FirstOfClass(battle.GetPlayerFleet(), SIM_ShipClass::FRIGATE);
    ASSERT_NE(ship, nullptr);
    ASSERT_EQ(ship->design->hull, hull);
    GUI_Ship* drawn = Drawn(*ship);
    ASSERT_NE(drawn, nullptr);
    ASSERT_NE(drawn->Breakup(), nullptr);
    EXPECT_TRUE(drawn->Breakup()->Pieces().empty());
    ship->BeginDestruction();
    bool sawBreakupStep = false;
    for (int i = 0; i < 400 && ship->state == SIM_ShipState::DYING; ++i)
    {
        RenderFrames(1);
        sawBreakupStep = sawBreakupStep || drawn->Breakup() == nullptr ||
                         drawn->Breakup()->GetState() != GUI_BreakupCollection::State::WAITING;
        if (ship->state == SIM_ShipState::DYING)
        {
            EXPECT_EQ(drawn->HullAlpha(), 1.0f);
        }
    }
    EXPECT_TRUE(sawBreakupStep);
    EXPECT_EQ(ship->state, SIM_ShipState::DESTROYED);
    EXPECT_EQ(drawn->HullAlpha(), 0.0f);
    GetWreckageOptions().hulks = true;
}
