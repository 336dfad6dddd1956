/*
 * Exercises the damage marks drawn on a ship's hull and the repair bots that tend them, using a
 * real skirmish with one cruiser and one fighter picked from it. A hit or earlier damage adds a
 * mark at a hull point; the mark fades in, stays, and fades out once its repair starts, and the
 * next drawing pass removes it. A swarm gives its bots whole marks when it renders, and the repair
 * step then sends one to mend a surplus mark. The tests advance marks by hand instead of waiting,
 * so the times are exact.
 */
#include <gtest/gtest.h>

#include "BattleScreenFixture.h"

#include "battle/SIM_RepairModule.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"
#include "data/SIM_ShipTargetData.h"
#include "engine/GVertexBuffer.h"
#include "render/GUI_DamageSprite.h"
#include "render/GUI_EffectSettings.h"
#include "render/GUI_ParticleEmmiter.h"
#include "render/GUI_RepairBot.h"
#include "render/GUI_RepairBotSwarm.h"
#include "render/GUI_ShipDamage.h"

using MarkState = GUI_DamageSprite::State;

// Damage marks and repair bots on a skirmish's ships, timed by battle time.
class ShipWearTest : public BattleScreenFixture
{
protected:
    void SetUp() override
    {
        BattleScreenFixture::SetUp();
        SIM_Battle& battle = SetUpSkirmish(true);
        for (SIM_Ship* ship : battle.AllShips())
        {
            // The null checks keep the first ship of each kind, so later ships do not replace it.
            if (cruiser_ == nullptr && !ship->IsFighter())
            {
                cruiser_ = ship;
            }
            if (fighter_ == nullptr && ship->IsFighter())
            {
                fighter_ = ship;
            }
        }
        ASSERT_NE(cruiser_, nullptr);
        // The cruiser has to be on screen, since one test reads back a pixel of its hull.
        GetBattleMap().zoom = 2.5f;
        GetBattleMap().CentreOn(cruiser_->x, cruiser_->y);
        GetEffectSettings() = GUI_EffectSettings{};
    }
    void TearDown() override
    {
        // The settings are reached by reference and outlive a test, so a changed frame time or a
        // switched-off repairBots would leak into the next one.
        GetEffectSettings() = GUI_EffectSettings{};
        BattleScreenFixture::TearDown();
    }
    static const SIM_ShipHull& Hull(const SIM_Ship& ship) { return *ship.design->hull; }
    // The hull's damage points that carry a mark, in hull order.
    static std::vector<const SIM_ShipTargetData*> MarkPoints(const SIM_Ship& ship)
    {
        std::vector<const SIM_ShipTargetData*> points;
        for (const auto& point : Hull(ship).targets)
        {
            if (point->hasRect)
            {
                points.push_back(point.get());
            }
        }
        return points;
    }
    // The reference belongs to the drawn ship, so marks added here are the ones that
    // ShowHullImpact and ShowRepairWork on that ship work with.
    GUI_ShipDamage& Damage(SIM_Ship& ship) { return *Drawn(ship)->Damage(); }

    SIM_Ship* cruiser_ = nullptr;
    SIM_Ship* fighter_ = nullptr;
};

TEST_F(ShipWearTest, AMarkFadesInOverTwoHundredMillisecondsAndOutOnceItsRepairStarts)
{
    ASSERT_NE(cruiser_, nullptr);
    const auto points = MarkPoints(*cruiser_);
    ASSERT_GE(points.size(), 2u);
    GUI_ShipDamage& damage = Damage(*cruiser_);
    Drawn(*cruiser_)->ShowHullImpact(points[0], 30.0f, 0.0f, 1.0f);
    ASSERT_EQ(damage.Marks().size(), 1u);
    GUI_DamageSprite& mark = *damage.Marks().front();
    EXPECT_EQ(mark.GetState(), MarkState::NEW);
    mark.Advance(100.0f);
    EXPECT_FLOAT_EQ(mark.Fade(), 0.5f);
    // Half of 255 is 127.5, cut down to an alpha of 127.
    EXPECT_EQ(mark.Sprite().vertices[0].color >> 24, 127u);
    EXPECT_EQ(mark.GetState(), MarkState::NEW);
    mark.Advance(100.0f);
    EXPECT_EQ(mark.GetState(), MarkState::SHOWN);
    EXPECT_EQ(mark.Sprite().vertices[3].color, 0xFFFFFFFFu);
    EXPECT_EQ(damage.CountUnrepairedDamage(), 1);

    // A second hit on the point adds nothing, even once the mark is finishing.
    Drawn(*cruiser_)->ShowHullImpact(points[0], 30.0f, 0.0f, 1.0f);
    EXPECT_EQ(damage.Marks().size(), 1u);
    mark.StartRepair();
    EXPECT_EQ(damage.CountUnrepairedDamage(), 0) << "no longer unrepaired once mending starts";
    mark.Advance(150.0f);
    // The fade runs back over the same 200 ms: after 150 ms, 50 of 200 are left, which is 0.25.
    EXPECT_FLOAT_EQ(mark.Fade(), 0.25f);
    mark.Advance(50.0f);
    EXPECT_EQ(mark.GetState(), MarkState::FINISHED);
    // A finished mark still occupies its point until it is removed, so this hit adds nothing
    // either.
    Drawn(*cruiser_)->ShowHullImpact(points[0], 30.0f, 0.0f, 1.0f);
    EXPECT_EQ(damage.Marks().size(), 1u);
    // The reference named mark must not be used after this pass, which takes the mark out of the
    // list.
    damage.DrawDamageSprites(0.0f);
    EXPECT_TRUE(damage.Marks().empty()) << "the drawing pass removes a finished mark";
    // A hit without a mark rectangle, or without a point, shows no mark.
    SIM_ShipTargetData plain;
    Drawn(*cruiser_)->ShowHullImpact(&plain, 30.0f, 0.0f, 0.0f);
    Drawn(*cruiser_)->ShowHullImpact(nullptr, 30.0f, 0.0f, 0.0f);
    EXPECT_TRUE(damage.Marks().empty());
}

TEST_F(ShipWearTest, AMarkCarriesItsPointsSparksAndSmokeFollowsTheShipsSpeed)
{
    ASSERT_NE(cruiser_, nullptr);
    const SIM_ShipTargetData* point = MarkPoints(*cruiser_).front();
    ASSERT_EQ(point->emitters.size(), 2u) << "the starter cruisers have sparks and smoke";
    GUI_ShipDamage& damage = Damage(*cruiser_);
    damage.AddDamageSprite(*point, 1.0f, 0.0f);
    const GUI_DamageSprite& mark = *damage.Marks().front();
    ASSERT_EQ(mark.Sparks().size(), 2u);
    const GUI_DamageSprite::Spark& sparks = mark.Sparks()[0];
    const GUI_DamageSprite::Spark& smoke = mark.Sparks()[1];
    ASSERT_NE(sparks.emitter, nullptr);
    ASSERT_NE(smoke.emitter, nullptr);
    // Only a speed-driven emitter has its rate set from the ship's speed; the sparks stay at 1.0
    // while the ship moves at 3.0.
    EXPECT_FALSE(sparks.speedDriven);
    EXPECT_TRUE(smoke.speedDriven);
    cruiser_->speed = 3.0f;
    damage.UpdateDamageSparks(false);
    EXPECT_FLOAT_EQ(smoke.emitter->rateMultiplier, 3.0f);
    EXPECT_FLOAT_EQ(sparks.emitter->rateMultiplier, 1.0f);
    float wx = 0.0f;
    float wy = 0.0f;
    // The emitter's offset is kept in the ship's own coordinates, so each update has to turn it
    // into a world position for the smoke to stay on the hull.
    cruiser_->LocalToWorld(smoke.x, smoke.y, wx, wy);
    EXPECT_FLOAT_EQ(smoke.emitter->x, wx);
    EXPECT_FLOAT_EQ(smoke.emitter->y, wy);
    cruiser_->speed = 0.0f;
    damage.UpdateDamageSparks(false);
    // Smoke does not die out on a ship at rest: speed 0 still gives a rate of 0.25. Passing true
    // below is what silences both emitters.
    EXPECT_FLOAT_EQ(smoke.emitter->rateMultiplier, 0.25f);
    damage.UpdateDamageSparks(true);
    EXPECT_FLOAT_EQ(smoke.emitter->rateMultiplier, 0.0f);
    EXPECT_FLOAT_EQ(sparks.emitter->rateMultiplier, 0.0f);
}

TEST_F(ShipWearTest, FightersTakeTheirMarksFromTheRightHalfOfTheirSheet)
{
    ASSERT_NE(cruiser_, nullptr);
    ASSERT_NE(fighter_, nullptr);
    for (SIM_Ship* ship : {cruiser_, fighter_})
    {
        const SIM_ShipTargetData* point = MarkPoints(*ship).front();
        GUI_DamageSprite mark(*point, *ship, 0.0f, 0.0f);
        const bool fighter = ship == fighter_;
        // Halving and shifting maps 0..1 onto 0.5..1, so a left edge of 0.2 becomes 0.6. Only the
        // horizontal coordinate is moved; top and bottom are used as they are.
        const float left = fighter ? point->left * 0.5f + 0.5f : point->left;
        const float right = fighter ? point->right * 0.5f + 0.5f : point->right;
        EXPECT_FLOAT_EQ(mark.Sprite().vertices[0].u, left);
        EXPECT_FLOAT_EQ(mark.Sprite().vertices[3].u, right);
        EXPECT_FLOAT_EQ(mark.Sprite().vertices[0].v, point->top);
        EXPECT_FLOAT_EQ(mark.Sprite().vertices[3].v, point->bottom);
    }
}

TEST_F(ShipWearTest, DamageCarriedIntoTheBattleShowsOneMarkPerShareOfMissingHealth)
{
    ASSERT_NE(cruiser_, nullptr);
    const int points = static_cast<int>(Hull(*cruiser_).targets.size());
    const int withMarks = static_cast<int>(MarkPoints(*cruiser_).size());
    GUI_ShipDamage& damage = Damage(*cruiser_);
    EXPECT_EQ(damage.CountDamagePoints(), withMarks);
    struct Case
    {
        float health;
        int marks;
    };
    // At half health the share is taken of all damage points, rounded down, and then limited to
    // the points that can carry a mark: 7 points of which 2 have a rectangle would give min(3, 2)
    // = 2 marks.
    const Case cases[] = {{1.0f, 0}, {0.5f, std::min(points / 2, withMarks)}, {0.0f, withMarks}};
    for (const Case& c : cases)
    {
        // Marks of the previous case would otherwise be counted again.
        damage.ClearDamageSprites();
        damage.ShowPriorDamage(c.health);
        EXPECT_EQ(static_cast<int>(damage.Marks().size()), c.marks) << "health " << c.health;
        for (const auto& mark : damage.Marks())
        {
            // Earlier damage appears at once, without the fade-in of a fresh hit.
            EXPECT_EQ(mark->GetState(), MarkState::SHOWN);
        }
    }
}

TEST_F(ShipWearTest, TwoBotsPerMarkWhileTheModuleIsWholeAtMostEight)
{
    struct Case
    {
        int marks;
        float health;
        int bots;
    };
    // Five marks would call for 10 bots but stop at 8. Health scales the number down: 4 marks at
    // 0.5 give 4 bots, and 3 marks at 0.1 give 0.6, which leaves none.
    const Case cases[] = {{3, 1.0f, 6}, {5, 1.0f, 8}, {3, 0.1f, 0}, {4, 0.5f, 4}, {0, 1.0f, 0}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(GUI_RepairBotSwarm::BotCount(c.marks, c.health), c.bots)
            << c.marks << " marks at health " << c.health;
    }
}

TEST_F(ShipWearTest, BotsWatchWholeMarksAndTheRepairStepSendsOneToMendAfterFourHundredMs)
{
    ASSERT_NE(cruiser_, nullptr);
    SIM_ShipModuleType* type = SIM_ShipModuleType::GetModuleType("cruiser_repair", false);
    ASSERT_NE(type, nullptr);
    SIM_RepairModule module(*type);
    ASSERT_GT(module.maxSupplies, 0.0f);
    GUI_ShipDamage& damage = Damage(*cruiser_);
    // This swarm is built beside the drawn ship and is not one of its children, so the test drives
    // Render and LaunchBot itself. It is declared after the module it refers to and is therefore
    // destroyed first.
    GUI_RepairBotSwarm swarm(module, *cruiser_, damage);
    const auto points = MarkPoints(*cruiser_);
    ASSERT_GE(points.size(), 3u);
    damage.AddShownDamage(*points[0]);
    damage.AddShownDamage(*points[1]);
    damage.AddShownDamage(*points[2]);
    GetEffectSettings().frameTime = 16.0f;
    // Bots receive their targets here, so a frame has to be rendered before LaunchBot has anyone
    // to send.
    swarm.Render();
    EXPECT_EQ(swarm.ShownBots(), 6);
    for (int i = 0; i < 6; ++i)
    {
        const GUI_RepairBot& bot = swarm.Bot(i);
        ASSERT_NE(bot.Target(), nullptr);
        // Within its offset (10..15) and the wobble (4 on each axis) of its mark's point.
        float tx = 0.0f;
        float ty = 0.0f;
        cruiser_->LocalToWorld(bot.Target()->Point().x, bot.Target()->Point().y, tx, ty);
        const float offset = std::hypot(bot.OffsetX(), bot.OffsetY());
        EXPECT_GE(offset, 10.0f);
        EXPECT_LE(offset, 15.0f);
        // Taking the mark's point and the bot's own offset away from its position leaves just the
        // wobble.
        EXPECT_LE(std::fabs(bot.X() - tx - bot.OffsetX()), 4.0f);
        EXPECT_LE(std::fabs(bot.Y() - ty - bot.OffsetY()), 4.0f);
    }
    // Three marks occupy bots 0 to 5; those beyond the shown number have no target.
    EXPECT_EQ(swarm.Bot(6).Target(), nullptr);

    // Too soon: the marks have been whole for 16 ms.
    EXPECT_FALSE(swarm.LaunchBot());
    for (const auto& mark : damage.Marks())
    {
        // Together with the time already passed this puts each mark beyond the 400 ms it must be
        // whole before a bot may mend it.
        mark->Advance(401.0f);
    }
    // The ship is whole, so every mark is more than its health warrants.
    cruiser_->integrity = 1.0f;
    damage.ShowRepairWork(module); // not this ship's swarm: nothing
    EXPECT_EQ(damage.CountUnrepairedDamage(), 3);
    ASSERT_TRUE(swarm.LaunchBot());
    // One call starts one repair, even though all three marks are surplus at full integrity.
    EXPECT_EQ(damage.CountUnrepairedDamage(), 2);
    GUI_DamageSprite* mended = swarm.Bot(0).Target();
    ASSERT_NE(mended, nullptr);
    EXPECT_EQ(mended->GetState(), MarkState::REPAIRING);
    // The next frame the bots of the mended mark move on to a whole one.
    swarm.Render();
    for (int i = 0; i < swarm.ShownBots(); ++i)
    {
        ASSERT_NE(swarm.Bot(i).Target(), nullptr);
        EXPECT_EQ(swarm.Bot(i).Target()->GetState(), MarkState::SHOWN);
    }
    // A deleted mark lets its bots go.
    damage.ClearDamageSprites();
    // No frame is rendered after the clearing, so removing the marks must itself reset the
    // targets; a bot would otherwise keep pointing at a mark that is gone.
    for (int i = 0; i < GUI_RepairBotSwarm::kBots; ++i)
    {
        EXPECT_EQ(swarm.Bot(i).Target(), nullptr);
    }
    // Spent supplies or the option off: no bots at all.
    damage.AddShownDamage(*points[0]);
    // The swarm looks at the module's supplies on each frame, so the change takes effect at the
    // next Render. They are refilled before the option is tested, so that only the option can
    // explain the missing bots.
    module.supplies = 0.0f;
    swarm.Render();
    EXPECT_EQ(swarm.ShownBots(), 0);
    module.supplies = module.maxSupplies;
    GetEffectSettings().repairBots = false;
    swarm.Render();
    EXPECT_EQ(swarm.ShownBots(), 0);
}

// The repair step weighs the ship's health against the damage points that can carry a mark:
// of three such points at half health one mark is warranted, so a second whole mark sends a
// bot, however many points without a mark rectangle the hull has besides.
TEST_F(ShipWearTest, TheRepairStepCountsOnlyTheDamagePointsThatCarryAMark)
{
    SIM_Ship* ship = nullptr;
    SIM_RepairModule* repair = nullptr;
    for (SIM_Ship* candidate : battle_->AllShips())
    {
        for (const auto& module : candidate->modules)
        {
            auto* found = dynamic_cast<SIM_RepairModule*>(module.get());
            // The first module found on a ship other than a fighter is kept, together with the
            // ship that carries it.
            if (repair == nullptr && found != nullptr && !candidate->IsFighter())
            {
                ship = candidate;
                repair = found;
            }
        }
    }
    ASSERT_NE(repair, nullptr) << "no ship of the skirmish carries a repair module";
    GUI_Ship& drawn = *Drawn(*ship);
    GUI_RepairBotSwarm* swarm = nullptr;
    for (GUI_RenderObject* child : drawn.Children())
    {
        auto* candidate = dynamic_cast<GUI_RepairBotSwarm*>(child);
        // Compared by address, because the repair step must reach the swarm of this very module
        // and not just any swarm on the ship.
        if (candidate != nullptr && &candidate->Module() == repair)
        {
            swarm = candidate;
        }
    }
    ASSERT_NE(swarm, nullptr);
    auto& points = ship->design->hull->targets;
    ASSERT_GE(points.size(), 4u);
    std::vector<bool> shipped;
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        // The hull data is changed in place and does not belong to the test, so the old flags are
        // saved and put back below. No ASSERT may stand between the change and the restoring loop,
        // since it would return early and leave the hull altered.
        shipped.push_back(points[i]->hasRect);
        points[i]->hasRect = i < 3;
    }
    GUI_ShipDamage& damage = Damage(*ship);
    damage.ClearDamageSprites();
    damage.AddShownDamage(*points[0]);
    damage.AddShownDamage(*points[1]);
    GetEffectSettings().frameTime = 16.0f;
    swarm->Render();
    for (const auto& mark : damage.Marks())
    {
        mark->Advance(401.0f);
    }
    // Three points at half health warrant 1.5 marks, rounded down to 1, so one of the two is
    // surplus. Counting four or more points would warrant at least 2, and no bot would be sent.
    ship->integrity = 0.5f;
    drawn.ShowRepairWork(*repair);
    const int unrepaired = damage.CountUnrepairedDamage();
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        points[i]->hasRect = shipped[i];
    }
    // Checked only after the flags are back, from a count taken beforehand.
    EXPECT_EQ(unrepaired, 1) << "one of the two marks is being mended";
}

TEST_F(ShipWearTest, MarksShowOnTheHullAndDrawingThemLeavesTheBattleAsItWas)
{
    ASSERT_NE(cruiser_, nullptr);
    // Heading, sine and cosine are stored separately and have to be set together to describe the
    // same direction.
    cruiser_->heading = 0.0f;
    cruiser_->sinHeading = 0.0f;
    cruiser_->cosHeading = 1.0f;
    const SIM_ShipTargetData* point = MarkPoints(*cruiser_).front();
    GUI_ShipDamage& damage = Damage(*cruiser_);
    damage.AddShownDamage(*point);
    const GUI_Map& map = GetBattleMap();
    float wx = 0.0f;
    float wy = 0.0f;
    // The mark's centre is given in ship coordinates; it goes through the world and the map to the
    // screen pixel that is sampled.
    cruiser_->LocalToWorld(point->rectCentreX, point->rectCentreY, wx, wy);
    const int px = static_cast<int>(map.ToScreenX(wx));
    const int py = static_cast<int>(map.ToScreenY(wy));
    // The mark over a plain white square: darker where it lies.
    auto drawOnce = [&]()
    {
        platform::GfxDevice& device = *GetD3DEngine().Device();
        device.SetRenderTarget(nullptr);
        device.Clear(0xFFFFFFFF);
        GetD3DEngine().SetNormalBlending();
        damage.DrawDamageSprites(0.0f);
        // Sprites are collected in the shared vertex buffer, so they must be flushed to the device
        // before the pixel is read.
        GlobalVertexBuffer().Flush();
        return Pixel(px, py);
    };
    const uint32_t marked = drawOnce();
    // The second drawing differs only in the missing mark, so a changed pixel can come from
    // nothing else.
    damage.ClearDamageSprites();
    const uint32_t clean = drawOnce();
    EXPECT_EQ(clean, 0xFFFFFFFFu);
    EXPECT_NE(marked, clean) << "the damage texture darkens the hull at the mark";
}
