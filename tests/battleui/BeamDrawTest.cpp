/*
 * Checks how beams are drawn in a battle: first the plain arithmetic behind them, then whole beams
 * drawn over a real skirmish. The arithmetic cases call static functions of GUI_BeamRenderer with
 * numbers worked out by hand. The drawing cases pick the first module of a class, line its ship up
 * with one of the other side through Place, write the firing state straight into the module and
 * call Render. They judge the result by LastQuadCount and by the brightness of pixels on and
 * beside the line. Place has to come before muzzle or screen positions are read, since it moves
 * both target and camera. The last case compares the listed module kinds with dynamic_cast.
 */
#include <gtest/gtest.h>

#include "BattleScreenFixture.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "battle/SIM_BeamWeaponModule.h"
#include "battle/SIM_BulletWeaponModule.h"
#include "battle/SIM_ECMBeamModule.h"
#include "battle/SIM_ECMShockModule.h"
#include "battle/SIM_KineticWeapon.h"
#include "battle/SIM_LightningGunModule.h"
#include "battle/SIM_LimpetLauncherModule.h"
#include "battle/SIM_PointDefenceModule.h"
#include "battle/SIM_ShieldSupportBeam.h"
#include "battle/SIM_TargetPainterModule.h"
#include "battle/SIM_TractorModule.h"
#include "battle/SIM_TractorProjector.h"
#include "data/SIM_Scenario.h"
#include "data/SIM_ScenarioDifficulty.h"
#include "data/SIM_ShipModuleType.h"
#include "render/GUI_BeamRenderer.h"
#include "render/GUI_ShipModuleKinds.h"

namespace
{
// Searches ships in the battle's order and modules in each ship's own order, so the same battle
// gives the same module each time. The ship is handed back through owner, which is left untouched
// when nothing matches; callers start it at null and assert on the result before using either.
template <class Module> Module* FirstModule(SIM_Battle& battle, SIM_Ship*& owner)
{
    for (SIM_Ship* ship : battle.AllShips())
    {
        for (SIM_TargetedModule* module : ship->targetedModules)
        {
            if (auto* found = dynamic_cast<Module*>(module))
            {
                owner = ship;
                return found;
            }
        }
    }
    return nullptr;
}

// Gives the world position a beam starts from: turret 0 when the module has turrets, otherwise the
// module itself. The pixel checks measure their points along the line from here to the target.
void FirstMuzzle(const SIM_TargetedModule& module, float& x, float& y)
{
    if (module.GetTurretCount() > 0)
    {
        module.GetTurretWorldPosition(0, x, y);
    }
    else
    {
        module.GetWorldPosition(x, y);
    }
}

// A missing fleet and an empty one both give null, so one ASSERT_NE in the caller covers the two.
SIM_Ship* FirstShipOf(SIM_Fleet* fleet)
{
    return fleet != nullptr && !fleet->ships.empty() ? fleet->ships.front() : nullptr;
}
} // namespace

TEST(BeamGeometryTest, ArcsShowOneRowPerTurretAndRepeatEveryFourWidths)
{
    struct RowCase
    {
        int frame;
        int turret;
        int row;
    };
    // The row is frame plus turret, wrapped at 8. Frame 3 on turret 2 gives 5, frame 7 on turret 1
    // gives 8 and so row 0, and frame 6 on turret 3 gives 9 and so row 1. Turrets firing together
    // therefore show neighbouring rows.
    for (const RowCase& c :
         {RowCase{0, 0, 0}, RowCase{3, 0, 3}, RowCase{3, 2, 5}, RowCase{7, 1, 0}, RowCase{6, 3, 1}})
    {
        EXPECT_EQ(GUI_BeamRenderer::ArcRow(c.frame, c.turret), c.row)
            << "frame " << c.frame << " turret " << c.turret;
    }
    struct RepeatCase
    {
        float length;
        float width;
        int repeats;
    };
    // One repeat covers four widths and a started one counts whole: 100 / 40 = 2.5 gives 3, 80 /
    // 40 gives exactly 2, and 81 just tips over to 3. The result stays at least 1, also for a
    // length of 0, and a width of 0 gives 1 instead of a division by zero.
    for (const RepeatCase& c :
         {RepeatCase{100.0f, 10.0f, 3}, RepeatCase{80.0f, 10.0f, 2}, RepeatCase{81.0f, 10.0f, 3},
          RepeatCase{5.0f, 10.0f, 1}, RepeatCase{0.0f, 10.0f, 1}, RepeatCase{100.0f, 0.0f, 1}})
    {
        EXPECT_EQ(GUI_BeamRenderer::ArcRepeats(c.length, c.width), c.repeats)
            << c.length << " long, " << c.width << " wide";
    }
}

TEST(BeamGeometryTest, ASegmentGrowsOverTheFireDelayAfterItsOwnStart)
{
    // The arguments are the elapsed time, the segment's own start and the fire delay, all in
    // milliseconds. The fraction is (elapsed - start) / delay held between 0 and 1, so 75 / 150 is
    // 0.5 and 400 / 150 is cut to 1.
    EXPECT_FLOAT_EQ(GUI_BeamRenderer::GrowFraction(75.0f, 0.0f, 150.0f), 0.5f);
    EXPECT_FLOAT_EQ(GUI_BeamRenderer::GrowFraction(400.0f, 0.0f, 150.0f), 1.0f);
    // The third turret of a converging shot starts after two delays.
    EXPECT_FLOAT_EQ(GUI_BeamRenderer::GrowFraction(250.0f, 300.0f, 150.0f), 0.0f);
    // (375 - 300) / 150 = 0.5: growth is counted from the segment's own start, not from the
    // shot's.
    EXPECT_FLOAT_EQ(GUI_BeamRenderer::GrowFraction(375.0f, 300.0f, 150.0f), 0.5f);
    // Without a delay the beam is whole at once.
    EXPECT_FLOAT_EQ(GUI_BeamRenderer::GrowFraction(0.0f, 0.0f, 0.0f), 1.0f);
}

TEST(BeamGeometryTest, ABandRunsItsTextureFromStartToEndAndAcrossItsWidth)
{
    GUI_BeamRenderer::Band band;
    band.startX = 100.0f;
    band.startY = 200.0f;
    band.endX = 300.0f; // pointing right: the right-hand side is down the screen
    band.endY = 200.0f;
    band.width = 10.0f;
    // The along and across ranges all differ, so a swapped axis or a flipped end shows up in the
    // expected values.
    band.along0 = 0.25f;
    band.along1 = 2.0f;
    band.across0 = 0.5f;
    band.across1 = 1.0f;
    const std::array<GVertex, 4> quad = GUI_BeamRenderer::BandQuad(band);
    // Top-left, top-right at the end; bottom-left, bottom-right at the start.
    const float xs[4] = {300.0f, 300.0f, 100.0f, 100.0f};
    // The width of 10 is split evenly about the line at y = 200, giving 195 and 205.
    const float ys[4] = {195.0f, 205.0f, 195.0f, 205.0f};
    const float us[4] = {0.5f, 1.0f, 0.5f, 1.0f};
    // The first two corners lie at the band's end and so carry along1, the last two at its start
    // with along0.
    const float vs[4] = {2.0f, 2.0f, 0.25f, 0.25f};
    for (std::size_t k = 0; k < 4; ++k)
    {
        EXPECT_NEAR(quad[k].x, xs[k], 1e-4f) << k;
        EXPECT_NEAR(quad[k].y, ys[k], 1e-4f) << k;
        EXPECT_FLOAT_EQ(quad[k].u, us[k]) << k;
        EXPECT_FLOAT_EQ(quad[k].v, vs[k]) << k;
    }
    // Only the texture axes change places. The same expected arrays are reused crosswise below, so
    // u is compared with vs and v with us.
    band.alongU = true; // lightning: u along, v across
    const std::array<GVertex, 4> arc = GUI_BeamRenderer::BandQuad(band);
    for (std::size_t k = 0; k < 4; ++k)
    {
        EXPECT_FLOAT_EQ(arc[k].u, vs[k]) << k;
        EXPECT_FLOAT_EQ(arc[k].v, us[k]) << k;
    }
}

class BeamDrawTest : public BattleScreenFixture
{
protected:
    // The renderer is reached through a global accessor and not owned by the fixture, so what it
    // holds is released here, before the base class takes down the rest.
    void TearDown() override
    {
        GetBeamRenderer().Release();
        BattleScreenFixture::TearDown();
    }
    // Goes back to the default render target and fills it with opaque black. After this, any
    // brightness read on the screen comes from the beam pass alone, which is why the checks beside
    // a beam can ask for exactly 0.
    static void ClearScreen()
    {
        platform::GfxDevice& device = *GetD3DEngine().Device();
        device.SetRenderTarget(nullptr);
        device.Clear(0xFF000000u);
    }
    // The brightest pixel within a few pixels across a horizontal line at that point.
    int LightAround(int x, int y)
    {
        int best = 0;
        // Nine rows are searched because ScreenY cuts to whole pixels and a beam's brightest row
        // need not be the one computed.
        for (int dy = -4; dy <= 4; ++dy)
        {
            best = std::max(best, Brightness(Pixel(x, y + dy)));
        }
        return best;
    }
    // Puts the shooter unturned at the middle of a zoom-1 view and the target `range` to
    // its right.
    void Place(SIM_Ship& shooter, SIM_Ship& target, float range)
    {
        shooter.state = SIM_ShipState::ACTIVE; // in the battle, not warping in
        shooter.heading = 0.0f;
        // Sine and cosine are stored apart from the heading, so all three are set together to
        // agree on an angle of 0.
        shooter.sinHeading = 0.0f;
        shooter.cosHeading = 1.0f;
        target.x = shooter.x + range;
        target.y = shooter.y;
        GetBattleMap().zoom = 1.0f;
        // Centring half-way between the ships keeps both in view: at range 300 and zoom 1 each is
        // 150 pixels from the middle.
        GetBattleMap().CentreOn(shooter.x + 0.5f * range, shooter.y);
    }
    // The cast cuts the fraction off, so the result can be up to a pixel from the exact place.
    int ScreenX(float x) const { return static_cast<int>(GetBattleMap().ToScreenX(x)); }
    int ScreenY(float y) const { return static_cast<int>(GetBattleMap().ToScreenY(y)); }
};

TEST_F(BeamDrawTest, AMissedBeamShowsForHalfItsDurationFadingInAndOut)
{
    SIM_Battle& battle = SetUpSkirmish(true);
    SIM_Ship* shooter = nullptr;
    auto* laser = FirstModule<SIM_BeamWeaponModule>(battle, shooter);
    ASSERT_NE(laser, nullptr);
    SIM_Ship* target =
        FirstShipOf(shooter->fleet == battle.GetPlayerFleet() ? battle.GetEnemyFleet()
                                                              : battle.GetPlayerFleet());
    ASSERT_NE(target, nullptr);
    Place(*shooter, *target, 300.0f);
    // The times below are worked out from these two values. Different module data stops the test
    // here instead of failing in a less clear way further down.
    ASSERT_FLOAT_EQ(laser->beamDuration, 600.0f);
    ASSERT_FLOAT_EQ(laser->fireDelay, 150.0f);
    // A miss at the target's centre, as Fire leaves it (the wobble phases at 0).
    laser->target = target;
    laser->autoTarget = false;
    laser->charge = 0.0f;
    laser->isHit = false;
    laser->missX = target->x;
    laser->missY = target->y;
    laser->wobblePhaseX = laser->wobblePhaseY = 0.0f;
    laser->beamOn = true;
    laser->beamElapsed = 0.0f;
    // A miss gets half the duration, 600 / 2 = 300 ms, which is the limit the loop below tests
    // against.
    laser->beamTime = 0.5f * laser->beamDuration;

    SIM_BattleFrame frame;
    frame.frameTime = 50.0f;
    frame.frameFactor = frame.frameTime / 12.0f;
    float turretX = 0.0f;
    float turretY = 0.0f;
    FirstMuzzle(*laser, turretX, turretY);
    // Half-way from the muzzle to the miss point, on the beam's line.
    const int midX = ScreenX(0.5f * (turretX + target->x));
    const int midY = ScreenY(0.5f * (turretY + target->y));
    // 60 pixels above the beam, far enough to stay black while the beam itself is lit.
    const int sideY = midY - 60;
    // Seven steps of 50 ms end at 350 ms, one step past the 300 ms the miss lasts. The multiples
    // of 50 are exact as floats, so the comparisons with == below are reliable.
    for (int step = 1; step <= 7; ++step)
    {
        laser->Update(frame);
        const float elapsed = 50.0f * static_cast<float>(step);
        ClearScreen();
        GetBeamRenderer().Render(battle, true);
        if (elapsed <= 300.0f)
        {
            // At exactly 300 ms the beam still counts as shown and still gives quads, although its
            // alpha has already reached 0.
            EXPECT_TRUE(GUI_BeamRenderer::IsBeamShown(*laser)) << elapsed << " ms";
            EXPECT_GT(GetBeamRenderer().LastQuadCount(), 0) << elapsed << " ms";
            // The fade: up over 100 ms, down over the last 100 of its 300.
            const float expected = elapsed < 100.0f   ? elapsed / 100.0f
                                   : elapsed > 200.0f ? (300.0f - elapsed) / 100.0f
                                                      : 1.0f;
            // The steps run 0.5 at 50 ms, 1 from 100 to 200 ms, 0.5 at 250 ms and 0 at 300 ms.
            EXPECT_NEAR(laser->beamAlpha, expected, 1e-4f) << elapsed << " ms";
        }
        else
        {
            EXPECT_FALSE(GUI_BeamRenderer::IsBeamShown(*laser)) << elapsed << " ms";
            EXPECT_EQ(GetBeamRenderer().LastQuadCount(), 0) << elapsed << " ms";
            EXPECT_EQ(LightAround(midX, midY), 0);
        }
        if (elapsed == 50.0f)
        {
            // A third grown: nothing half-way yet.
            EXPECT_EQ(LightAround(midX, midY), 0) << "the beam grows over the fire delay";
        }
        // At 150 ms the beam has just reached full length, 150 / 150 = 1, and at both times its
        // alpha is 1, so the middle must be clearly lit.
        if (elapsed == 150.0f || elapsed == 200.0f)
        {
            EXPECT_GT(LightAround(midX, midY), 60) << elapsed << " ms";
            EXPECT_EQ(Brightness(Pixel(midX, sideY)), 0);
        }
    }
}

TEST_F(BeamDrawTest, ALightningArcLightsItsLineFromEveryTurret)
{
    // The nebula's line cruisers come from medium on (the easy fleet is a raider and its wing).
    SIM_Scenario* nebula = testsupport::StarterData::FindScenario("skirmish_nebula");
    ASSERT_NE(nebula, nullptr);
    // The difficulty is changed in the scenario record itself, so it has to be set before
    // SetUpSkirmish builds the fleets from it.
    nebula->difficulty = SIM_ScenarioDifficulty::MEDIUM;
    SIM_Battle& battle = SetUpSkirmish(true, "skirmish_nebula");
    // Set to EASY again as soon as the battle exists and before the next assertion, so a failure
    // further down cannot leave the record at MEDIUM.
    nebula->difficulty = SIM_ScenarioDifficulty::EASY;
    SIM_Ship* shooter = nullptr;
    auto* gun = FirstModule<SIM_LightningGunModule>(battle, shooter);
    ASSERT_NE(gun, nullptr) << "the nebula's enemy lines carry lightning guns";
    SIM_Ship* target =
        FirstShipOf(shooter->fleet == battle.GetPlayerFleet() ? battle.GetEnemyFleet()
                                                              : battle.GetPlayerFleet());
    ASSERT_NE(target, nullptr);
    Place(*shooter, *target, 400.0f);
    gun->target = target;
    gun->isHit = false;
    gun->missX = target->x;
    gun->missY = target->y;
    gun->wobblePhaseX = gun->wobblePhaseY = 0.0f;
    gun->arcOn = true;
    // 100 of 150 ms have passed, so the arc is still running. Update is not called in this test,
    // and the state stays exactly as written here.
    gun->arcElapsed = 100.0f;
    gun->arcTime = 150.0f;
    gun->arcAlpha = 1.0f;
    gun->frame = 5;
    ClearScreen();
    GetBeamRenderer().Render(battle, false);
    // One quad for each turret, or a single one from the module's own position when it has none.
    // The exact count also shows that no other ship adds a beam to this pass.
    EXPECT_EQ(GetBeamRenderer().LastQuadCount(), std::max(1, gun->GetTurretCount()));
    // Three quarters of the way to the target the arc is lit, well above it nothing is.
    float mx = 0.0f;
    float my = 0.0f;
    FirstMuzzle(*gun, mx, my);
    const int x = ScreenX(mx + 0.75f * (target->x - mx));
    const int y = ScreenY(my + 0.75f * (target->y - my));
    int lit = 0;
    // Seventeen rows are searched here, more than LightAround covers. Lines from other turrets to
    // the same point have closed to a quarter of their spacing at this distance.
    for (int dy = -8; dy <= 8; ++dy)
    {
        lit = std::max(lit, Brightness(Pixel(x, y + dy)));
    }
    EXPECT_GT(lit, 60);
    EXPECT_EQ(Brightness(Pixel(x, y - 80)), 0);

    // The elapsed time is still below arcTime, so it is arcOn alone that ends the drawing. The
    // screen needs no clearing, since only the quad count is read.
    gun->arcOn = false;
    GetBeamRenderer().Render(battle, false);
    EXPECT_EQ(GetBeamRenderer().LastQuadCount(), 0);
}

TEST_F(BeamDrawTest, ATractorBeamIsSixteenUnitsWideAndScrollsOneRepeatPer256Units)
{
    SetUpSkirmish(true);
    GUI_Map& map = GetBattleMap();
    // A zoom other than 1 makes the width check count: a beam left at 16 pixels would fail, as 32
    // are expected.
    map.zoom = 2.0f;
    map.CentreOn(1000.0f, 1000.0f);
    ASSERT_GT(map.zoom, 1.5f);
    // Straight up the screen, 512 units long, half-way through its second of scroll.
    const std::array<GVertex2, 4> quad =
        GUI_BeamRenderer::TractorQuad(1000.0f, 1100.0f, 1000.0f, 588.0f, 500.0f);
    const float sx = map.ToScreenX(1000.0f);
    // Half the width of 16 units, in pixels: 8 x 2 = 16 to each side of the line.
    const float half = 8.0f * map.zoom;
    const float startY = map.ToScreenY(1100.0f);
    const float endY = map.ToScreenY(588.0f);
    // Top-left and top-right at the held ship, 8 units x zoom either side of the line.
    const float xs[4] = {sx - half, sx + half, sx - half, sx + half};
    const float ys[4] = {endY, endY, startY, startY};
    // The start has scrolled by 500 / 1000 = 0.5 of a repeat. The end lies 512 / 256 = 2 repeats
    // further on, at 2.5.
    const float v2[4] = {2.5f, 2.5f, 0.5f, 0.5f};
    for (std::size_t k = 0; k < 4; ++k)
    {
        EXPECT_NEAR(quad[k].x, xs[k], 1e-3f) << k;
        EXPECT_NEAR(quad[k].y, ys[k], 1e-3f) << k;
        // v2 belongs to the scrolling, repeating texture, while u and v below belong to the alpha
        // texture, which is neither scrolled nor repeated.
        EXPECT_FLOAT_EQ(quad[k].v2, v2[k]) << k;
        EXPECT_EQ(quad[k].color, 0xFFFFFFFFu);
    }
    // The alpha texture lies once over the whole beam.
    EXPECT_FLOAT_EQ(quad[0].u, 0.0f);
    EXPECT_FLOAT_EQ(quad[1].u, 1.0f);
    // The alpha texture runs from 0 at the start to 1 at the held ship.
    EXPECT_FLOAT_EQ(quad[0].v, 1.0f);
    EXPECT_FLOAT_EQ(quad[2].v, 0.0f);
}

TEST_F(BeamDrawTest, AHoldingTractorProjectorDrawsItsBeamToTheHeldShip)
{
    SIM_Battle& battle = SetUpSkirmish(true);
    SIM_Ship* holder = nullptr;
    auto* tractor = FirstModule<SIM_TractorModule>(battle, holder);
    ASSERT_NE(tractor, nullptr) << "the convoy's carrier has a tractor";
    ASSERT_FALSE(tractor->projectors.empty());
    SIM_Ship* held =
        FirstShipOf(holder->fleet == battle.GetPlayerFleet() ? battle.GetEnemyFleet()
                                                             : battle.GetPlayerFleet());
    ASSERT_NE(held, nullptr);
    Place(*holder, *held, 360.0f);
    ClearScreen();
    GetBeamRenderer().Render(battle, false);
    EXPECT_EQ(GetBeamRenderer().LastQuadCount(), 0) << "idle projectors draw nothing";

    SIM_TractorProjector& projector = *tractor->projectors.front();
    // State and target are written by hand, and only on the first projector; the others stay idle.
    projector.tractorState = SIM_TractorState::HOLDING;
    projector.target = held;
    ClearScreen();
    GetBeamRenderer().Render(battle, false);
    // The count follows the module's turrets, not its projectors: one holding projector is drawn
    // from each turret, or once if there are none.
    EXPECT_EQ(GetBeamRenderer().LastQuadCount(), std::max(1, tractor->GetTurretCount()));
    float mx = 0.0f;
    float my = 0.0f;
    FirstMuzzle(*tractor, mx, my);
    const int x = ScreenX(mx + 0.6f * (held->x - mx));
    const int y = ScreenY(my + 0.6f * (held->y - my));
    EXPECT_GT(LightAround(x, y), 30);
    EXPECT_EQ(Brightness(Pixel(x, y - 90)), 0);
    // The hold was made by hand, so it is undone by hand before the battle is torn down.
    projector.tractorState = SIM_TractorState::IDLE;
    projector.target = nullptr;
}

// The kinds the beam, muzzle blast and limpet passes read instead of casting every module every
// frame: each ship's targeted modules in its own order, each with exactly the kinds its class
// has, whether the ship is drawn by the battle screen (kept on its drawn ship) or not (worked out
// when asked).
TEST_F(BeamDrawTest, EveryModuleIsListedInOrderWithTheKindsOfItsClass)
{
    // The second round asks for the same kinds without drawn ships, so both ways of getting the
    // list must give the same answer.
    for (const bool drawn : {true, false})
    {
        SIM_Battle& battle = SetUpSkirmish(drawn, "skirmish_nebula");
        int kinded = 0;
        for (SIM_Ship* ship : battle.AllShips())
        {
            EXPECT_EQ(GUI_ShipModuleKinds::Kept(*ship) != nullptr, drawn);
            GUI_ShipModuleKinds& kinds = GUI_ShipModuleKinds::For(*ship);
            const std::vector<GUI_ShipModuleKinds::Entry>& entries = kinds.Of(*ship);
            // Must hold before the loop, which uses one index for both lists.
            ASSERT_EQ(entries.size(), ship->targetedModules.size());
            std::uint16_t all = 0;
            for (std::size_t i = 0; i < entries.size(); ++i)
            {
                SIM_TargetedModule* module = ship->targetedModules[i];
                EXPECT_EQ(entries[i].module, module);
                using K = GUI_ShipModuleKinds;
                // The casts serve as the reference. Each kind is checked on its own, so a module
                // that passes several casts must carry several bits, and one that passes none must
                // carry none of these.
                const std::pair<K::Kind, bool> expected[] = {
                    {K::BEAM, dynamic_cast<SIM_BeamWeaponModule*>(module) != nullptr},
                    {K::POINT_DEFENCE, dynamic_cast<SIM_PointDefenceModule*>(module) != nullptr},
                    {K::SHIELD_SUPPORT, dynamic_cast<SIM_ShieldSupportBeam*>(module) != nullptr},
                    {K::LIGHTNING, dynamic_cast<SIM_LightningGunModule*>(module) != nullptr},
                    {K::TARGET_PAINTER, dynamic_cast<SIM_TargetPainterModule*>(module) != nullptr},
                    {K::ECM_SHOCK, dynamic_cast<SIM_ECMShockModule*>(module) != nullptr},
                    {K::ECM_BEAM, dynamic_cast<SIM_ECMBeamModule*>(module) != nullptr},
                    {K::TRACTOR, dynamic_cast<SIM_TractorModule*>(module) != nullptr},
                    {K::LIMPET_LAUNCHER,
                     dynamic_cast<SIM_LimpetLauncherModule*>(module) != nullptr},
                    {K::KINETIC, dynamic_cast<SIM_KineticWeapon*>(module) != nullptr},
                    {K::BULLET, dynamic_cast<SIM_BulletWeaponModule*>(module) != nullptr},
                };
                for (const auto& [kind, is] : expected)
                {
                    EXPECT_EQ(entries[i].Is(kind), is)
                        << module->type->name << " kind " << kind << (drawn ? " drawn" : "");
                    // Reads as an implication: if this module has the kind, the ship's summary
                    // must have it too. Without the kind nothing is asked, because another module
                    // of the ship may supply it.
                    EXPECT_TRUE(kinds.HasAny(kind) || !is);
                }
                kinded += entries[i].kinds != 0 ? 1 : 0;
                // The or is done in int, so the result is cast back to 16 bits.
                all = static_cast<std::uint16_t>(all | entries[i].kinds);
            }
            // A ship without any kinded module has all at 0, where HasAny has nothing to find, so
            // that case is let through.
            EXPECT_TRUE(kinds.HasAny(all) || all == 0);
            // The summary may hold no bit that its modules lack. The complement is cast because ~
            // widens to int and would set bits above the sixteenth.
            EXPECT_FALSE(kinds.HasAny(static_cast<std::uint16_t>(~all)));
        }
        // Keeps the test from passing on empty lists or on modules that have no kind at all.
        EXPECT_GT(kinded, 0) << "the skirmish has weapons the passes draw";
        // Drops this battle before the next round sets up its own with the other drawn setting.
        battle_.reset();
    }
}
