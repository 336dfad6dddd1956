#include <gtest/gtest.h>

#include "../battle/BattleTestSupport.h"
#include "BattleScreenFixture.h"

#include <cmath>
#include <string>

#include "battle/SIM_BehaviourType.h"
#include "battle/SIM_DecoyProjector.h"
#include "battle/SIM_DecoyShip.h"
#include "battle/SIM_ShipOrder.h"
#include "battle/SIM_ShipOrders.h"
#include "battleui/GUI_BattleHud.h"
#include "battleui/GUI_BattleOrderPicker.h"
#include "battleui/GUI_BattleOrderTargetPicker.h"
#include "engine/GVertexBuffer.h"

// The order-target picker on the game's battle screen, the ships drawn where they stand.
class OrderTargetDecoyTest : public BattleScreenFixture
{
protected:
    void TearDown() override
    {
        GetOrderTargetPicker().active = false;
        BattleScreenFixture::TearDown();
    }
    // Whether a real ship of the player's fleet lies within half its width of the screen
    // point, where a click picks it.
    static bool NearOwnShip(SIM_Battle& battle, float sx, float sy)
    {
        const GUI_Map& map = GetBattleMap();
        for (SIM_Ship* ship : battle.GetPlayerFleet()->ships)
        {
            const float d = std::hypot(map.ToScreenX(ship->x) - sx, map.ToScreenY(ship->y) - sy);
            if (d < ship->width * map.zoom)
            {
                return true;
            }
        }
        return false;
    }
};

// A click on the player's own decoy picks nothing, as the box select and a click on the map
// pass decoys over: the pending order is dropped. A click on the real ship it copies takes it.
TEST_F(OrderTargetDecoyTest, AClickOnAnOwnDecoySetsNoTargetOnTheRealShipItDoes)
{
    SIM_Battle& battle = SetUpSkirmish(true);
    GUI_BattleGUI& screen = Show(battle);
    // Past the warp-in, so every ship stands on the map; then held still.
    RenderFrames(150);
    if (!screen.paused)
    {
        screen.TogglePause();
    }
    SIM_Ship* orderer = nullptr;
    SIM_Ship* copied = nullptr;
    for (SIM_Ship* ship : battle.GetPlayerFleet()->ships)
    {
        if (ship->GetHullClass() == SIM_ShipClass::FIGHTER || ship->state != SIM_ShipState::ACTIVE)
            continue;
        if (orderer == nullptr)
            orderer = ship;
        else if (copied == nullptr)
            copied = ship;
    }
    ASSERT_NE(orderer, nullptr);
    ASSERT_NE(copied, nullptr);
    const SIM_BehaviourType* needsTarget = nullptr;
    for (const auto& type : SIM_BehaviourType::All())
    {
        if (needsTarget == nullptr && type->needsTarget &&
            GUI_BattleOrderPicker::Offers(*orderer, type->GetName()))
            needsTarget = type.get();
    }
    ASSERT_NE(needsTarget, nullptr);
    const std::string orderName = needsTarget->GetName();

    // The copied ship's decoy out on the map, clear of every real ship of the fleet.
    auto* projector = testsupport::AddModuleOfType<SIM_DecoyProjector>(*copied, "cruiser_decoy");
    ASSERT_NE(projector, nullptr);
    ASSERT_NE(projector->decoy, nullptr);
    SIM_DecoyShip& decoy = *projector->decoy;
    decoy.Launch();
    decoy.Follow();
    decoy.x = copied->x + 3.0f * copied->width;
    decoy.y = copied->y;
    GetBattleMap().CentreOn(decoy.x, decoy.y);
    RenderFrames(1);
    // The drawn decoy is put where its hologram shows, as a drawn ship stands under the mouse,
    // so nothing but the picker's own choice of candidates keeps it out.
    GUI_Ship* hologram = Drawn(decoy);
    ASSERT_NE(hologram, nullptr);
    hologram->DrawOverlay();
    GlobalVertexBuffer().Flush();
    ASSERT_NEAR(hologram->ScreenX(), GetBattleMap().ToScreenX(decoy.x), 0.5f);
    ASSERT_NEAR(hologram->ScreenY(), GetBattleMap().ToScreenY(decoy.y), 0.5f);

    struct Case
    {
        const char* what;
        const SIM_Ship* clicked;
        bool targetSet;
    };
    const Case cases[] = {
        {"the decoy", &decoy, false},
        {"the real ship", copied, true},
    };
    const GUI_Map& map = GetBattleMap();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const float sx = map.ToScreenX(c.clicked->x);
        const float sy = map.ToScreenY(c.clicked->y);
        if (c.clicked == &decoy)
        {
            ASSERT_FALSE(NearOwnShip(battle, sx, sy)) << "the decoy stands alone";
        }
        SIM_ShipOrder& order = orderer->GetOrders().AddOrder(orderName, 0.0f, 0.0f);
        order.targetId = -1;
        GUI_BattleOrderTargetPicker& picker = GetOrderTargetPicker();
        picker.Begin(order, *orderer);
        EXPECT_TRUE(GUI_BattleHud::OnLeftClick(sx, sy));
        EXPECT_FALSE(picker.active);
        const SIM_ShipOrder* kept = orderer->GetOrders().FindOrder(orderName);
        EXPECT_EQ(kept != nullptr, c.targetSet);
        if (kept != nullptr)
        {
            EXPECT_EQ(kept->targetId, copied->shipid);
            EXPECT_EQ(kept->resolvedTarget, copied);
            orderer->GetOrders().RemoveOrder(orderName);
        }
    }
}
