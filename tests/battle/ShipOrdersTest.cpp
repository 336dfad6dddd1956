/*
 * Exercises a ship's orders from the behaviour catalogue through to saved text. Orders are added
 * by behaviour name, which decides which orders exclude each other and how a slider value becomes
 * a fraction. A design's default orders come either from its ship class or from a file saved for
 * that design, and the tests follow both routes. The fixture is an alias of StarterDataTestBase,
 * so the design and behaviour names used here must exist in the data it loads.
 */
#include "BattleTestSupport.h"

#include "battle/SIM_BehaviourType.h"
#include "battle/SIM_DefaultOrders.h"
#include "battle/SIM_DeployedShip.h"
#include "battle/SIM_ShipOrders.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"

namespace
{
using ShipOrdersTest = StarterDataTestBase;

TEST_F(ShipOrdersTest, CatalogueHoldsEveryBehaviourTheGameNames)
{
    for (const char* name : {"ATTACK_CRUISERS", "ATTACK_FRIGATES", "ATTACK_FIGHTERS", "CAUTIOUS",
                             "LASTSTAND", "KEEPMOVING", "VULTURE", "STICKTOGETHER", "FORMATION",
                             "ESCORT", "PROTECTIVE", "RETALIATE", "RESCUER", "CO_OPERATIVE"})
    {
        const SIM_BehaviourType* type = FindBehaviourType(name);
        // Stops the test on a null result, since the pointer is dereferenced just below.
        ASSERT_NE(type, nullptr) << name;
        EXPECT_FALSE(type->GetDisplayName().empty()) << name;
        for (const std::string* unit : {&type->float1Unit, &type->float2Unit})
        {
            EXPECT_TRUE(*unit == "FLOAT" || *unit == "PERCENTAGE") << name;
        }
    }
    EXPECT_TRUE(GetBehaviourType("ESCORT").needsTarget);
    // Lookup is case-sensitive: the lower-case spelling of a listed name is a fatal error in
    // GetBehaviourType.
    EXPECT_FATAL(GetBehaviourType("attack_cruisers"), "Failed to find AI Behaviour Type");
}

TEST_F(ShipOrdersTest, EscortFormationAndKeepMovingExcludeEachOther)
{
    SIM_ShipOrders orders;
    orders.AddOrder("ESCORT", 100, 0);
    orders.AddOrder("KEEPMOVING", 0, 0);
    orders.AddOrder("CAUTIOUS", 0.5f, 0);
    // Each newcomer evicts the earlier member of the exclusive group: KEEPMOVING removes ESCORT,
    // then FORMATION removes KEEPMOVING. CAUTIOUS is outside the group, so it survives and moves
    // to index 0.
    orders.AddOrder("FORMATION", 1, 2);
    ASSERT_EQ(orders.Orders().size(), 2u);
    EXPECT_EQ(orders.Orders()[0]->behaviourName, "CAUTIOUS");
    EXPECT_EQ(orders.Orders()[1]->behaviourName, "FORMATION");
    SIM_ShipOrder& again = orders.AddOrder("CAUTIOUS", 0.9f, 0);
    EXPECT_FLOAT_EQ(again.float1, 0.5f); // the existing order is kept
}

TEST_F(ShipOrdersTest, SliderFractions)
{
    SIM_ShipOrder order;
    order.SetBehaviour("CAUTIOUS"); // PERCENTAGE
    order.float1 = 50.0f;
    // A PERCENTAGE value comes back unchanged, neither divided by 100 nor mapped to a range.
    EXPECT_FLOAT_EQ(order.GetFloat1Fraction(), 50.0f);
    order.SetBehaviour("ESCORT"); // FLOAT, 20..1000
    order.float1 = 69.0f;
    // A FLOAT value is measured from the bottom of its range: (69 - 20) / (1000 - 20) = 0.05.
    EXPECT_FLOAT_EQ(order.GetFloat1Fraction(), (69.0f - 20.0f) / 980.0f);
}

TEST_F(ShipOrdersTest, ClassDefaultsAndCautiousForRepairShips)
{
    struct Case
    {
        const char* design;
        SIM_ShipClass shipClass;
        // Each pair holds the expected float1, then float2, of one attack order.
        float fighters[2], frigates[2], cruisers[2];
        bool cautious;
    };
    const Case cases[] = {
        {"ai_fed_line", SIM_ShipClass::CRUISER, {0.1f, 300}, {0.5f, 400}, {0.8f, 800}, false},
        // The carriers carry the repair bay named "SIM_RepairModule".
        {"ai_fed_carrier", SIM_ShipClass::CRUISER, {0.1f, 300}, {0.5f, 400}, {0.8f, 800}, true},
        {"ai_fed_escort", SIM_ShipClass::FRIGATE, {0.3f, 500}, {0.7f, 500}, {0.5f, 500}, false},
        {"ai_fed_interceptor",
         SIM_ShipClass::FIGHTER,
         {0.8f, 200},
         {0.4f, 200},
         {0.2f, 200},
         false},
    };
    for (const Case& c : cases)
    {
        const SIM_ShipDesign* design = SIM_ShipDesign::GetDesign(c.design);
        ASSERT_NE(design, nullptr) << c.design;
        ASSERT_EQ(design->hull->GetClass(), c.shipClass) << c.design;
        SIM_ShipOrders orders;
        SIM_ShipOrders::ApplyDefaultOrders(*design, orders);
        // At least three rather than exactly three, because a repair ship also receives CAUTIOUS.
        ASSERT_GE(orders.Orders().size(), 3u);
        // The defaults are compared by index, so this sequence must match the order in which
        // ApplyDefaultOrders adds them.
        const float* expected[] = {c.fighters, c.frigates, c.cruisers};
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_FLOAT_EQ(orders.Orders()[i]->float1, expected[i][0]) << c.design;
            EXPECT_FLOAT_EQ(orders.Orders()[i]->float2, expected[i][1]) << c.design;
        }
        // Fighters never count as repair ships here, whatever modules they carry.
        const bool repairs = c.shipClass != SIM_ShipClass::FIGHTER &&
                             design->CountModulesOfType("SIM_RepairModule") > 0;
        // Checks the table against the design data first, so a changed module list shows up here
        // as well as in the orders.
        EXPECT_EQ(repairs, c.cautious) << c.design;
        EXPECT_EQ(orders.HasOrder("CAUTIOUS"), repairs) << c.design;
        if (repairs)
        {
            EXPECT_FLOAT_EQ(orders.FindOrder("CAUTIOUS")->float1, 0.5f);
        }
    }
}

TEST_F(ShipOrdersTest, SavedDefaultsLeaveTargetedOrdersOutAndComeBack)
{
    SIM_DeployedShip ship;
    ship.design = "ai_fed_line";
    ship.orders->AddOrder("ATTACK_CRUISERS", 0.25f, 700.0f);
    // AddOrder returns a reference to the stored order, so the target is set on the ship's own
    // entry.
    ship.orders->AddOrder("ESCORT", 100.0f, 0.0f).targetId = 3;
    ASSERT_TRUE(SIM_DefaultOrders::SaveFromShip(ship));
    // Where the save writes it: the design's file in the player's orders folder.
    const std::string path = UserRoot() + "/orders/ai_fed_line.txt";
    // ESCORT has a target and is left out, so only order0 is written. Floats are written with two
    // decimals, 700 becoming 700.00.
    EXPECT_EQ(testsupport::ReadFile(path), "[config]\ndesignname = ai_fed_line\n\n[order0]\n"
                                           "name = \"ATTACK_CRUISERS\"\nfloat1 = 0.25\n"
                                           "float2 = 700.00\n\n");
    // Released between saving and applying, so the result does not rest on defaults still held in
    // memory.
    SIM_DefaultOrders::Release();
    SIM_ShipOrders orders;
    SIM_ShipOrders::ApplyDefaultOrders(*SIM_ShipDesign::GetDesign("ai_fed_line"), orders);
    // Saved defaults replace the class defaults instead of adding to them: a cruiser would
    // otherwise get at least three orders, with 800 rather than 700 for cruisers.
    ASSERT_EQ(orders.Orders().size(), 1u);
    EXPECT_FLOAT_EQ(orders.Orders()[0]->float2, 700.0f);
}

TEST_F(ShipOrdersTest, DefaultsOfAnUnsafeDesignNameStayInsideTheOrdersFolder)
{
    SIM_DeployedShip ship;
    ship.design = "../../escape";
    ship.orders->AddOrder("VULTURE", 0, 0);
    // The name is made a plain file name: it is written inside the orders folder.
    EXPECT_TRUE(SIM_DefaultOrders::SaveFromShip(ship));
    // Joined unchanged to the orders folder, the name would climb two levels and land here, just
    // above the user root.
    EXPECT_FALSE(std::filesystem::exists(UserRoot() + "/../escape.txt"));
    ship.design = "bad\nname";
    EXPECT_FALSE(SIM_DefaultOrders::SaveFromShip(ship)); // reported, not fatal
}

TEST_F(ShipOrdersTest, SavingTwiceWritesTheSameNumberedLines)
{
    SIM_ShipOrders orders;
    orders.AddOrder("VULTURE", 0, 0);
    orders.AddOrder("PROTECTIVE", 0, 0); // no target: dropped when written
    orders.AddOrder("ATTACK_FIGHTERS", 0.4f, 300);
    std::string first, second;
    orders.Save(first);
    orders.Save(second);
    // Numbers count the orders written, not their positions in the list: PROTECTIVE is skipped, so
    // ATTACK_FIGHTERS, third in the list, becomes behaviour_1. The -1 fills the target field of an
    // order without one.
    EXPECT_EQ(first, "behaviour_0 = VULTURE,-1,0.00,0.00\n"
                     "behaviour_1 = ATTACK_FIGHTERS,-1,0.40,300.00\n");
    // Saving must leave the orders and their numbering untouched, or the second text would differ.
    EXPECT_EQ(first, second);
}
} // namespace
