#include "BattleTestSupport.h"

#include <memory>

#include "battle/SIM_Shield.h"
#include "battle/SIM_ShipOrders.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipModuleType.h"

namespace
{
// The starter figures make battles: the shipped autocannons reach through the shields and
// plating of the shipped ships of their own size, and a duel of two armed starter designs,
// held in place within gun range, ends with a winner in one to six minutes of battle time.
class StarterBalanceTest : public BattleTestBase
{
protected:
    static std::unique_ptr<SIM_DeployedShip> Ship(const std::string& design, int shipid, float x,
                                                  float angle)
    {
        auto record = std::make_unique<SIM_DeployedShip>();
        record->design = design;
        record->name = design;
        record->shipid = shipid;
        record->x = x;
        record->y = 1000.0f;
        record->angle = angle;
        record->quantity = 1;
        if (SIM_ShipDesign* d = SIM_ShipDesign::GetDesign(design))
        {
            SIM_ShipOrders::ApplyDefaultOrders(*d, *record->orders);
        }
        return record;
    }
    bool Start(SIM_Battle& battle, const std::string& playerDesign, const std::string& enemyDesign)
    {
        player_.AddShip(Ship(playerDesign, 1, 1000.0f, 90.0f));
        enemy_.AddShip(Ship(enemyDesign, 1, 1220.0f, 270.0f));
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
        SIM_Battle battle;
        ASSERT_TRUE(Start(battle, c.player, c.enemy));
        SIM_BattleFrame frame;
        while (battle.state == SIM_BattleState::FIGHTING && frame.clock < 400000.0f)
        {
            frame = frame.Next(1000.0f / 60.0f, 1.0f);
            battle.Step(frame);
            for (SIM_Ship* ship : battle.ShipsInBattle())
            {
                ship->throttle = 0.0f;
                ship->pushes.clear();
            }
        }
        ASSERT_EQ(battle.state, SIM_BattleState::ENDED);
        EXPECT_LT(battle.timeSinceLastKill, 60000.0f) << "ended by a kill, not by the stall rule";
        // Fleet battles are meant to last one to six minutes (the tournament measures them);
        // one ship against one with every weapon firing may be quicker, but never a one-shot.
        EXPECT_GE(frame.clock, 30000.0f);
        EXPECT_LE(frame.clock, 360000.0f);
    }
}
} // namespace
