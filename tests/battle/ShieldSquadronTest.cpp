/*
 * Drives a ship's shield and a fighter squadron straight through their own calls in a test battle.
 * The shield tests take away either stability, which makes the shield collapse and come back, or
 * the generators' points, which brings it down for good. The squadron tests put fighters in a row,
 * form the wedge and read the leader, the place offsets and the place holders. Time passes through
 * explicit update calls, so each wait is a number worked out in the test.
 */
#include "ModuleTestSupport.h"

#include <algorithm>
#include <iterator>

#include "battle/SIM_CommsManager.h"
#include "battle/SIM_DrawnShip.h"
#include "battle/SIM_FighterSquadron.h"
#include "battle/SIM_Shield.h"
#include "battle/SIM_ShieldModule.h"
#include "battle/SIM_ShipOrders.h"

namespace
{
using ShieldTest = ModuleTestBase;

// Stability grows back at 0.02 per ms, so every wait here is derived from the shield's own
// maximum: a maximum of 100 would need 5000 ms from zero.
TEST_F(ShieldTest, ACollapsedShieldComesBackAfterItsMaximumOverTwoHundredthsMs)
{
    SIM_Ship& ship = BuildShip("fed_cruiser", {"cruiser_shield", "cruiser crew"});
    ASSERT_NE(ship.shield, nullptr);
    SIM_Shield& shield = *ship.shield;
    ASSERT_EQ(shield.state, SIM_ShieldState::UP);
    ASSERT_TRUE(ship.GetDrawnShip().IsShieldRaised());
    const float maximum = shield.maximum;
    ASSERT_GT(maximum, 0.0f);
    EXPECT_FLOAT_EQ(shield.stability, maximum);
    EXPECT_FLOAT_EQ(shield.GetStrengthFraction(), 1.0f);

    shield.DrainStability(maximum / 2.0f);
    EXPECT_EQ(shield.state, SIM_ShieldState::UP) << "half the stability holds";
    // Half the maximum returns in maximum / 2 / 0.02 ms, 2500 ms for a maximum of 100. The extra 1
    // ms covers rounding, and the exact match below shows that growth stops at the maximum.
    shield.Update(maximum / 2.0f / 0.02f + 1.0f);
    EXPECT_FLOAT_EQ(shield.stability, maximum);

    shield.DrainStability(maximum);
    EXPECT_EQ(shield.state, SIM_ShieldState::COLLAPSED);
    EXPECT_FALSE(ship.GetDrawnShip().IsShieldRaised());
    EXPECT_TRUE(shield.CanBePenetratedBy(0.0f));
    // A collapsed shield stops nothing: the shot goes on to the hull.
    EXPECT_TRUE(ship.TakeDamage(nullptr, 10.0f, 0.0f, 0.0f, nullptr, 0.0f, 1.0f, false));
    // Draining a collapsed shield leaves stability at exactly 0, not below it, and the recovery
    // time measured next is not lengthened by it.
    shield.DrainStability(10.0f);
    EXPECT_EQ(shield.stability, 0.0f);

    const float recovery = maximum / 0.02f;
    // The two updates bracket the moment of recovery: 1 ms before it the shield is still
    // collapsed, 1 ms after it the shield is up with full stability at once.
    shield.Update(recovery - 1.0f);
    EXPECT_EQ(shield.state, SIM_ShieldState::COLLAPSED);
    shield.Update(2.0f);
    EXPECT_EQ(shield.state, SIM_ShieldState::UP);
    EXPECT_TRUE(ship.GetDrawnShip().IsShieldRaised());
    EXPECT_FLOAT_EQ(shield.stability, maximum);
    EXPECT_FALSE(shield.CanBePenetratedBy(0.0f));
}

// Points are kept apart from stability. With two generators, both must be emptied before the
// strength reaches 0, and the state is then DOWN instead of COLLAPSED.
TEST_F(ShieldTest, AShieldWhosePointsRunOutStaysDown)
{
    SIM_Ship& ship = BuildShip("fed_cruiser", {"cruiser_shield", "cruiser_shield"});
    SIM_Shield& shield = *ship.shield;
    for (SIM_ShieldModule* generator : ModulesOf<SIM_ShieldModule>(ship))
    {
        generator->Drain(generator->shieldPoints);
    }
    EXPECT_EQ(shield.state, SIM_ShieldState::DOWN);
    EXPECT_EQ(shield.strength, 0.0f);
    EXPECT_FALSE(ship.GetDrawnShip().IsShieldRaised());
    // The spans are huge so that even a slow return would show, both in the shield's own update
    // and in the generators' slow updates.
    shield.Update(1.0e9f);
    for (const auto& module : ship.modules)
    {
        module->SlowUpdate(1.0e6f);
    }
    EXPECT_EQ(shield.state, SIM_ShieldState::DOWN);
    EXPECT_EQ(shield.strength, 0.0f);
}

// The drains leave 40%, then 20%, then nothing, so each one crosses exactly one reporting
// threshold. The last asks for more than the generator still holds.
TEST_F(ShieldTest, APlayerCrewReportsTheShieldFallingHalfAQuarterAndDown)
{
    SIM_Ship& ship = BuildShip("fed_cruiser", {"cruiser_shield", "cruiser crew"});
    ASSERT_TRUE(ship.playerShip);
    SIM_ShieldModule& generator = *ModulesOf<SIM_ShieldModule>(ship).front();
    const float full = generator.shieldPoints;
    generator.Drain(full * 0.6f);
    generator.Drain(full * 0.2f);
    generator.Drain(full);
    SIM_CommsManager& comms = battle_->GetCommsManager();
    const SIM_CommsMessageId expected[] = {SIM_CommsMessageId::COM_SHIELDSBELOW50PC,
                                           SIM_CommsMessageId::COM_SHIELDSBELOW25PC,
                                           SIM_CommsMessageId::COM_SHIELDSDOWN};
    // The size is checked before popping: a repeated report would make the queue longer than the
    // three expected messages, which must come out in the order of the drains.
    ASSERT_EQ(comms.QueueSize(), std::size(expected));
    for (SIM_CommsMessageId id : expected)
    {
        std::unique_ptr<SIM_CommsMessage> message = comms.PopMessage();
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->id, static_cast<int>(id));
        EXPECT_FALSE(message->text.empty());
    }
}

// Fighters of one squadron in a row along x; the first leads with a spacing of 30.
class SquadronTest : public ModuleTestBase
{
protected:
    // The fleet owns the squadron; moving the unique_ptr leaves the object where it is, so the
    // reference stays valid. The count must be at least 1, since front() of an empty list is
    // undefined. The spacing order is given before SetupFormation, and places are assigned last.
    SIM_FighterSquadron& MakeSquadron(int count)
    {
        auto owned = std::make_unique<SIM_FighterSquadron>();
        SIM_FighterSquadron& squadron = *owned;
        battle_->GetPlayerFleet()->squadrons.push_back(std::move(owned));
        for (int i = 0; i < count; ++i)
        {
            SIM_Ship& fighter = BuildShip("fed_fighter", {"fighter_engine"},
                                          kFarAway + 10.0f * static_cast<float>(i), kFarAway);
            fighter.squadron = &squadron;
            squadron.ships.push_back(&fighter);
        }
        squadron.leader = squadron.ships.front();
        squadron.leader->GetOrders().AddOrder("STICKTOGETHER", 30.0f, 0.0f);
        squadron.SetupFormation();
        squadron.AssignPlaces();
        return squadron;
    }
    static bool HasPlace(const SIM_FighterSquadron& squadron, const SIM_Ship* ship)
    {
        return std::find(squadron.placeHolders.begin(), squadron.placeHolders.end(), ship) !=
               squadron.placeHolders.end();
    }
};

TEST_F(SquadronTest, TheWedgeFollowsTheSpacingWithASmallJitter)
{
    SIM_FighterSquadron& squadron = MakeSquadron(5);
    // With a spacing of 30, place 4 lies two spacings along y, and place 15 lies two spacings to
    // negative x and four along y.
    EXPECT_EQ(squadron.placeOffsets[4], std::make_pair(0.0f, 60.0f));
    EXPECT_EQ(squadron.placeOffsets[15], std::make_pair(-60.0f, 120.0f));
    EXPECT_EQ(squadron.placeHolders[0], squadron.leader);
    for (int place = 1; place < 5; ++place)
    {
        const SIM_Ship* ship = squadron.placeHolders[place];
        ASSERT_NE(ship, nullptr);
        EXPECT_NEAR(ship->formationX, squadron.placeOffsets[place].first, 2.0f);
        EXPECT_NEAR(ship->formationY, squadron.placeOffsets[place].second, 2.0f);
    }
    squadron.PlaceMembers();
    SIM_Ship& second = *squadron.placeHolders[1];
    float x = 0.0f;
    float y = 0.0f;
    squadron.leader->LocalToWorld(second.formationX, second.formationY, x, y);
    EXPECT_FLOAT_EQ(second.x, x);
    EXPECT_FLOAT_EQ(second.y, y);
}

TEST_F(SquadronTest, AHitLeaderHandsOverToTheAbleMemberNearestTheCentre)
{
    SIM_FighterSquadron& squadron = MakeSquadron(5);
    SIM_Ship* oldLeader = squadron.leader;
    // One point of damage is enough, because a leader below full integrity no longer counts as
    // able. The handover happens within TakeDamage; the test does not call ChooseLeader for it.
    EXPECT_TRUE(oldLeader->TakeDamage(nullptr, 1.0f, 0.0f, 0.0f, nullptr, 0.0f, 1.0f, false));
    ASSERT_LT(oldLeader->integrity, 1.0f);
    // The able members stand at 10, 20, 30 and 40: 20 and 30 are equally near the centre at
    // 25, and the first of equals leads.
    EXPECT_EQ(squadron.leader, squadron.ships[2]);
    EXPECT_EQ(squadron.placeHolders[0], squadron.ships[2]);
    EXPECT_FALSE(HasPlace(squadron, oldLeader));
    EXPECT_EQ(squadron.leader->formationX, 0.0f);

    // An able leader keeps leading; with nobody able there is no leader.
    squadron.ChooseLeader();
    EXPECT_EQ(squadron.leader, squadron.ships[2]);
    for (SIM_Ship* ship : squadron.ships)
    {
        ship->integrity = 0.5f;
    }
    squadron.ChooseLeader();
    EXPECT_EQ(squadron.leader, nullptr);
}

// The wedge has 16 places, 0 to 15, so four of twenty members stay in the squadron without
// appearing among the place holders.
TEST_F(SquadronTest, FourOfTwentyFightersHaveNoPlaceInTheWedge)
{
    SIM_FighterSquadron& squadron = MakeSquadron(20);
    int placed = 0;
    for (const SIM_Ship* ship : squadron.ships)
    {
        placed += HasPlace(squadron, ship) ? 1 : 0;
    }
    EXPECT_EQ(placed, 16);
}
} // namespace
