/*
 * Checks the flashes, streaks and blasts drawn at gun muzzles against sizes, places, fades and
 * texture cells worked out in the tests. ShowFrigate brings up a paused skirmish centred on one
 * frigate. Each case then adds a gun to that ship, writes the time since firing into its turrets,
 * draws a frame and reads the renderer's list of drawn blasts through BlastsOf. ShowFrigate must
 * run first, since it sets ship_, and a frame must be drawn after each change before the list
 * shows it.
 */
#include <gtest/gtest.h>

#include "../battle/BattleTestSupport.h"
#include "BattleScreenFixture.h"

#include <vector>

#include "battle/SIM_BulletWeaponModule.h"
#include "battle/SIM_CamoflageShieldModule.h"
#include "battle/SIM_KineticWeapon.h"
#include "battle/SIM_ModuleFactory.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/MathFunctions.h"
#include "render/GUI_MuzzleBlastRenderer.h"

namespace
{
using Blast = GUI_MuzzleBlastRenderer::Blast;

// The quads of one module the frame drew, in the order drawn.
std::vector<Blast> BlastsOf(const SIM_TargetedModule& module)
{
    // Collects copies, so a result stays usable after later frames have been drawn. Blasts are
    // matched by the module's address, which leaves out those of other guns in the battle.
    std::vector<Blast> found;
    for (const Blast& blast : GetMuzzleBlastRenderer().DrawnBlasts())
    {
        if (blast.module == &module)
        {
            found.push_back(blast);
        }
    }
    return found;
}

// The pointer leads into the vector passed in, so that vector must outlive it. Callers that read
// the blast keep the vector in a variable; a temporary is enough only for a comparison with null.
const Blast* Find(const std::vector<Blast>& blasts, Blast::Kind kind, int turret)
{
    for (const Blast& blast : blasts)
    {
        if (blast.kind == kind && blast.turret == turret)
        {
            return &blast;
        }
    }
    return nullptr;
}

// Corners 0 and 3 are opposite each other, so their midpoint is the centre however the quad is
// turned.
float CentreX(const BaseSprite& sprite)
{
    return (sprite.vertices[0].x + sprite.vertices[3].x) / 2.0f;
}
float CentreY(const BaseSprite& sprite)
{
    return (sprite.vertices[0].y + sprite.vertices[3].y) / 2.0f;
}
// Measured along the edge from corner 0 to corner 1, so turning the sprite does not change it.
// Height does the same from corner 0 to corner 2.
float Width(const BaseSprite& sprite)
{
    return std::hypot(sprite.vertices[1].x - sprite.vertices[0].x,
                      sprite.vertices[1].y - sprite.vertices[0].y);
}
float Height(const BaseSprite& sprite)
{
    return std::hypot(sprite.vertices[2].x - sprite.vertices[0].x,
                      sprite.vertices[2].y - sprite.vertices[0].y);
}
int Alpha(const BaseSprite& sprite)
{
    // Alpha is the top byte of the vertex colour. Only the first corner is read.
    return static_cast<int>(sprite.vertices[0].color >> 24);
}
} // namespace

// A drawn skirmish, the frigate of the player's sample fleet in the middle of the screen at
// zoom 2, paused after its ships arrived: frames draw without battle time passing, so the
// guns' timers stay as a case sets them.
class MuzzleBlastDrawTest : public BattleScreenFixture
{
protected:
    void SetUp() override
    {
        BattleScreenFixture::SetUp();
        InitTrigTables(); // as the game's start-up does
    }
    void TearDown() override
    {
        // The cloak a case hangs on the ship belongs to a local of that test and is gone by now if
        // an assertion ended the test early. The pointer is cleared before the battle is taken
        // down, so nothing there can follow it.
        if (ship_ != nullptr)
        {
            ship_->cloakModule = nullptr;
        }
        GetMuzzleBlastRenderer().Release();
        BattleScreenFixture::TearDown();
    }
    GUI_BattleGUI& ShowFrigate()
    {
        SIM_Battle& battle = SetUpSkirmish(true);
        GUI_BattleGUI& screen = Show(battle);
        RenderFrames(150);
        ship_ = FirstOfClass(battle.GetPlayerFleet(), SIM_ShipClass::FRIGATE);
        // ASSERT macros need a function that returns void, so this one only records the failure.
        // Each test therefore asserts on ship_ again after calling it.
        EXPECT_NE(ship_, nullptr);
        if (ship_ != nullptr)
        {
            EXPECT_EQ(ship_->state, SIM_ShipState::ACTIVE);
            GUI_Map& map = GetBattleMap();
            // Both values are set, so the map has no zoom change left to make while frames are
            // drawn.
            map.zoom = map.targetZoom = 2.0f;
            map.CentreOn(ship_->x, ship_->y);
        }
        screen.TogglePause();
        return screen;
    }
    // The brightest pixel of the 5 x 5 square around the screen point.
    int LightAround(float sx, float sy)
    {
        int best = 0;
        for (int dy = -2; dy <= 2; ++dy)
        {
            for (int dx = -2; dx <= 2; ++dx)
            {
                best = std::max(
                    best, Brightness(Pixel(static_cast<int>(sx) + dx, static_cast<int>(sy) + dy)));
            }
        }
        return best;
    }

    SIM_Ship* ship_ = nullptr;
};

TEST_F(MuzzleBlastDrawTest, AMassDriversShotFlashesAndStreaksAtEachTurretOverOneInterval)
{
    GUI_BattleGUI& screen = ShowFrigate();
    ASSERT_NE(ship_, nullptr);
    auto* gun = testsupport::AddModuleOfType<SIM_KineticWeapon>(*ship_, "cruiser_railgun");
    ASSERT_NE(gun, nullptr);
    // Two hardpoints, either side of the hull's middle.
    gun->turretOffsets = {{-8.0f, 0.0f}, {8.0f, 0.0f}};
    // Angles in different quadrants give each turret its own direction, so a wrong sign or a
    // mixed-up turret moves the expected centres.
    gun->turretAngle = {30.0f, 200.0f, 0.0f, 0.0f};
    gun->flashFrame = {0, 1, 0, 1};
    // Variant 2 lies in the upper row of the streak cells and 5 in the lower, so both rows are
    // covered.
    gun->streakVariant = {2, 5, 0, 0};
    const float interval = gun->fireInterval;
    const float size = gun->turretSize;
    // With a size of 0 the expected widths and heights would all be 0 and prove nothing.
    ASSERT_GT(size, 0.0f);
    const GUI_Map& map = GetBattleMap();

    // Nothing before a shot.
    RenderFrames(1);
    EXPECT_TRUE(BlastsOf(*gun).empty());

    // The first turret has just fired, the second half an interval ago.
    gun->sinceFired[0] = 0.0f;
    gun->sinceFired[1] = interval * 0.5f;
    RenderFrames(1);
    const std::vector<Blast> blasts = BlastsOf(*gun);
    // A flash and a streak for each of the two turrets.
    ASSERT_EQ(blasts.size(), 4u);
    struct Expected
    {
        int turret;
        float t;
        int frame;
        int variant;
    };
    for (const Expected e : {Expected{0, 0.0f, 0, 2}, Expected{1, 0.5f, 1, 5}})
    {
        SCOPED_TRACE(e.turret);
        float x = 0.0f;
        float y = 0.0f;
        gun->GetTurretWorldPosition(e.turret, x, y);
        const float angle = gun->turretAngle[static_cast<std::size_t>(e.turret)];
        // The tables are indexed by whole degrees. Angle 0 points up the screen, so a step forward
        // is (s, -c): at 30 degrees about (0.5, -0.87).
        const float s = SinTable()[static_cast<std::size_t>(angle)];
        const float c = CosTable()[static_cast<std::size_t>(angle)];
        // The fade is linear over the interval and cut to a whole number: 255 right after the
        // shot, 127 at half-way.
        const int alpha = static_cast<int>((1.0f - e.t) * 255.0f);

        const Blast* flash = Find(blasts, Blast::Kind::FLASH, e.turret);
        ASSERT_NE(flash, nullptr);
        EXPECT_NEAR(Width(flash->sprite), size * 0.5f * map.zoom, 1e-3f);
        EXPECT_NEAR(Height(flash->sprite), size * map.zoom, 1e-3f);
        // The flash is one size long and centred 0.75 of a size ahead, so it reaches from 0.25 to
        // 1.25 sizes in front of the turret.
        EXPECT_NEAR(CentreX(flash->sprite), map.ToScreenX(x + s * 0.75f * size), 1e-2f);
        EXPECT_NEAR(CentreY(flash->sprite), map.ToScreenY(y - c * 0.75f * size), 1e-2f);
        EXPECT_EQ(Alpha(flash->sprite), alpha);
        // Flash frames are a quarter of the sheet wide: frame 1 runs from u 0.25 to 0.5.
        EXPECT_FLOAT_EQ(flash->sprite.vertices[0].u, 0.25f * static_cast<float>(e.frame));
        EXPECT_FLOAT_EQ(flash->sprite.vertices[3].u, 0.25f * static_cast<float>(e.frame) + 0.25f);
        ASSERT_NE(flash->texture, nullptr);
        EXPECT_EQ(flash->texture->name, "railgun_blast.dds");
        EXPECT_NE(flash->texture->texture, nullptr) << "the sheet is shipped";

        const Blast* streak = Find(blasts, Blast::Kind::STREAK, e.turret);
        ASSERT_NE(streak, nullptr);
        // The streak flies out with time. At t = 0.5 it is 2 sizes long and centred 2 sizes ahead;
        // at t = 0 it is centred on the turret and held at a length of one size.
        const float length = 4.0f * size * e.t;
        EXPECT_NEAR(Width(streak->sprite), size * 0.25f * map.zoom, 1e-3f);
        EXPECT_NEAR(Height(streak->sprite), std::max(length, size) * map.zoom, 1e-3f);
        EXPECT_NEAR(CentreX(streak->sprite), map.ToScreenX(x + s * length), 1e-2f);
        EXPECT_NEAR(CentreY(streak->sprite), map.ToScreenY(y - c * length), 1e-2f);
        EXPECT_EQ(Alpha(streak->sprite), alpha);
        // Streaks fill the right half of the sheet, four cells to a row. Variant 2 starts at u
        // 0.75 in the upper row, variant 5 at 0.5 + 0.125 = 0.625 in the lower.
        EXPECT_FLOAT_EQ(streak->sprite.vertices[0].u, 0.5f + 0.125f * (e.variant % 4));
        EXPECT_FLOAT_EQ(streak->sprite.vertices[0].v, e.variant < 4 ? 0.0f : 0.5f);
        EXPECT_FLOAT_EQ(streak->sprite.vertices[3].v, e.variant < 4 ? 0.5f : 1.0f);
    }
    // The fresh flash lights the screen where it is drawn.
    const Blast& fresh = *Find(blasts, Blast::Kind::FLASH, 0);
    const float fx = CentreX(fresh.sprite);
    const float fy = CentreY(fresh.sprite);
    const int lit = LightAround(fx, fy);
    KeepPicture("_railgun");

    // One interval after its shot a turret shows nothing more.
    gun->sinceFired[0] = interval + 1.0f;
    RenderFrames(1);
    // The two that remain are the flash and streak of the second turret, still at half its
    // interval because the battle is paused.
    EXPECT_EQ(BlastsOf(*gun).size(), 2u);
    EXPECT_EQ(Find(BlastsOf(*gun), Blast::Kind::FLASH, 0), nullptr);
    // Compared with the earlier brightness and not with 0, since the scene behind the flash can
    // give light of its own.
    EXPECT_LT(LightAround(fx, fy), lit);

    // Nothing with the TURRETS option off, nor while the ship's cloak is up.
    screen.options.turrets = false;
    RenderFrames(1);
    EXPECT_TRUE(BlastsOf(*gun).empty());
    screen.options.turrets = true;
    SIM_ShipModuleType* type = SIM_ShipModuleType::GetModuleType("cruiser_cloak", false);
    ASSERT_NE(type, nullptr);
    // The built object owns the cloak until the test ends; the ship only gets a plain pointer to
    // it.
    SIM_ModuleFactory::Built built = SIM_ModuleFactory::Create(*type);
    auto* cloak = dynamic_cast<SIM_CamoflageShieldModule*>(built.module.get());
    ASSERT_NE(cloak, nullptr);
    ship_->cloakModule = cloak;
    const std::vector<GUI_Ship*> layer{Drawn(*ship_)};
    for (const SIM_CloakState state : {SIM_CloakState::CLOAKED, SIM_CloakState::UNCLOAKED})
    {
        // The layer's pass alone: this frigate has no cloaked picture to draw the hull with.
        cloak->cloakState = state;
        // Starts a new frame's list, so the count below is of this one pass.
        GetMuzzleBlastRenderer().BeginFrame();
        GetMuzzleBlastRenderer().RenderKineticLayer(layer, true);
        EXPECT_EQ(BlastsOf(*gun).size(), state == SIM_CloakState::CLOAKED ? 0u : 2u);
    }
    // Cleared before the next RenderFrames, which draws the whole ship and not just the blast
    // layer.
    ship_->cloakModule = nullptr;

    // Without hardpoints the blast is at the module.
    gun->turretOffsets.clear();
    gun->sinceFired[0] = 0.0f;
    RenderFrames(1);
    const std::vector<Blast> atModule = BlastsOf(*gun);
    // The streak is used because right after a shot its distance from the muzzle is 0, so its
    // centre is the module's position; the flash would lie 0.75 of a size ahead.
    const Blast* single = Find(atModule, Blast::Kind::STREAK, 0);
    ASSERT_NE(single, nullptr);
    float mx = 0.0f;
    float my = 0.0f;
    gun->GetWorldPosition(mx, my);
    EXPECT_NEAR(CentreX(single->sprite), map.ToScreenX(mx), 1e-2f);
    EXPECT_NEAR(CentreY(single->sprite), map.ToScreenY(my), 1e-2f);
}

TEST_F(MuzzleBlastDrawTest, ABulletGunsBlastCoversItsTurretForTwoHundredMilliseconds)
{
    ShowFrigate();
    ASSERT_NE(ship_, nullptr);
    auto* gun = testsupport::AddModuleOfType<SIM_BulletWeaponModule>(*ship_, "frigate_cannon");
    ASSERT_NE(gun, nullptr);
    // The last step turns this off and expects the blast to vanish, which only means something if
    // it starts on.
    ASSERT_TRUE(gun->hasBlastTexture);
    gun->turretOffsets = {{0.0f, -10.0f}};
    gun->turretAngle[0] = 90.0f;
    const GUI_Map& map = GetBattleMap();
    float x = 0.0f;
    float y = 0.0f;
    // Read once for all cases, as the paused ship does not move between frames.
    gun->GetTurretWorldPosition(0, x, y);
    struct Case
    {
        float since;
        int alpha; // -1: nothing drawn
    };
    // Alpha is (1 - since / 200) x 255, cut to a whole number: 100 ms gives 127. At exactly 200 ms
    // the quad is still drawn with alpha 0, and from 201 ms on it is left out.
    for (const Case c :
         {Case{0.0f, 255}, Case{100.0f, 127}, Case{200.0f, 0}, Case{201.0f, -1}, Case{1000.0f, -1}})
    {
        SCOPED_TRACE(c.since);
        gun->sinceFired[0] = c.since;
        RenderFrames(1);
        const std::vector<Blast> blasts = BlastsOf(*gun);
        if (c.alpha < 0)
        {
            EXPECT_TRUE(blasts.empty());
            continue;
        }
        ASSERT_EQ(blasts.size(), 1u);
        const Blast& blast = blasts[0];
        EXPECT_EQ(blast.kind, Blast::Kind::BULLET_BLAST);
        // A square of twice the turret size, centred on the turret itself and not moved forward
        // like a kinetic flash.
        EXPECT_NEAR(Width(blast.sprite), 2.0f * gun->turretSize * map.zoom, 1e-3f);
        EXPECT_NEAR(Height(blast.sprite), 2.0f * gun->turretSize * map.zoom, 1e-3f);
        EXPECT_NEAR(CentreX(blast.sprite), map.ToScreenX(x), 1e-2f);
        EXPECT_NEAR(CentreY(blast.sprite), map.ToScreenY(y), 1e-2f);
        EXPECT_FLOAT_EQ(blast.sprite.angle, 90.0f);
        EXPECT_EQ(Alpha(blast.sprite), c.alpha);
        ASSERT_NE(blast.texture, nullptr);
        EXPECT_EQ(blast.texture->name, "muzzle_flash.dds");
    }
    gun->sinceFired[0] = 0.0f;
    RenderFrames(1);
    KeepPicture("_cannon");
    // A gun without a blast texture shows none.
    gun->hasBlastTexture = false;
    // The turret still stands at 0 ms since its shot, so the missing texture is the only reason
    // for nothing to be drawn.
    RenderFrames(1);
    EXPECT_TRUE(BlastsOf(*gun).empty());
}
