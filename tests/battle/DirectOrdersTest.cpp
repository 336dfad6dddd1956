#include "SpecialWeaponTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "battle/SIM_BattleOrder.h"
#include "battle/SIM_BattleSession.h"
#include "battle/SIM_BattleView.h"
#include "battle/SIM_Bullet.h"
#include "battle/SIM_BulletWeaponModule.h"
#include "battle/SIM_CommsManager.h"
#include "battle/SIM_HeadlessBattleView.h"
#include "battle/SIM_ModuleStats.h"
#include "battle/SIM_PointDefenceModule.h"
#include "battle/SIM_TacticalModule.h"
#include "battle/SIM_TargetManager.h"

namespace
{
SIM_BattleOrder Order(SIM_BattleOrder::Kind kind, const SIM_Ship& ship,
                      const SIM_Ship* target = nullptr)
{
    SIM_BattleOrder order;
    order.kind = kind;
    order.ship = ship.GetHandle();
    if (target != nullptr)
    {
        order.target = target->GetHandle();
    }
    return order;
}

// The ship a weapon's fire order names, or null.
const SIM_Ship* OrderedShip(const SIM_TargetedModule& weapon)
{
    const SIM_TargetManager& manager = weapon.GetFireTargetManager();
    return manager.Empty() || manager.Targets().front().kind != SIM_TargetRecord::Kind::SHIP
               ? nullptr
               : manager.Targets().front().ship;
}

// The ids of the queued crew lines, oldest first (the queue is emptied).
std::vector<int> SaidIds(SIM_CommsManager& comms)
{
    std::vector<int> ids;
    while (comms.QueueSize() > 0)
    {
        ids.push_back(comms.PopMessage()->id);
    }
    return ids;
}

// A gunship of the player's with two cannons and a point defence, and two enemies within the
// cannons' reach. The ship's weapons have no standing orders, so they choose no target of
// their own: whatever they aim at was ordered.
class DirectOrdersTest : public SpecialWeaponTestBase
{
protected:
    static constexpr float kX = kFarAway;
    static constexpr float kY = kFarAway;

    void SetUp() override
    {
        SpecialWeaponTestBase::SetUp();
        gunship_ = &Place("fed_cruiser", {"cruiser_cannon", "cruiser_cannon", "cruiser_pd"}, kX, kY,
                          false);
        near_ = &Place("fed_cruiser", {"cruiser_armour"}, kX + 400.0f, kY, true);
        far_ = &Place("fed_cruiser", {"cruiser_armour"}, kX + 600.0f, kY, true);
        ASSERT_EQ(gunship_->targetedModules.size(), 3u);
        // Only the gunship's crew is heard (as with the inspector open on it).
        battle_->GetCommsManager().ClearQueue();
        battle_->GetCommsManager().SetFocusShip(gunship_);
    }
    // One frame carrying the orders, then a slow update of the gunship (where weapons take up
    // their ordered targets).
    void Give(std::vector<SIM_BattleOrder> orders)
    {
        frame_ = frame_.Next(40.0f, 1.0f);
        frame_.orders = std::move(orders);
        battle_->Step(frame_);
        EXPECT_TRUE(frame_.orders.empty()) << "the step empties the frame's orders";
        gunship_->SlowUpdate(210.0f);
    }
    SIM_TargetedModule& Weapon(std::size_t i) const { return *gunship_->targetedModules[i]; }

    SIM_Ship* gunship_ = nullptr;
    SIM_Ship* near_ = nullptr;
    SIM_Ship* far_ = nullptr;
    SIM_BattleFrame frame_;
};
} // namespace

TEST_F(DirectOrdersTest, AFireOrderTurnsEveryWeaponThatTakesManualTargetsOnTheTarget)
{
    ASSERT_FALSE(gunship_->HasFireTarget());
    Give({Order(SIM_BattleOrder::Kind::FIRE, *gunship_, far_)});
    EXPECT_TRUE(gunship_->HasFireTarget());
    for (std::size_t i = 0; i < 2; ++i)
    {
        EXPECT_EQ(OrderedShip(Weapon(i)), far_) << "cannon " << i;
        EXPECT_EQ(Weapon(i).target, far_) << "cannon " << i << " aims at the ordered ship";
    }
    // The point defence aims by itself and takes no orders.
    EXPECT_EQ(OrderedShip(Weapon(2)), nullptr);
    EXPECT_EQ(SaidIds(battle_->GetCommsManager()),
              std::vector<int>{static_cast<int>(SIM_CommsMessageId::COM_NEW_FIRE_ORDER)});

    // One cannon picked on its own goes for the near ship; the other keeps its order.
    SIM_BattleOrder picked = Order(SIM_BattleOrder::Kind::FIRE_WEAPONS, *gunship_, near_);
    picked.weapons = {0, 2, 7};
    Give({picked});
    EXPECT_EQ(OrderedShip(Weapon(0)), near_);
    EXPECT_EQ(Weapon(0).target, near_);
    EXPECT_EQ(OrderedShip(Weapon(1)), far_);
    EXPECT_EQ(OrderedShip(Weapon(2)), nullptr);

    // Cancelled: no weapon holds an order any more.
    Give({Order(SIM_BattleOrder::Kind::CANCEL_FIRE, *gunship_),
          Order(SIM_BattleOrder::Kind::REPORT_CANCELLED, *gunship_)});
    EXPECT_FALSE(gunship_->HasFireTarget());
    for (SIM_TargetedModule* weapon : gunship_->targetedModules)
    {
        EXPECT_TRUE(weapon->GetFireTargetManager().Empty());
    }
    EXPECT_EQ(SaidIds(battle_->GetCommsManager()),
              std::vector<int>{static_cast<int>(SIM_CommsMessageId::COM_ORDER_CANCELLED)});

    // Every order is in the battle's list with the step it came in.
    const std::vector<SIM_GivenOrder>& given = battle_->OrdersGiven();
    ASSERT_EQ(given.size(), 4u);
    EXPECT_EQ(given[0].frame, 0u);
    EXPECT_EQ(given[1].frame, 1u);
    EXPECT_EQ(given[1].order, picked);
    EXPECT_EQ(given[2].frame, 2u);
    EXPECT_EQ(given[3].order.kind, SIM_BattleOrder::Kind::REPORT_CANCELLED);
}

TEST_F(DirectOrdersTest, AnOrderedWeaponFiresAtItsTargetWhileItIsInRange)
{
    Give({Order(SIM_BattleOrder::Kind::FIRE, *gunship_, far_)});
    const int before = Weapon(0).stats->CountEvents(SIM_ModuleStats::SHOT_FIRED);
    for (int i = 0; i < 80; ++i)
    {
        frame_ = frame_.Next(40.0f, 1.0f);
        battle_->Step(frame_);
        for (SIM_Ship* ship : {gunship_, near_, far_})
        {
            ship->throttle = 0.0f;
            ship->speed = 0.0f;
            ship->pushes.clear();
        }
        if (i % 5 == 0)
        {
            gunship_->SlowUpdate(210.0f);
        }
    }
    EXPECT_GT(Weapon(0).stats->CountEvents(SIM_ModuleStats::SHOT_FIRED), before);
    EXPECT_TRUE(std::find(gunship_->combatStats.shipsFiredAt.begin(),
                          gunship_->combatStats.shipsFiredAt.end(),
                          far_) != gunship_->combatStats.shipsFiredAt.end());
    EXPECT_TRUE(std::find(gunship_->combatStats.shipsFiredAt.begin(),
                          gunship_->combatStats.shipsFiredAt.end(),
                          near_) == gunship_->combatStats.shipsFiredAt.end())
        << "the near ship was never ordered";
}

TEST_F(DirectOrdersTest, OrdersThatNameTheWrongShipsChangeNothing)
{
    struct Case
    {
        const char* what;
        SIM_BattleOrder order;
    };
    const Case cases[] = {
        {"an enemy ship given an order", Order(SIM_BattleOrder::Kind::FIRE, *near_, gunship_)},
        {"a fire order at an own ship", Order(SIM_BattleOrder::Kind::FIRE, *gunship_, gunship_)},
        {"a fire order at nothing", Order(SIM_BattleOrder::Kind::FIRE, *gunship_)},
    };
    for (const Case& c : cases)
    {
        Give({c.order});
        EXPECT_FALSE(gunship_->HasFireTarget()) << c.what;
        EXPECT_FALSE(near_->HasFireTarget()) << c.what;
        const std::vector<int> said = SaidIds(battle_->GetCommsManager());
        EXPECT_EQ(std::count(said.begin(), said.end(),
                             static_cast<int>(SIM_CommsMessageId::COM_NEW_FIRE_ORDER)),
                  0)
            << c.what;
    }
    EXPECT_EQ(battle_->OrdersGiven().size(), std::size(cases)) << "listed all the same";
}

TEST_F(DirectOrdersTest, AMoveOrderFliesToThePointUntilItIsCancelled)
{
    SIM_BattleOrder move = Order(SIM_BattleOrder::Kind::MOVE, *gunship_);
    move.x = kX - 300.0f;
    move.y = kY + 200.0f;
    Give({move});
    const SIM_TargetManager& manager = gunship_->GetTargetManager();
    ASSERT_FALSE(manager.Empty());
    EXPECT_EQ(manager.Targets().front().kind, SIM_TargetRecord::Kind::POINT);
    EXPECT_EQ(manager.Targets().front().x, move.x);
    EXPECT_EQ(gunship_->tacticalModule->orderedMove, 1);
    EXPECT_EQ(SaidIds(battle_->GetCommsManager()),
              std::vector<int>{static_cast<int>(SIM_CommsMessageId::COM_NEW_MOVE_ORDER)});

    Give({Order(SIM_BattleOrder::Kind::CANCEL_MOVE, *gunship_)});
    EXPECT_TRUE(manager.Empty());
    EXPECT_EQ(gunship_->tacticalModule->orderedMove, 0);
}

namespace
{
using DirectOrdersReplayTest = BattleTestBase;

// The orders of a player who takes a hand: an attack on the enemy's last ship by the first
// two ships, a move to the far corner for the third, then the attack called off.
void GiveOrdersAt(SIM_Battle& battle, SIM_BattleFrame& frame)
{
    const std::uint64_t step = battle.StepCount();
    std::vector<SIM_Ship*>& player = battle.GetPlayerFleet()->ships;
    std::vector<SIM_Ship*>& enemy = battle.GetEnemyFleet()->ships;
    if (player.size() < 3 || enemy.empty())
    {
        return;
    }
    if (step == 300)
    {
        for (int i = 0; i < 2; ++i)
        {
            frame.orders.push_back(Order(SIM_BattleOrder::Kind::FIRE, *player[i], enemy.back()));
        }
        SIM_BattleOrder move = Order(SIM_BattleOrder::Kind::MOVE, *player[2]);
        move.x = 300.0f;
        move.y = 300.0f;
        frame.orders.push_back(move);
    }
    if (step == 2400)
    {
        frame.orders.push_back(Order(SIM_BattleOrder::Kind::CANCEL_FIRE, *player[0]));
        frame.orders.push_back(Order(SIM_BattleOrder::Kind::REPORT_CANCELLED, *player[0]));
    }
}
} // namespace

TEST_F(DirectOrdersReplayTest, ABattleWithDirectOrdersReplaysFromItsSeedAndItsOrders)
{
    constexpr int kFrames = 36000;
    SIM_BattleSession given;
    ASSERT_TRUE(SetUpSkirmish(given, "skirmish_convoy", 1234));
    SIM_BattleFrame frame;
    SIM_BattleSession::Limits limits;
    limits.maxFrames = kFrames;
    given.Run(frame, limits, [&](SIM_Battle& battle) { GiveOrdersAt(battle, frame); });
    const std::string withOrders = Digest(given.Battle(), frame);
    const std::vector<SIM_GivenOrder> orders = given.Battle().OrdersGiven();
    ASSERT_EQ(orders.size(), 5u);

    SIM_BattleSession replayed;
    ASSERT_TRUE(SetUpSkirmish(replayed, "skirmish_convoy", 1234));
    replayed.Battle().ReplayOrders(orders);
    EXPECT_EQ(RunToDigest(replayed, kFrames), withOrders);
    EXPECT_EQ(replayed.Battle().OrdersGiven(), orders);

    // The orders changed the battle: without them it goes another way.
    SIM_BattleSession alone;
    ASSERT_TRUE(SetUpSkirmish(alone, "skirmish_convoy", 1234));
    EXPECT_NE(RunToDigest(alone, kFrames), withOrders);
}

namespace
{
// What a drawn battle's screen shows bullets, as far as they care: every bullet is on the
// screen, and a rock lies under each one once it has flown 150 units.
class RockyView : public SIM_HeadlessBattleView
{
public:
    bool IsBulletOnScreen(const SIM_Bullet& bullet) override { return true; }
    bool BulletHitsAsteroid(const SIM_Bullet& bullet) override { return bullet.travelled > 150.0f; }
};

// The screen's spare time between two steps: every gun's bullets are tested until none
// meets anything.
void TestBulletsAgainstTheScenery(SIM_Battle& battle)
{
    for (SIM_BulletWeaponModule* gun : battle.BulletWeapons())
    {
        while (gun->CheckObstacleHits())
        {
        }
    }
}

int MissesRecorded(SIM_Battle& battle)
{
    const auto& events = battle.GetStatsDatabase().DamageEvents();
    return static_cast<int>(std::count_if(events.begin(), events.end(),
                                          [](const SIM_DamageEvent& e) { return e.hit == 0; }));
}
} // namespace

// Rocks on the screen stop bullets that were to miss, so a drawn battle may end otherwise than
// an undrawn one; each stop is kept with the orders, and the battle replays undrawn from its
// seed and that list to the same end.
TEST_F(DirectOrdersReplayTest, BulletsStoppedByRocksOnTheScreenReplayFromTheSeedAndTheStops)
{
    constexpr int kFrames = 36000;
    SIM_BattleSession::Limits limits;
    limits.maxFrames = kFrames;
    RockyView rocks;
    SIM_BattleSession drawn;
    SIM_BattleFrame frame;
    {
        ScopedHook<SIM_BattleView> shown(BattleViewHook(), rocks);
        ASSERT_TRUE(SetUpSkirmish(drawn, "skirmish_convoy", 1234));
        drawn.Run(frame, limits, TestBulletsAgainstTheScenery);
    }
    const std::string drawnEnd = Digest(drawn.Battle(), frame);
    const int drawnMisses = MissesRecorded(drawn.Battle());
    const std::vector<SIM_GivenOrder> stops = drawn.Battle().OrdersGiven();
    ASSERT_FALSE(stops.empty());
    for (const SIM_GivenOrder& stop : stops)
    {
        EXPECT_EQ(stop.order.kind, SIM_BattleOrder::Kind::STOP_BULLET);
    }

    SIM_BattleSession replayed;
    ASSERT_TRUE(SetUpSkirmish(replayed, "skirmish_convoy", 1234));
    replayed.Battle().ReplayOrders(stops);
    EXPECT_EQ(RunToDigest(replayed, kFrames), drawnEnd);
    EXPECT_EQ(MissesRecorded(replayed.Battle()), drawnMisses);
    EXPECT_EQ(replayed.Battle().OrdersGiven(), stops);

    // Undrawn and without the stops, the stray rounds count as misses.
    SIM_BattleSession alone;
    ASSERT_TRUE(SetUpSkirmish(alone, "skirmish_convoy", 1234));
    RunToDigest(alone, kFrames);
    EXPECT_GT(MissesRecorded(alone.Battle()), drawnMisses);
    EXPECT_TRUE(alone.Battle().OrdersGiven().empty());
}
