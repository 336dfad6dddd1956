/*
 * Drives the windows of the running battle (comms, orders, ship inspector, range rings, damage
 * texts) on a skirmish set up by the shared fixture. A test usually sets up the battle, shows the
 * screen, picks a ship and opens a window on it, then clicks or calls handlers and looks at both
 * the window and the ship. Orders to fire travel from the screen through the battle to the weapons
 * and back to the inspector, so a frame has to be rendered before their effect is checked. Some
 * windows are only marked when closed and go with DeletePendingWindows, after which pointers to
 * them are dead.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "BattleScreenFixture.h"

#include "battle/SIM_BehaviourType.h"
#include "battle/SIM_CommsManager.h"
#include "battle/SIM_CommsMessageId.h"
#include "battle/SIM_ShipOrder.h"
#include "battle/SIM_ShipOrders.h"
#include "battle/SIM_TargetManager.h"
#include "battle/SIM_TargetedModule.h"
#include "battleui/GUI_BattleHud.h"
#include "battleui/GUI_BattleModuleStats.h"
#include "battleui/GUI_BattleOrder.h"
#include "battleui/GUI_BattleOrderPicker.h"
#include "battleui/GUI_BattleOrderPickerStrip.h"
#include "battleui/GUI_BattleOrderSlider.h"
#include "battleui/GUI_BattleOrderTargetPicker.h"
#include "battleui/GUI_BattleOrders.h"
#include "battleui/GUI_Comms.h"
#include "battleui/GUI_DamageFeedbackManager.h"
#include "battleui/GUI_InspectorModuleIcon.h"
#include "battleui/GUI_RangeOverlay.h"
#include "battleui/GUI_RetreatTimer.h"
#include "battleui/GUI_ShipInspector.h"
#include "engine/StringTable.h"
#include "gui/GUI_ButtonText.h"
#include "gui/GUI_WindowManager.h"
#include "platform/KeyCodes.h"

// The game's own battle screen shows the test's battle: the orders dialog pauses it.
class BattleWindowsTest : public BattleScreenFixture
{
protected:
    // The player's first ship that is no fighter.
    static SIM_Ship* FirstCapital(SIM_Battle& battle)
    {
        // Cruisers are tried before frigates, so a cruiser wins even when a frigate stands earlier
        // in the fleet. With neither the result is null, which the tests assert against before
        // use.
        for (SIM_ShipClass c : {SIM_ShipClass::CRUISER, SIM_ShipClass::FRIGATE})
        {
            if (SIM_Ship* ship = FirstOfClass(battle.GetPlayerFleet(), c))
            {
                return ship;
            }
        }
        return nullptr;
    }
};

TEST(RetreatTimerText, CountsDownMinutesSecondsAndHundredthsToZero)
{
    struct Case
    {
        float clock;
        const char* text;
    };
    // The clock runs up in milliseconds to 120000 and the text shows what is left. At 45250 that
    // is 74750 ms: 1 minute, 14 seconds and 75 hundredths. At 119990 the last 10 ms still show as
    // one hundredth.
    const Case cases[] = {
        {0.0f, "Retreat 2:00:00"},      {60000.0f, "Retreat 1:00:00"},
        {45250.0f, "Retreat 1:14:75"},  {119990.0f, "Retreat 0:00:01"},
        {130000.0f, "Retreat 0:00:00"}, // past the end it stays at zero
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(GUI_RetreatTimer::TimerText("Retreat", c.clock), c.text) << c.clock;
    }
}

TEST_F(BattleWindowsTest, CommsTypesOneCharacterPerSixMillisecondsAndKeepsTwoLines)
{
    SIM_Battle& battle = SetUpSkirmish(false);
    SIM_Ship* ship = FirstCapital(battle);
    ASSERT_NE(ship, nullptr);
    // Switched on before Create, which is then expected to return a window.
    GetBattleGUI().options.comms = true;
    GUI_Comms* comms = GUI_Comms::Create(battle);
    ASSERT_NE(comms, nullptr);
    SIM_CommsManager& manager = battle.GetCommsManager();
    manager.Say(SIM_CommsMessageId::COM_NEWORDERS, 1.0f, *ship);
    ASSERT_EQ(manager.QueueSize(), 1u);
    comms->Type(0.0f, manager);
    EXPECT_FALSE(comms->hasCurrent) << "paused: nothing is typed";
    // One step of 6 ms has passed, with half a millisecond over. That step takes the message from
    // the queue and shows no character yet; typing starts with the next one.
    comms->Type(6.5f, manager);
    ASSERT_TRUE(comms->hasCurrent);
    EXPECT_EQ(comms->shownCharacters, 0);
    EXPECT_EQ(comms->current.shipName, ship->name);
    // Ten steps for ten characters. Whole multiples of 6 keep the leftover at half a millisecond,
    // well away from a step's edge.
    comms->Type(6.0f * 10.0f, manager);
    EXPECT_EQ(comms->shownCharacters, 10);
    // A short line stays 200 steps (1.2 s) in the bottom row, then moves up.
    comms->Type(6.0f * 189.0f, manager);
    // 10 + 189 = 199 steps, one short of the 200 the line stays. The two steps that follow carry
    // it past the limit.
    EXPECT_TRUE(comms->hasCurrent);
    comms->Type(6.0f * 2.0f, manager);
    EXPECT_FALSE(comms->hasCurrent);
    ASSERT_EQ(comms->history.size(), 1u);
    // Three finished lines: the two newest remain, newest first.
    for (int i = 0; i < 2; ++i)
    {
        // Emptied first, so that the message queued next is the one that gets typed.
        manager.ClearQueue();
        manager.Say(SIM_CommsMessageId::COM_ORDER_CANCELLED, 1.0f, *ship);
        comms->Type(6.5f, manager);
        ASSERT_TRUE(comms->hasCurrent);
        // 202 steps in one call are enough to type the line, wait out its time and move it up.
        comms->Type(6.0f * 202.0f, manager);
    }
    ASSERT_EQ(comms->history.size(), 2u);
    // With the two later lines kept, the new-orders line that finished first has dropped out.
    EXPECT_EQ(comms->history[0].message.id,
              static_cast<int>(SIM_CommsMessageId::COM_ORDER_CANCELLED));
}

TEST_F(BattleWindowsTest, TheOrdersDialogPausesARunningBattleAndResumesOnlyWhatItPaused)
{
    SIM_Battle& battle = SetUpSkirmish(true);
    GUI_BattleGUI& screen = Show(battle);
    SIM_Ship* ship = FirstCapital(battle);
    ASSERT_NE(ship, nullptr);
    // In the first round the dialog pauses the battle and must let it run again on closing; in the
    // second the player had paused it already, and closing must leave it so.
    for (bool pausedBefore : {false, true})
    {
        if (screen.paused != pausedBefore)
        {
            screen.TogglePause();
        }
        GUI_BattleOrders* dialog = GUI_BattleOrders::OpenFor(*ship);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(screen.paused);
        // One strip for each order the ship holds.
        EXPECT_EQ(dialog->strips.size(), ship->GetOrders().Orders().size());
        GUI_BattleOrders::CloseLive();
        EXPECT_EQ(GUI_BattleOrders::Live(), nullptr);
        EXPECT_EQ(screen.paused, pausedBefore);
    }
}

TEST_F(BattleWindowsTest, SliderEditsSurviveARebuildOfTheStrips)
{
    SIM_Battle& battle = SetUpSkirmish(true);
    Show(battle);
    SIM_Ship* ship = FirstCapital(battle);
    ASSERT_NE(ship, nullptr);
    GUI_BattleOrders* dialog = GUI_BattleOrders::OpenFor(*ship);
    ASSERT_NE(dialog, nullptr);
    GUI_BattleOrderSlider* slider = nullptr;
    SIM_ShipOrder* order = nullptr;
    for (GUI_BattleOrder* strip : dialog->strips)
    {
        // Only some orders have a value to set. The first strip with a slider is taken, together
        // with the order it edits.
        if (strip->slider1 != nullptr)
        {
            slider = strip->slider1;
            order = strip->order;
            break;
        }
    }
    if (slider == nullptr)
    {
        GTEST_SKIP() << "the ship's orders have no value to set";
    }
    slider->SetFraction(0.75f);
    // Read from the order after the slider has moved, so it holds what the slider wrote, whatever
    // range that slider has.
    const float set = order->float1;
    // Refresh makes the strips anew, so slider and the old strips must not be used after it. The
    // order belongs to the ship and stays valid.
    dialog->Refresh();
    EXPECT_FLOAT_EQ(order->float1, set) << "the value is the order's, not the strip's";
    EXPECT_NE(dialog->strips.front()->order, nullptr);
}

TEST_F(BattleWindowsTest, AnOrderThatNeedsATargetIsDroppedUnlessAnOwnShipIsPicked)
{
    SIM_Battle& battle = SetUpSkirmish(true);
    Show(battle);
    SIM_Ship* ship = FirstCapital(battle);
    ASSERT_NE(ship, nullptr);
    SIM_BehaviourType* needsTarget = nullptr;
    for (const auto& type : SIM_BehaviourType::All())
    {
        // The type must also be one the picker offers for this ship, or there would be no strip to
        // click.
        if (type->needsTarget && GUI_BattleOrderPicker::Offers(*ship, type->GetName()))
        {
            needsTarget = type.get();
            break;
        }
    }
    ASSERT_NE(needsTarget, nullptr);
    // The orders dialog is opened for the ship before the picker is created; the picker is given
    // no ship of its own.
    GUI_BattleOrders::OpenFor(*ship);
    GUI_BattleOrderPicker* picker = GUI_BattleOrderPicker::Create();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->modal);
    GUI_BattleOrderPickerStrip* strip = nullptr;
    for (const auto& child : picker->ChildWindows())
    {
        // The picker has other child windows too; the cast gives null for those and they are
        // passed over.
        auto* candidate = dynamic_cast<GUI_BattleOrderPickerStrip*>(child.get());
        if (candidate != nullptr && candidate->type == needsTarget)
        {
            strip = candidate;
        }
        // Orders the ship holds are greyed.
        if (candidate != nullptr)
        {
            // Greyed when the ship already holds the order, and STICKTOGETHER is greyed for any
            // ship. The clicked strip must be one of the enabled ones.
            EXPECT_EQ(candidate->enabled, !ship->GetOrders().HasOrder(candidate->type->GetName()) &&
                                              candidate->type->GetName() != "STICKTOGETHER");
        }
    }
    ASSERT_NE(strip, nullptr);
    const float cx = static_cast<float>(strip->rect.left + 5);
    const float cy = static_cast<float>(strip->rect.top + 5);
    ASSERT_TRUE(strip->OnClick(cx, cy));
    GUI_BattleOrderTargetPicker& targets = GetOrderTargetPicker();
    ASSERT_TRUE(targets.active);
    // The order is added to the ship as soon as its strip is clicked, before it has a target. This
    // is why giving up the pick has to take it away again.
    EXPECT_TRUE(ship->GetOrders().HasOrder(needsTarget->GetName()));
    // A click on empty space drops the pending order.
    EXPECT_TRUE(GUI_BattleHud::OnLeftClick(-500.0f, -500.0f));
    // The position lies far from any ship. Both the picking and the half-made order have to end,
    // or the ship would keep an order with no target.
    EXPECT_FALSE(targets.active);
    EXPECT_FALSE(ship->GetOrders().HasOrder(needsTarget->GetName()));
    // Picking an enemy does nothing; an own ship completes the order.
    SIM_ShipOrder& order = ship->GetOrders().AddOrder(needsTarget->GetName(), 0.0f, 0.0f);
    // Goes straight to the picking step with an order added by hand, in place of a second click on
    // the strip.
    targets.Begin(order, *ship);
    ASSERT_FALSE(battle.GetEnemyFleet()->ships.empty());
    SIM_Ship* enemy = battle.GetEnemyFleet()->ships.front();
    // A refused ship leaves the picking active, so the player can click again without losing the
    // order.
    EXPECT_FALSE(targets.Apply(*enemy));
    EXPECT_TRUE(targets.active);
    SIM_Ship* friendShip = nullptr;
    for (SIM_Ship* candidate : battle.GetPlayerFleet()->ships)
    {
        // Ends on the last ship of the fleet that is not the ordered one; any other own ship would
        // do.
        friendShip = candidate != ship ? candidate : friendShip;
    }
    ASSERT_NE(friendShip, nullptr);
    EXPECT_TRUE(targets.Apply(*friendShip));
    EXPECT_FALSE(targets.active);
    SIM_ShipOrder* kept = ship->GetOrders().FindOrder(needsTarget->GetName());
    ASSERT_NE(kept, nullptr);
    // The order stores the target's id and not a pointer to the ship.
    EXPECT_EQ(kept->targetId, friendShip->shipid);
}

TEST_F(BattleWindowsTest, RangeRingsHaveAtLeastOneMarkerAndTheInspectorTogglesThem)
{
    // Small radii are held at one marker, so that a ring is never left without any; the large
    // radius shows that the count grows with the ring.
    EXPECT_EQ(GUI_RangeOverlay::MarkerCount(0.5f), 1);
    EXPECT_EQ(GUI_RangeOverlay::MarkerCount(2.0f), 1);
    EXPECT_EQ(GUI_RangeOverlay::MarkerCount(160.0f), 62);
    SIM_Battle& battle = SetUpSkirmish(true);
    Show(battle);
    SIM_Ship* ship = FirstCapital(battle);
    ASSERT_NE(ship, nullptr);
    GUI_ShipInspector* inspector = GUI_ShipInspector::Create(*ship);
    ASSERT_NE(inspector, nullptr);
    EXPECT_GE(inspector->icons.size(), 20u);
    // With direct control the inspector is 23 px taller. The next test finds its button for
    // cancelling fire orders in that mode.
    EXPECT_EQ(inspector->height, battle.directControl ? 147 : 124);
    GUI_InspectorModuleIcon* weapon = nullptr;
    for (GUI_InspectorModuleIcon* icon : inspector->icons)
    {
        if (icon->kind == GUI_InspectorModuleIcon::kWeapon)
        {
            weapon = icon;
            break;
        }
    }
    ASSERT_NE(weapon, nullptr);
    const float x = static_cast<float>(weapon->rect.left + 3);
    const float y = static_cast<float>(weapon->rect.top + 3);
    // The same click at the same place switches the ring on and then off again.
    EXPECT_TRUE(weapon->OnClick(x, y));
    EXPECT_TRUE(GetRangeOverlay().Shows(weapon->module));
    EXPECT_TRUE(weapon->OnClick(x, y));
    EXPECT_FALSE(GetRangeOverlay().Shows(weapon->module));
    // The inspector closes with its ship.
    ship->BeginDestruction();
    // Drawing is when the inspector notices that its ship is going. It is removed only by
    // DeletePendingWindows after that, and the local pointer is dead from then on.
    inspector->Draw();
    GetWindowManager().DeletePendingWindows();
    EXPECT_EQ(GUI_ShipInspector::Live(), nullptr);
}

TEST_F(BattleWindowsTest, WithDirectControlTheInspectorShowsAFireOrderAndBothCancelsDropIt)
{
    SIM_Battle& battle = SetUpSkirmish(true);
    // Set before the inspector is created, since the cancel button is expected to exist straight
    // after Create.
    battle.directControl = true;
    GUI_BattleGUI& screen = Show(battle);
    SIM_Ship* ship = FirstCapital(battle);
    SIM_Ship* enemy = FirstOfClass(battle.GetEnemyFleet(), SIM_ShipClass::CRUISER);
    ASSERT_NE(ship, nullptr);
    ASSERT_NE(enemy, nullptr);
    GUI_ShipInspector* inspector = GUI_ShipInspector::Create(*ship);
    ASSERT_NE(inspector->fireCancel, nullptr);
    // The button's enabled state is brought up to date with the frame, so each check of it follows
    // a RenderFrames.
    RenderFrames(1);
    EXPECT_FALSE(inspector->fireCancel->enabled) << "no fire order yet";

    // The right click's order, for the selected ship: every weapon that takes manual targets
    // gets the enemy; the battle carries it out in the next frame, the inspector shows it.
    battle.GetPlayerFleet()->DeselectAll();
    // The only selected ship, so that the attack order goes to this one and no other.
    ship->selected = true;
    // Shared by the steps below. The ASSERT inside leaves only the lambda when it fails, not the
    // whole test, and needs the lambda to return nothing.
    const auto attack = [&]
    {
        screen.IssueOrder(enemy, 0.0f, 0.0f);
        RenderFrames(1);
        ASSERT_TRUE(ship->HasFireTarget());
        EXPECT_TRUE(inspector->fireCancel->enabled);
    };
    attack();
    for (const SIM_TargetedModule* weapon : ship->targetedModules)
    {
        const SIM_TargetManager& orders = weapon->GetFireTargetManager();
        // Compared in both directions: weapons that take manual targets must have the enemy first
        // in their list, and the others must not. Emptiness is tested first because front() needs
        // an entry.
        EXPECT_EQ(!orders.Empty() && orders.Targets().front().ship == enemy,
                  weapon->playerSelectable);
    }
    // The inspector's button, then the F key, each drop it.
    GUI_ShipInspector::OnFireCancel(0);
    // As with giving the order, the cancel is carried out by the battle in the next frame.
    RenderFrames(1);
    EXPECT_FALSE(ship->HasFireTarget());
    EXPECT_FALSE(inspector->fireCancel->enabled);
    attack();
    screen.OnKey(keycode::F);
    RenderFrames(1);
    EXPECT_FALSE(ship->HasFireTarget());

    // The button speaks for the inspected ship even when it is not among the selected.
    attack();
    // Deselected only after the attack, because the order itself is given to the selected ships.
    ship->selected = false;
    GUI_ShipInspector::OnFireCancel(0);
    RenderFrames(1);
    EXPECT_FALSE(ship->HasFireTarget());

    // Without direct control F cancels nothing.
    ship->selected = true;
    // The order is given while direct control is still on and the mode is switched off afterwards,
    // so that F is the only thing that could remove it.
    attack();
    battle.directControl = false;
    screen.OnKey(keycode::F);
    RenderFrames(1);
    EXPECT_TRUE(ship->HasFireTarget());
}

TEST_F(BattleWindowsTest, AWeaponPickedInTheInspectorAloneTakesTheNextAttackOrder)
{
    SIM_Battle& battle = SetUpSkirmish(true);
    battle.directControl = true;
    GUI_BattleGUI& screen = Show(battle);
    // A ship of the player's with two weapons that take orders.
    SIM_Ship* ship = nullptr;
    for (SIM_Ship* candidate : battle.GetPlayerFleet()->ships)
    {
        // Two such weapons are the least that can show the order going to one and not to the
        // other.
        const auto orderable = std::count_if(
            candidate->targetedModules.begin(), candidate->targetedModules.end(),
            [](const SIM_TargetedModule* weapon) { return weapon->playerSelectable; });
        if (ship == nullptr && orderable >= 2)
        {
            ship = candidate;
        }
    }
    SIM_Ship* enemy = FirstOfClass(battle.GetEnemyFleet(), SIM_ShipClass::CRUISER);
    ASSERT_NE(ship, nullptr);
    ASSERT_NE(enemy, nullptr);
    ship->selected = true;
    GUI_ShipInspector* inspector = GUI_ShipInspector::Create(*ship);
    std::vector<GUI_InspectorModuleIcon*> weapons;
    for (GUI_InspectorModuleIcon* icon : inspector->icons)
    {
        // An icon may stand for no module. The null check and IsTargetedModule have to come before
        // the cast, which is not checked at run time.
        if (icon->module != nullptr && icon->module->IsTargetedModule() &&
            static_cast<SIM_TargetedModule*>(icon->module)->playerSelectable)
        {
            weapons.push_back(icon);
        }
    }
    ASSERT_GE(weapons.size(), 2u);
    // The last weapon and not the first, so an order that simply went to the first weapon would be
    // noticed.
    GUI_InspectorModuleIcon& picked = *weapons.back();
    EXPECT_TRUE(picked.OnClick(static_cast<float>(picked.rect.left + 3),
                               static_cast<float>(picked.rect.top + 3)));
    EXPECT_FALSE(ship->selected) << "the ship gives way to the one weapon";
    EXPECT_NE(GUI_BattleModuleStats::Live(), nullptr) << "its live statistics open";
    screen.IssueOrder(enemy, 0.0f, 0.0f);
    RenderFrames(1);
    for (const SIM_TargetedModule* weapon : ship->targetedModules)
    {
        const SIM_TargetManager& orders = weapon->GetFireTargetManager();
        // Exactly the picked weapon has the enemy as its first target. The ship's other weapons
        // that take orders stay without it, although the whole ship had been selected before the
        // click.
        EXPECT_EQ(!orders.Empty() && orders.Targets().front().ship == enemy,
                  weapon == picked.module);
    }
    // The inspector closes, and its module's statistics with it.
    GUI_ShipInspector::CloseLive();
    // CloseLive leaves the deletion to this call, and the statistics window is checked only after
    // it.
    GetWindowManager().DeletePendingWindows();
    EXPECT_EQ(GUI_BattleModuleStats::Live(), nullptr);
}

TEST_F(BattleWindowsTest, AWeaponIconsBarIsItsChargeAndItsMarkItsTarget)
{
    SIM_Battle& battle = SetUpSkirmish(true);
    GUI_BattleGUI& screen = Show(battle);
    ForgetTransition(); // the fixture's transition has no mask to wipe with
    SIM_Ship* ship = FirstCapital(battle);
    SIM_Ship* enemy = FirstOfClass(battle.GetEnemyFleet(), SIM_ShipClass::CRUISER);
    ASSERT_NE(ship, nullptr);
    ASSERT_NE(enemy, nullptr);
    GUI_ShipInspector* inspector = GUI_ShipInspector::Create(*ship);
    GUI_InspectorModuleIcon* icon = nullptr;
    for (GUI_InspectorModuleIcon* candidate : inspector->icons)
    {
        if (candidate->kind == GUI_InspectorModuleIcon::kWeapon)
        {
            icon = candidate;
            break;
        }
    }
    ASSERT_NE(icon, nullptr);
    // The icon was chosen by its weapon kind, which is what this unchecked cast relies on.
    auto& weapon = static_cast<SIM_TargetedModule&>(*icon->module);
    struct Case
    {
        bool target;
        float charge;
        float health;
        float bar; // the white share of the small bar
        bool mark;
    };
    // With an interval of 1000 a charge of 250 fills a quarter of the bar, and 5000 stops at a
    // full one. Without a target the bar is empty although the charge is 500, and a destroyed
    // weapon shows neither bar nor mark.
    const Case cases[] = {
        {true, 250.0f, 1.0f, 0.25f, true}, {true, 900.0f, 1.0f, 0.9f, true},
        {true, 5000.0f, 1.0f, 1.0f, true}, {false, 500.0f, 1.0f, 0.0f, false},
        {true, 500.0f, 0.0f, 0.0f, false}, // destroyed: no bar at all
    };
    screen.paused = false;
    // Running is forced first, so the toggle ends in a pause whichever state the screen was in. A
    // running battle would change the charge and target between setting them and reading the
    // pixels.
    screen.TogglePause(); // the model stays as set while frames are drawn
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.charge);
        weapon.target = c.target ? enemy : nullptr;
        weapon.charge = c.charge;
        weapon.effectiveInterval = 1000.0f;
        weapon.healthRatio = c.health;
        EXPECT_FLOAT_EQ(weapon.GetChargeRatio(),
                        c.target ? std::min(c.charge / 1000.0f, 1.0f) : 0.0f);
        // A destroyed weapon has no bar to ask a share for; the pixel count below still checks
        // that nothing white is drawn for it.
        if (c.health > 0.0f)
        {
            EXPECT_FLOAT_EQ(GUI_InspectorModuleIcon::BarFraction(weapon, icon->kind), c.bar);
        }
        EXPECT_EQ(GUI_InspectorModuleIcon::ShowsTargetMark(weapon, icon->kind), c.mark);
        // On screen: the bar's row inside the icon, white up to the charge, black after.
        RenderFrames(1);
        const int left = icon->rect.left + 4;
        const int right = icon->rect.right - 4;
        const int row = icon->rect.bottom - 6;
        int white = 0;
        for (int x = left; x < right; ++x)
        {
            // Only pure white counts, so the black rest of the bar and blended edge pixels add
            // nothing.
            white += Pixel(x, row) == 0xFFFFFFFFu ? 1 : 0;
        }
        // The margin allows for rounding at the end of the bar. If the inside were 40 px wide, a
        // share of 0.25 would expect 10 white pixels, and 9 to 11 would pass.
        EXPECT_NEAR(static_cast<float>(white), c.bar * static_cast<float>(right - left), 1.5f);
        // The mark is looked for in one pixel near the icon's upper left corner, which must be
        // white exactly when the weapon has its mark.
        EXPECT_EQ(Pixel(icon->rect.left + 5, icon->rect.top + 5) == 0xFFFFFFFFu, c.mark);
    }
}

TEST_F(BattleWindowsTest, DamageTextsShowTheFirstDamagedLayerAsAWholeNumber)
{
    SIM_Battle& battle = SetUpSkirmish(false);
    SIM_Ship* ship = FirstCapital(battle);
    ASSERT_NE(ship, nullptr);
    struct Case
    {
        float hull, armour, shield;
        bool lucky;
        std::string text;
        int red;
    };
    const std::string lucky = "(" + GetString("DAMFEED_LUCKY") + ")";
    // The first layer that is not zero decides, in the order hull, armour, shield: the first case
    // has all three and names only the hull. Amounts are cut, not rounded, so 12.9 gives -12 and
    // 4.99 gives -4. The red value tells the layers' colours apart.
    const Case cases[] = {
        {12.9f, 5.0f, 3.0f, false, GetString("DAMFEED_HULL") + " -12", 2},
        {0.0f, 7.8f, 3.0f, true, GetString("DAMFEED_ARMOR") + " -7" + lucky, 192},
        {0.0f, 0.0f, 4.99f, false, GetString("DAMFEED_SHIELD") + " -4", 18},
        {0.0f, 0.0f, 0.0f, false, GetString("DAMFEED_UNDAMAGED"), 255},
    };
    GUI_DamageFeedbackManager& feedback = GetDamageFeedback();
    for (const Case& c : cases)
    {
        // Each case starts from an empty list, which also leaves the last case's text in entry 0
        // for the shockwave check below.
        feedback.Clear();
        feedback.AddDamage(*ship, c.hull, c.armour, c.shield, c.lucky, 0.0f, 0.0f);
        ASSERT_NE(feedback.last, nullptr);
        EXPECT_EQ(feedback.last->text, c.text);
        EXPECT_EQ(feedback.last->red, c.red);
    }
    feedback.MarkShockwave(*ship);
    EXPECT_EQ(feedback.entries[0].text,
              GetString("DAMFEED_UNDAMAGED") + "(" + GetString("DAMFEED_SHOCKWAVE") + ")");
    // Marking adds the shockwave note to the text already there and ends its turn as the last one.
    EXPECT_EQ(feedback.last, nullptr);
    // All 100 in use: a further hit shows nothing.
    for (int i = 0; i < GUI_DamageFeedbackManager::kEntries + 5; ++i)
    {
        // Five calls more than there are entries. The surplus ones must be dropped without writing
        // past the end or freeing an entry that is still shown.
        feedback.AddDamage(*ship, 1.0f, 0.0f, 0.0f, false, 0.0f, 0.0f);
    }
    EXPECT_TRUE(std::all_of(feedback.entries.begin(), feedback.entries.end(),
                            [](const GUI_DamageFeedback& e) { return e.active; }));
    // The feedback list is reached through a global accessor, so it is emptied here to leave no
    // texts about this battle's ship for a later test.
    feedback.Clear();
}
