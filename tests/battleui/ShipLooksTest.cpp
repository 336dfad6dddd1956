#include <gtest/gtest.h>

#include "../battle/BattleTestSupport.h"
#include "BattleScreenFixture.h"

#include <cmath>
#include <vector>

#include "battle/SIM_CamoflageShieldModule.h"
#include "battle/SIM_DecoyProjector.h"
#include "battle/SIM_DecoyShip.h"
#include "battle/SIM_ModuleFactory.h"
#include "battle/SIM_TargetedModule.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"
#include "data/SIM_ShipTargetData.h"
#include "engine/CLoadedTexture.h"
#include "engine/GShaderEffect.h"
#include "engine/GVertexBuffer.h"
#include "render/GUI_BlastGlare.h"
#include "render/GUI_CamoflageShield.h"
#include "render/GUI_DamageSprite.h"
#include "render/GUI_DecoyShip.h"
#include "render/GUI_EffectClock.h"
#include "render/GUI_ParticleConfig.h"
#include "render/GUI_ParticleEmmiter.h"
#include "render/GUI_ParticleEmmiterGroup.h"
#include "render/GUI_SelectionHighlight.h"
#include "render/GUI_ShipDamage.h"
#include "render/GUI_ShipEmmiter.h"
#include "render/GUI_ShipPicture.h"
#include "render/GUI_TurretRenderer.h"
#include "render/GUI_WarpEffect.h"

// How whole ships look: the selection outline, hull impacts with their smoke and flames, the
// cloak's mesh and the decoy's hologram, on the headless device.
class ShipLooksTest : public BattleScreenFixture
{
protected:
    void SetUp() override
    {
        BattleScreenFixture::SetUp();
        // The render targets the cloak and the selection draw into, as the game's start-up
        // makes them.
        GetD3DEngine().CreateGameRenderTargets();
        ReloadAllTextures();
        // Configurations loaded by an earlier test hold texture handles that test's teardown
        // deleted: the sparks of the marks drawn here load them afresh.
        GUI_ParticleEmmiterGroup::DeleteAll();
        DeleteParticleEffects();
        DeleteParticleConfigs();
    }
    void TearDown() override
    {
        LeaveBattleScreen();
        GetSelectionHighlight().Clear();
        BattleScreenFixture::TearDown();
    }
    SIM_Battle& ShowSkirmish()
    {
        SIM_Battle& battle = SetUpSkirmish(true);
        Show(battle, screen_);
        return battle;
    }
    // The damage point of the ship's hull whose emitter kind is that text.
    // One frame of the ship alone on a black screen, with the blending the battle starts from.
    // A cloak fitted to the ship (built holds it), still, and the ship unturned at the centre
    // of the view at zoom 2, so that its picture can be read with and without a layer.
    static void FitCloakInView(SIM_Ship& ship, SIM_ModuleFactory::Built& built,
                               SIM_CamoflageShieldModule*& cloak)
    {
        SIM_ShipModuleType* type = SIM_ShipModuleType::GetModuleType("cruiser_cloak", false);
        ASSERT_NE(type, nullptr);
        built = SIM_ModuleFactory::Create(*type);
        cloak = dynamic_cast<SIM_CamoflageShieldModule*>(built.module.get());
        ASSERT_NE(cloak, nullptr);
        cloak->shimmer = 0.0f;
        ship.cloakModule = cloak;
        ship.heading = 0.0f;
        ship.sinHeading = 0.0f;
        ship.cosHeading = 1.0f;
        GUI_Map& map = GetBattleMap();
        map.zoom = map.targetZoom = 2.0f;
        map.CentreOn(ship.x, ship.y);
    }

    static void DrawAloneOnScreen(GUI_Ship& drawn)
    {
        platform::GfxDevice& device = *GetD3DEngine().Device();
        device.SetRenderTarget(nullptr);
        device.Clear(0xFF000000);
        GVertexBuffer& batch = GlobalVertexBuffer();
        batch.blendMode = 0;
        GetD3DEngine().SetNormalBlending();
        drawn.Draw();
        batch.Flush();
    }

    static const SIM_ShipTargetData* PointOfKind(const SIM_Ship& ship, const std::string& kind)
    {
        for (const auto& point : ship.design->hull->targets)
        {
            if (point->hasName && point->name == kind)
            {
                return point.get();
            }
        }
        return nullptr;
    }
    uint32_t TargetPixel(const char* target, int x, int y)
    {
        std::vector<std::uint8_t> rgba;
        GetD3DEngine().Device()->ReadPixels(GetD3DEngine().GetTexture(target), {x, y, x + 1, y + 1},
                                            rgba);
        if (rgba.size() < 4)
        {
            return 0;
        }
        return (std::uint32_t(rgba[3]) << 24) | (std::uint32_t(rgba[0]) << 16) |
               (std::uint32_t(rgba[1]) << 8) | std::uint32_t(rgba[2]);
    }

    GUI_BattleGUI screen_;
};

TEST_F(ShipLooksTest, OnlyShipsDrawnAfterAHighlightedOneAreQueuedAsOccluders)
{
    GUI_SelectionHighlight highlight;
    CTexturedSprite sprite;
    sprite.width = sprite.height = 20.0f;
    sprite.SetPosition(100.0f, 100.0f);
    highlight.AddOccluder(sprite, nullptr);
    EXPECT_EQ(highlight.QueuedCount(), 0) << "nothing to hide yet";
    highlight.AddSprite(sprite, nullptr);
    highlight.AddOccluder(sprite, nullptr);
    EXPECT_EQ(highlight.QueuedCount(), 2);
    highlight.Clear();
    // A frame with only black silhouettes offered draws and composites nothing.
    highlight.AddOccluder(sprite, nullptr);
    highlight.RenderToTarget();
    EXPECT_FALSE(highlight.Drawn());
    EXPECT_EQ(highlight.QueuedCount(), 0);
}

TEST_F(ShipLooksTest, ASelectedShipIsGoldInTheSelectionTargetAndOutlinedOnScreen)
{
    SIM_Battle& battle = ShowSkirmish();
    RenderFrames(150);
    SIM_Ship* ship = FirstOfClass(battle.GetPlayerFleet(), SIM_ShipClass::FRIGATE);
    ASSERT_NE(ship, nullptr);
    GUI_Map& map = GetBattleMap();
    map.CentreOn(ship->x, ship->y);
    RenderFrames(1);
    // Paused: nothing moves between the frames compared.
    screen_.TogglePause();
    ship->selected = true;
    RenderFrames(1);
    GUI_Ship& drawn = *Drawn(*ship);
    const int cx = static_cast<int>(drawn.ScreenX());
    const int cy = static_cast<int>(drawn.ScreenY());
    // The hull's middle is gold in rt_selection; a corner of the screen is empty.
    const uint32_t middle = TargetPixel("rt_selection", cx, cy);
    EXPECT_GT(middle >> 24, 0u);
    EXPECT_GT((middle >> 16) & 0xFF, (middle & 0xFF)) << "gold: more red than blue";
    EXPECT_EQ(TargetPixel("rt_selection", 2, 2) >> 24, 0u);
    // The outline lies round the hull, not on it: somewhere along a line out of the middle
    // the screen turns gold where an unselected frame is not.
    std::vector<uint32_t> selectedRow;
    const int reach = static_cast<int>(ship->width * map.zoom);
    for (int x = cx; x < cx + reach; ++x)
    {
        selectedRow.push_back(Pixel(x, cy));
    }
    ship->selected = false;
    RenderFrames(1);
    EXPECT_FALSE(GetSelectionHighlight().Drawn());
    int goldened = 0;
    for (int x = cx; x < cx + reach; ++x)
    {
        const uint32_t before = selectedRow[static_cast<std::size_t>(x - cx)];
        const uint32_t after = Pixel(x, cy);
        if (before != after && ((before >> 16) & 0xFF) > ((after >> 16) & 0xFF))
        {
            ++goldened;
        }
    }
    EXPECT_GT(goldened, 0);
    EXPECT_LT(goldened, reach / 2) << "a rim, not the whole hull";
}

TEST_F(ShipLooksTest, AHullImpactAddsThePointsEmittersOnceAndOneGlareASecond)
{
    struct Case
    {
        const char* kind;
        std::size_t emitters;
        int closeUp; // emitters drawn only from zoom 2 in
    };
    const Case cases[] = {{"SHIP_EMMITER_LARGE", 6, 4}, {"SHIP_EMMITER_THIN", 2, 2}};
    SIM_Battle& battle = ShowSkirmish();
    RenderFrames(200); // past the warp and a second of battle time
    SIM_Ship* ship = FirstOfClass(battle.GetPlayerFleet(), SIM_ShipClass::FRIGATE);
    ASSERT_NE(ship, nullptr);
    GUI_Ship& drawn = *Drawn(*ship);
    // The glare timer has run past a second: one glare now, none on the next hit.
    GUI_BlastGlare::DeleteAll();
    const SIM_ShipTargetData* thin = PointOfKind(*ship, "SHIP_EMMITER_THIN");
    ASSERT_NE(thin, nullptr);
    drawn.ShowHullImpact(thin, 10.0f, 0.0f, 0.0f);
    ASSERT_EQ(GUI_BlastGlare::AllGlares().size(), 1u);
    // A glare grows to three times the size it is made with.
    EXPECT_FLOAT_EQ(GUI_BlastGlare::AllGlares().front()->FullSize(), 3.0f * 0.25f * ship->width);
    drawn.ShowHullImpact(thin, 10.0f, 0.0f, 0.0f);
    EXPECT_EQ(GUI_BlastGlare::AllGlares().size(), 1u);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        drawn.ClearDamageEmitters();
        const SIM_ShipTargetData* point = PointOfKind(*ship, c.kind);
        ASSERT_NE(point, nullptr);
        drawn.ShowHullImpact(point, 10.0f, 1.0f, 0.0f);
        ASSERT_EQ(drawn.DamageEmitters().size(), c.emitters);
        int closeUp = 0;
        for (const auto& emitter : drawn.DamageEmitters())
        {
            closeUp += emitter->smallestZoom == 2.0f ? 1 : 0;
            EXPECT_EQ(emitter->GetParent(), &drawn);
        }
        EXPECT_EQ(closeUp, c.closeUp);
        drawn.ShowHullImpact(point, 10.0f, 1.0f, 0.0f);
        EXPECT_EQ(drawn.DamageEmitters().size(), c.emitters) << "a second hit adds none";
    }
    drawn.ClearDamageEmitters();
    EXPECT_TRUE(drawn.DamageEmitters().empty());
}

TEST_F(ShipLooksTest, ADamageEmitterBurnsFullHalfItsLifeThenFadesAndStops)
{
    SIM_Battle& battle = ShowSkirmish();
    RenderFrames(150);
    SIM_Ship* ship = FirstOfClass(battle.GetPlayerFleet(), SIM_ShipClass::FRIGATE);
    ASSERT_NE(ship, nullptr);
    GetBattleMap().CentreOn(ship->x, ship->y);
    GUI_ShipEmmiter emitter(*ship, "ship_emmiter_smoke_frigate", 15000.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    GetEffectClock().frameTime = 3750.0f;
    const float expected[] = {1.0f, 1.0f, 0.5f, 0.0f};
    for (float intensity : expected)
    {
        emitter.Render();
        EXPECT_NEAR(emitter.Intensity(), intensity, 1e-4f) << "age " << emitter.Age();
        EXPECT_FALSE(emitter.Expired());
    }
    emitter.Render();
    EXPECT_TRUE(emitter.Expired());
    GlobalVertexBuffer().Flush();
}

TEST_F(ShipLooksTest, TheCloakSamplesOnlyTheShareOfTheTargetTheShipCovers)
{
    SIM_Battle& battle = ShowSkirmish();
    RenderFrames(150);
    SIM_Ship* ship = FirstOfClass(battle.GetPlayerFleet(), SIM_ShipClass::FRIGATE);
    ASSERT_NE(ship, nullptr);
    // The cloak is the ship's, but not among its modules: nothing changes its state here.
    SIM_ShipModuleType* type = SIM_ShipModuleType::GetModuleType("cruiser_cloak", false);
    ASSERT_NE(type, nullptr);
    SIM_ModuleFactory::Built built = SIM_ModuleFactory::Create(*type);
    auto* cloak = dynamic_cast<SIM_CamoflageShieldModule*>(built.module.get());
    ASSERT_NE(cloak, nullptr);
    ship->cloakModule = cloak;
    cloak->cloakState = SIM_CloakState::CLOAKED;
    cloak->visibility = 0.1f;
    cloak->shimmer = 0.0f;
    GUI_Map& map = GetBattleMap();
    map.zoom = map.targetZoom = 1.0f;
    map.CentreOn(ship->x, ship->y);
    GUI_Ship& drawn = *Drawn(*ship);
    struct Case
    {
        float width;
        float scale;
    };
    RenderFrames(1);
    screen_.TogglePause();
    const float zoom = map.zoom;
    // 600 and 256 pixels wide on screen: the whole target, and a quarter of it.
    for (const Case c : {Case{600.0f, 1.0f}, Case{256.0f, 0.5f}})
    {
        ship->width = ship->height = c.width / zoom;
        map.CentreOn(ship->x, ship->y);
        RenderFrames(1);
        ASSERT_NE(drawn.Cloak(), nullptr);
        EXPECT_FLOAT_EQ(drawn.Cloak()->ScaleU(), c.scale);
        EXPECT_FLOAT_EQ(drawn.Cloak()->ScaleV(), c.scale);
    }
    // Without shimmer the mesh lies undistorted: each cell's corners are its lattice points,
    // at the cloak's visibility.
    const GUI_CamoflageShield& mesh = *drawn.Cloak();
    for (std::size_t i = 0; i < mesh.PointX().size(); ++i)
    {
        EXPECT_NEAR(mesh.PointX()[i], -0.5f + 0.2f * static_cast<float>(i % 6), 1e-6f);
        EXPECT_NEAR(mesh.PointY()[i], -0.5f + 0.2f * static_cast<float>(i / 6), 1e-6f);
    }
    EXPECT_EQ(mesh.Cells()[0].color >> 24, 25u);
    // With shimmer only the inner points move.
    cloak->shimmer = 1.0f;
    GUI_CamoflageShield ripple(*ship);
    ripple.AnimateGrid(10.0f);
    EXPECT_FLOAT_EQ(ripple.PointX()[0], -0.5f);
    EXPECT_NE(ripple.PointX()[7], -0.3f);
    ship->cloakModule = nullptr;
}

TEST_F(ShipLooksTest, AHologramFadesInAndOutOverAHundredAndTwentyMilliseconds)
{
    SIM_Battle& battle = ShowSkirmish();
    RenderFrames(150);
    SIM_Ship* ship = FirstOfClass(battle.GetPlayerFleet(), SIM_ShipClass::FRIGATE);
    ASSERT_NE(ship, nullptr);
    auto* projector = testsupport::AddModuleOfType<SIM_DecoyProjector>(*ship, "cruiser_decoy");
    ASSERT_NE(projector, nullptr);
    ASSERT_NE(projector->decoy, nullptr);
    SIM_DecoyShip& decoy = *projector->decoy;
    GetBattleMap().CentreOn(ship->x, ship->y);
    GUI_DecoyShip hologram(decoy);
    GShaderEffect none;
    hologram.Render(none, 10.0f);
    EXPECT_EQ(hologram.GetState(), GUI_DecoyShip::kGone) << "a parked decoy shows nothing";
    // Launched, then recalled 100 ms later: the fade in stops at 100 / 120 and the fade out
    // starts from full visibility, since each state restarts the clock.
    decoy.Launch();
    decoy.Follow();
    hologram.Render(none, 0.0f);
    EXPECT_EQ(hologram.GetState(), GUI_DecoyShip::kAppearing);
    hologram.Render(none, 100.0f);
    EXPECT_NEAR(hologram.Visibility(), 100.0f / 120.0f, 1e-5f);
    EXPECT_GT(hologram.Body().width, 0.0f);
    decoy.Recall();
    hologram.Render(none, 0.0f);
    EXPECT_EQ(hologram.GetState(), GUI_DecoyShip::kVanishing);
    EXPECT_FLOAT_EQ(hologram.Visibility(), 1.0f);
    hologram.Render(none, 60.0f);
    EXPECT_NEAR(hologram.Visibility(), 0.5f, 1e-5f);
    hologram.Render(none, 61.0f);
    EXPECT_EQ(hologram.GetState(), GUI_DecoyShip::kGone);
    // The intensity of the flicker stays within 0.5 .. 0.75.
    decoy.Launch();
    for (int i = 0; i < 50; ++i)
    {
        hologram.Render(none, 7.0f);
        EXPECT_GE(hologram.Intensity(), 0.5f);
        EXPECT_LE(hologram.Intensity(), 0.75f);
    }
    EXPECT_EQ(hologram.GetState(), GUI_DecoyShip::kShown);
    GlobalVertexBuffer().Flush();
}

// A ship that enters the battle damaged warps in with its marks: hull and marks go into
// rt_ship as one picture, which slides and fades in where the warp places the hull, and
// which without marks looks just like the hull drawn alone.
// A hull whose explosion list names a type the explosion table lacks is broken install data:
// its drawn ship's set-up ends the program.
TEST_F(ShipLooksTest, AnUnknownExplosionInTheHullsListStopsTheDrawnShipsSetUp)
{
    SIM_Battle& battle = SetUpSkirmish(true);
    SIM_Ship* ship = FirstOfClass(battle.GetPlayerFleet(), SIM_ShipClass::FRIGATE);
    ASSERT_NE(ship, nullptr);
    ASSERT_NE(ship->design->hull, nullptr);
    std::vector<std::string>& rows = ship->design->hull->explosions;
    const std::vector<std::string> shipped = rows;
    rows.push_back("900,128,128,EXP_NOSUCHTHING");
    EXPECT_FATAL(Drawn(*ship)->InitFromDesign(), "unknown explosion type");
    rows = shipped;
}

TEST_F(ShipLooksTest, AShipCarryingDamageWarpsInWithItsMarks)
{
    SIM_Battle& battle = SetUpSkirmish(true);
    SIM_Ship* ship = nullptr;
    for (SIM_Ship* candidate : battle.GetPlayerFleet()->ships)
    {
        if (ship == nullptr && !candidate->IsFighter() &&
            candidate->state == SIM_ShipState::WARPING)
        {
            ship = candidate;
        }
    }
    ASSERT_NE(ship, nullptr) << "the player's capital ships warp in";
    ship->heading = 0.0f;
    ship->sinHeading = 0.0f;
    ship->cosHeading = 1.0f;
    GUI_Ship& drawn = *Drawn(*ship);
    drawn.ShowPriorDamage(0.0f);
    ASSERT_NE(drawn.Damage(), nullptr);
    ASSERT_FALSE(drawn.Damage()->Marks().empty());
    // The widest mark, to look at.
    const SIM_ShipTargetData* point = nullptr;
    for (const auto& mark : drawn.Damage()->Marks())
    {
        if (point == nullptr || mark->Point().rectWidth > point->rectWidth)
        {
            point = &mark->Point();
        }
    }
    ASSERT_NE(point, nullptr);
    // Halfway through the warp: the first update waits out the delay, the second runs half.
    SIM_BattleFrame frame;
    frame.frameTime = 200.0f;
    drawn.Render(frame);
    ASSERT_NE(drawn.Warp(), nullptr);
    frame.frameTime = drawn.Warp()->Duration() / 2.0f;
    drawn.Render(frame);
    ASSERT_EQ(ship->state, SIM_ShipState::WARPING);
    ASSERT_NEAR(drawn.Warp()->Progress(), 0.5f, 1e-4f);
    GUI_Map& map = GetBattleMap();
    map.zoom = map.targetZoom = 2.0f;
    // Heading up, the warp brings the ship from 300 units below: halfway it is this far off.
    const float behind = (1.0f - std::sin(0.25f * 3.14159265f)) * 300.0f;
    map.CentreOn(ship->x, ship->y + behind);
    auto drawOnce = [&]()
    {
        DrawAloneOnScreen(drawn);
        EXPECT_EQ(GetD3DEngine().Device()->GetRenderTarget(), nullptr)
            << "drawing goes back to the screen";
    };
    const int markX = static_cast<int>(map.ToScreenX(ship->x + point->rectCentreX));
    const int markY = static_cast<int>(map.ToScreenY(ship->y + behind + point->rectCentreY));

    drawOnce();
    EXPECT_GT(drawn.Picture().ScaleU(), 0.0f) << "the marked ship went through the picture";
    const uint32_t marked = Pixel(markX, markY);
    // The same ship without marks, drawn through the picture and as the plain hull.
    drawn.Damage()->ClearDamageSprites();
    drawOnce();
    const uint32_t plain = Pixel(markX, markY);
    EXPECT_GT(Brightness(plain), 0) << "the hull is there, where the warp places it";
    EXPECT_NE(marked, plain) << "the mark shows on the warping hull";
    const int w = GetD3DEngine().Device()->BackBufferWidth();
    const int h = GetD3DEngine().Device()->BackBufferHeight();
    std::vector<std::uint8_t> alone;
    ASSERT_EQ(GetD3DEngine().Device()->ReadPixels(nullptr, {0, 0, w, h}, alone),
              platform::GfxResult::Ok);
    GUI_ShipPicture picture;
    platform::GfxDevice& device = *GetD3DEngine().Device();
    device.Clear(0xFF000000);
    CTexturedSprite placed = drawn.HullSprite();
    ASSERT_TRUE(drawn.Warp()->PlaceSprite(placed, ship->width, ship->height));
    ASSERT_TRUE(picture.Draw(*ship, placed, nullptr, map.zoom));
    GVertexBuffer& batch = GlobalVertexBuffer();
    batch.blendMode = 0;
    GetD3DEngine().SetNormalBlending();
    picture.DrawOver(placed);
    batch.Flush();
    std::vector<std::uint8_t> through;
    ASSERT_EQ(device.ReadPixels(nullptr, {0, 0, w, h}, through), platform::GfxResult::Ok);
    ASSERT_EQ(alone.size(), through.size());
    // Resampled once more, the picture is a little softer; where its light lies on screen
    // (the hull is not symmetric front to back) shows it the right way up and in place.
    int lit = 0;
    int differing = 0;
    double sum[2] = {0.0, 0.0};
    double sumX[2] = {0.0, 0.0};
    double sumY[2] = {0.0, 0.0};
    for (std::size_t i = 0; i + 3 < alone.size(); i += 4)
    {
        const int a = alone[i] + alone[i + 1] + alone[i + 2];
        const int b = through[i] + through[i + 1] + through[i + 2];
        lit += a > 0 ? 1 : 0;
        differing += std::abs(a - b) > 48 ? 1 : 0;
        const double px = static_cast<double>((i / 4) % static_cast<std::size_t>(w));
        const double py = static_cast<double>((i / 4) / static_cast<std::size_t>(w));
        int k = 0;
        for (const int v : {a, b})
        {
            sum[k] += v;
            sumX[k] += v * px;
            sumY[k] += v * py;
            ++k;
        }
    }
    EXPECT_GT(lit, 100) << "the hull covers part of the screen";
    EXPECT_LT(differing * 5, lit) << "the picture looks like the hull";
    ASSERT_GT(sum[0], 0.0);
    ASSERT_GT(sum[1], 0.0);
    EXPECT_NEAR(sumX[1] / sum[1], sumX[0] / sum[0], 1.0);
    EXPECT_NEAR(sumY[1] / sum[1], sumY[0] / sum[0], 1.0) << "the right way up";
}

// A cloaked ship's scorch marks go into the cloak's picture with the hull: faint while the
// ship is cloaked, whole as the cloak drops, and never drawn at full strength over the faint
// hull. Each look is the ship alone on a black screen, with and without its marks.
TEST_F(ShipLooksTest, ACloakedShipsMarksFadeWithItsHull)
{
    SIM_Battle& battle = ShowSkirmish();
    RenderFrames(150);
    SIM_Ship* ship = FirstOfClass(battle.GetPlayerFleet(), SIM_ShipClass::FRIGATE);
    ASSERT_NE(ship, nullptr);
    ASSERT_EQ(ship->state, SIM_ShipState::ACTIVE);
    SIM_ModuleFactory::Built built;
    SIM_CamoflageShieldModule* cloak = nullptr;
    ASSERT_NO_FATAL_FAILURE(FitCloakInView(*ship, built, cloak));
    GUI_Ship& drawn = *Drawn(*ship);
    GUI_Map& map = GetBattleMap();

    // The screen rectangle of every damage point that carries a mark.
    struct Box
    {
        int left, top, right, bottom;
    };
    std::vector<Box> boxes;
    for (const auto& point : ship->design->hull->targets)
    {
        if (point->rectWidth <= 0.0f || point->rectHeight <= 0.0f)
        {
            continue;
        }
        const float cx = map.ToScreenX(ship->x + point->rectCentreX);
        const float cy = map.ToScreenY(ship->y + point->rectCentreY);
        const float hw = point->rectWidth * map.zoom / 2.0f;
        const float hh = point->rectHeight * map.zoom / 2.0f;
        boxes.push_back({static_cast<int>(cx - hw), static_cast<int>(cy - hh),
                         static_cast<int>(cx + hw), static_cast<int>(cy + hh)});
    }
    ASSERT_FALSE(boxes.empty()) << "the frigate's hull has marked damage points";

    platform::GfxDevice& device = *GetD3DEngine().Device();
    const int w = device.BackBufferWidth();
    const int h = device.BackBufferHeight();
    const auto look = [&](bool marked)
    {
        drawn.Damage()->ClearDamageSprites();
        drawn.ClearDamageEmitters();
        if (marked)
        {
            drawn.ShowPriorDamage(0.0f);
        }
        DrawAloneOnScreen(drawn);
        std::vector<std::uint8_t> rgba;
        device.ReadPixels(nullptr, {0, 0, w, h}, rgba);
        return rgba;
    };
    // How much the marks change the picture: summed over the marks' rectangles.
    const auto markWeight = [&](const std::string& name)
    {
        const std::vector<std::uint8_t> with = look(true);
        KeepPicture("_" + name + ".ppm");
        const std::vector<std::uint8_t> without = look(false);
        double total = 0.0;
        for (const Box& box : boxes)
        {
            for (int y = std::max(box.top, 0); y < std::min(box.bottom, h); ++y)
            {
                for (int x = std::max(box.left, 0); x < std::min(box.right, w); ++x)
                {
                    const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
                    if (i + 2 < with.size() && i + 2 < without.size())
                    {
                        for (int c = 0; c < 3; ++c)
                        {
                            total += std::abs(with[i + c] - without[i + c]);
                        }
                    }
                }
            }
        }
        return total;
    };
    ASSERT_NE(drawn.Damage(), nullptr);

    cloak->cloakState = SIM_CloakState::UNCLOAKED;
    const double seen = markWeight("uncloaked");
    ASSERT_GT(seen, 0.0) << "the marks show on the plain hull";

    cloak->cloakState = SIM_CloakState::CLOAKED;
    cloak->visibility = 0.1f;
    const double cloaked = markWeight("cloaked");
    EXPECT_LT(cloaked, 0.25 * seen) << "the marks fade with the cloaked hull";

    cloak->cloakState = SIM_CloakState::DECLOAKING;
    cloak->visibility = 1.0f;
    const double decloaked = markWeight("decloaking");
    EXPECT_GT(decloaked, 0.5 * seen) << "the cloak's picture carries the marks";

    drawn.Damage()->ClearDamageSprites();
    drawn.ClearDamageEmitters();
    ship->cloakModule = nullptr;
}

// While the cloak comes up or drops, the turret pass leaves the ship alone and the cloak's
// picture carries its turrets: the shimmering ship is not a bare hull. Each look is the ship
// alone on a black screen, with the turrets option on and off.
TEST_F(ShipLooksTest, ACloakingShipsPictureCarriesItsTurrets)
{
    SIM_Battle& battle = ShowSkirmish();
    RenderFrames(150);
    // A ship of either side with turrets on hardpoints, a cruiser when there is one.
    SIM_Ship* ship = nullptr;
    std::vector<std::pair<float, float>> hardpoints;
    float side = 0.0f;
    for (SIM_Ship* candidate : battle.AllShips())
    {
        if (candidate->IsFighter() || candidate->state != SIM_ShipState::ACTIVE ||
            (ship != nullptr && ship->GetHullClass() == SIM_ShipClass::CRUISER))
        {
            continue;
        }
        std::vector<std::pair<float, float>> points;
        float largest = 0.0f;
        for (const SIM_TargetedModule* module : candidate->targetedModules)
        {
            if (module->turretSize > 0.0f)
            {
                points.insert(points.end(), module->turretOffsets.begin(),
                              module->turretOffsets.end());
                largest = std::max(largest, module->turretSize);
            }
        }
        if (!points.empty())
        {
            ship = candidate;
            hardpoints = points;
            side = largest;
        }
    }
    ASSERT_NE(ship, nullptr) << "a ship carries turrets";
    SIM_ModuleFactory::Built built;
    SIM_CamoflageShieldModule* cloak = nullptr;
    ASSERT_NO_FATAL_FAILURE(FitCloakInView(*ship, built, cloak));
    GUI_Ship& drawn = *Drawn(*ship);
    GUI_Map& map = GetBattleMap();
    platform::GfxDevice& device = *GetD3DEngine().Device();
    const int w = device.BackBufferWidth();
    const auto look = [&](bool turrets)
    {
        GetTurretRenderer().shown = turrets;
        DrawAloneOnScreen(drawn);
        std::vector<std::uint8_t> rgba;
        device.ReadPixels(nullptr, {0, 0, w, device.BackBufferHeight()}, rgba);
        return rgba;
    };
    // How much the turrets change the picture over their squares.
    const auto turretWeight = [&](const std::string& name)
    {
        const std::vector<std::uint8_t> with = look(true);
        KeepPicture("_" + name + ".ppm");
        const std::vector<std::uint8_t> without = look(false);
        double total = 0.0;
        const int half = static_cast<int>(side * map.zoom / 2.0f);
        for (const auto& [ox, oy] : hardpoints)
        {
            const int cx = static_cast<int>(map.ToScreenX(ship->x + ox));
            const int cy = static_cast<int>(map.ToScreenY(ship->y + oy));
            for (int y = cy - half; y <= cy + half; ++y)
            {
                for (int x = cx - half; x <= cx + half; ++x)
                {
                    const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
                    if (x < 0 || y < 0 || x >= w || i + 2 >= with.size() || i + 2 >= without.size())
                    {
                        continue;
                    }
                    for (int c = 0; c < 3; ++c)
                    {
                        total += std::abs(with[i + c] - without[i + c]);
                    }
                }
            }
        }
        return total;
    };
    for (const SIM_CloakState state : {SIM_CloakState::CLOAKING, SIM_CloakState::DECLOAKING})
    {
        cloak->cloakState = state;
        cloak->visibility = 1.0f;
        EXPECT_GT(turretWeight(state == SIM_CloakState::CLOAKING ? "cloaking" : "decloaking"), 0.0)
            << "the turrets show in the cloak's picture";
    }
    // Cloaked, they fade with the hull.
    cloak->cloakState = SIM_CloakState::CLOAKED;
    cloak->visibility = 1.0f;
    const double full = turretWeight("cloaked_full");
    cloak->visibility = 0.1f;
    EXPECT_LT(turretWeight("cloaked"), 0.25 * full);
    GetTurretRenderer().shown = true;
    ship->cloakModule = nullptr;
}
