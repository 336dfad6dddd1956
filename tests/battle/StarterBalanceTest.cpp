#include "BattleTestSupport.h"

#include <memory>

#include <algorithm>

#include "battle/SIM_ModuleStats.h"
#include "battle/SIM_Shield.h"
#include "battle/SIM_ShipModule.h"
#include "battle/SIM_ShipOrder.h"
#include "battle/SIM_ShipOrders.h"
#include "data/SIM_DesignSlot.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"

namespace
{
// The starter figures make battles: the shipped autocannons reach through the shields and
// plating of the shipped ships of their own size, and a duel of two armed starter designs,
// held in place within gun range, ends with a winner in one to six minutes of battle time.
class StarterBalanceTest : public BattleTestBase
{
protected:
    bool Start(SIM_Battle& battle, const std::string& playerDesign, const std::string& enemyDesign)
    {
        player_.AddShip(
            testsupport::DeployedShip(playerDesign, 1, 1000.0f, 1000.0f, 90.0f, 1, true));
        enemy_.AddShip(
            testsupport::DeployedShip(enemyDesign, 1, 1220.0f, 1000.0f, 270.0f, 1, true));
        scenario_ = testsupport::StarterData::FindScenario("skirmish_convoy");
        if (scenario_ == nullptr)
        {
            return false;
        }
        scenario_->generated = true;
        battle.SetSeed(7);
        if (!battle.Start(scenario_, &player_, &enemy_, false))
        {
            return false;
        }
        for (SIM_Ship* ship : battle.AllShips())
        {
            ship->state = SIM_ShipState::ACTIVE;
            ship->throttle = 0.0f;
            ship->speed = 0.0f;
        }
        return true;
    }
};

TEST_F(StarterBalanceTest, EachAutocannonGetsThroughShipsOfItsSize)
{
    struct Case
    {
        const char* gun;
        const char* designs[2];
    };
    const Case cases[] = {
        {"cruiser_cannon", {"ai_kor_line", "ai_fed_line"}},
        {"cruiser_cannon", {"ai_kor_flagship", "ai_fed_carrier"}},
        {"frigate_cannon", {"ai_kor_escort", "ai_fed_raider"}},
        {"fighter_cannon", {"ai_kor_interceptor", "ai_vha_striker"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.gun);
        SIM_ShipModuleType* gun = SIM_ShipModuleType::GetModuleType(c.gun, false);
        ASSERT_NE(gun, nullptr);
        const float shieldPen = gun->GetConfig().GetFloat("shield_penetration", 0.0f);
        const float armourPen = gun->GetConfig().GetFloat("armour_penetration", 0.0f);
        player_.Clear();
        enemy_.Clear();
        SIM_Battle battle;
        ASSERT_TRUE(Start(battle, c.designs[0], c.designs[1]));
        for (SIM_Ship* ship : battle.AllShips())
        {
            SCOPED_TRACE(ship->design->name);
            if (ship->shield)
            {
                EXPECT_TRUE(ship->shield->CanBePenetratedBy(shieldPen));
            }
            EXPECT_GE(armourPen, ship->armourPerModule);
        }
    }
}

TEST_F(StarterBalanceTest, ADuelOfArmedDesignsEndsWithAWinnerWithinSixMinutes)
{
    struct Case
    {
        const char* player;
        const char* enemy;
    };
    const Case cases[] = {
        {"ai_fed_line", "ai_kor_line"},
        {"ai_vha_escort", "ai_kor_escort"},
        {"ai_kor_flagship", "ai_fed_flagship"},
        {"ai_kor_raider", "ai_vha_escort"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.player) + " against " + c.enemy);
        player_.Clear();
        enemy_.Clear();
        SIM_BattleSession session;
        SIM_Battle& battle = session.Battle();
        ASSERT_TRUE(Start(battle, c.player, c.enemy));
        SIM_BattleFrame frame;
        RunUntilClock(session, frame, 400000.0f, &HoldShips);
        ASSERT_EQ(battle.state, SIM_BattleState::ENDED);
        EXPECT_LT(battle.timeSinceLastKill, 60000.0f) << "ended by a kill, not by the stall rule";
        // Fleet battles are meant to last one to six minutes (the tournament measures them);
        // one ship against one with every weapon firing may be quicker, but never a one-shot.
        EXPECT_GE(frame.clock, 30000.0f);
        EXPECT_LE(frame.clock, 360000.0f);
    }
}
// A ship under its default orders stops anywhere between half and all of its attack range
// from its target, so a design whose every gun is shorter than that range may halt out of
// reach and never fire. Each armed design reaches past each of its default attack ranges
// (measured from the hull's edge, where its outer turrets sit).
TEST_F(StarterBalanceTest, EveryArmedDesignOutreachesItsDefaultAttackRanges)
{
    int checked = 0;
    for (SIM_ShipDesign* design : SIM_ShipDesign::AllDesigns.Items())
    {
        ASSERT_NE(design->hull, nullptr) << design->name;
        float reach = 0.0f;
        for (const SIM_DesignSlot& slot : design->slots)
        {
            const GIniSection& config = slot.moduleType->GetConfig();
            if (slot.moduleType->category == SIM_ModuleCategory::WEAPONS &&
                config.GetFloat("damage", 0.0f) > 0.0f)
            {
                reach = std::max(reach, config.GetFloat("max_range", 0.0f));
            }
        }
        if (reach <= 0.0f)
        {
            continue; // unarmed: support ships and carriers fight by other means
        }
        ++checked;
        SIM_ShipOrders orders;
        SIM_ShipOrders::ApplyDefaultOrders(*design, orders);
        for (const auto& order : orders.Orders())
        {
            if (order->behaviourName.rfind("ATTACK_", 0) == 0)
            {
                EXPECT_GE(reach, order->float2 + design->hull->width / 2.0f)
                    << design->name << " " << order->behaviourName;
            }
        }
    }
    EXPECT_GT(checked, 20);
}

// A skirmish as it is played, without fighters: two fleets of cruisers and frigates under
// their default orders, flown by the ship AI from 1200 units apart. Every ship closes in
// and fires, and the battle ends with a winner in one to six minutes: no side halts out of
// its own reach and waits.
TEST_F(StarterBalanceTest, CruisersAndFrigatesUnderDefaultOrdersCloseInAndFire)
{
    const char* const player[] = {"ai_fed_line", "ai_fed_escort", "ai_fed_raider"};
    const char* const enemy[] = {"ai_kor_line", "ai_kor_escort", "ai_kor_raider"};
    int id = 1;
    float y = 900.0f;
    for (const char* design : player)
    {
        player_.AddShip(testsupport::DeployedShip(design, id++, 1400.0f, 1000.0f, 90.0f, 1, true))
            .y = y;
        y += 100.0f;
    }
    y = 900.0f;
    for (const char* design : enemy)
    {
        enemy_.AddShip(testsupport::DeployedShip(design, id++, 2600.0f, 1000.0f, 270.0f, 1, true))
            .y = y;
        y += 100.0f;
    }
    scenario_ = testsupport::StarterData::FindScenario("skirmish_convoy");
    ASSERT_NE(scenario_, nullptr);
    scenario_->generated = true;
    SIM_BattleSession session;
    SIM_Battle& battle = session.Battle();
    battle.SetSeed(11);
    ASSERT_TRUE(battle.Start(scenario_, &player_, &enemy_, false));
    for (SIM_Ship* ship : battle.AllShips())
    {
        ship->state = SIM_ShipState::ACTIVE;
    }
    std::vector<SIM_Ship*> capitals;
    for (SIM_Ship* ship : battle.AllShips())
    {
        if (ship->fleet == battle.GetPlayerFleet() && !ship->IsFighter())
        {
            capitals.push_back(ship);
        }
    }
    ASSERT_EQ(capitals.size(), std::size(player));
    SIM_BattleFrame frame;
    RunUntilClock(session, frame, 400000.0f);
    ASSERT_EQ(battle.state, SIM_BattleState::ENDED);
    EXPECT_LT(battle.timeSinceLastKill, 60000.0f) << "ended by a kill, not by the stall rule";
    EXPECT_GE(frame.clock, 60000.0f);
    EXPECT_LE(frame.clock, 360000.0f);
    for (SIM_Ship* ship : capitals)
    {
        double dealt = 0.0;
        for (const auto& module : ship->modules)
        {
            if (module->stats != nullptr)
            {
                dealt +=
                    module->stats->damage[0] + module->stats->damage[1] + module->stats->damage[2];
            }
        }
        EXPECT_GT(dealt, 0.0) << ship->design->name << " never got its guns on the enemy";
    }
}
} // namespace
