/*
 * Checks how a fleet of deployed ships is read from a text file, written back and totalled up. A
 * test either loads a file (the install's sample, a scenario's enemy fleet or text it has just
 * written under the user root) or adds records by hand, then compares the ship list, cost, pilots
 * and module usage with values worked out from the ship designs. Load takes the path, a scenario
 * or null, a switch for the race filter and, in some calls, the source of the file, which decides
 * how hard bad content is treated. The tests of player files also read the debug log, looking only
 * at the text added since the load began.
 */
#include "BattleTestSupport.h"

#include "battle/SIM_DeployedFleet.h"
#include "data/SIM_Scenario.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"

#include <string>
#include <vector>

namespace
{
class DeployedFleetTest : public StarterDataTestBase
{
protected:
    // Returns the full path, which the tests hand straight to Load; the quantity test also expects
    // that same path at the head of its log line.
    std::string WriteUserFile(const std::string& name, const std::string& text)
    {
        std::string path = UserRoot() + "/deployments/" + name;
        testsupport::WriteFile(path, text);
        return path;
    }
};

// Saves an edited fleet, loads that file and saves it again. The two files are compared with each
// other, not with the fleet in memory, because the fractions set below are lost in the first save.
TEST_F(DeployedFleetTest, WrittenFileRoundTripsByteForByte)
{
    SIM_DeployedFleet fleet;
    ASSERT_TRUE(fleet.Load("data/sample deployment/deployed.txt", nullptr, false));
    ASSERT_GE(fleet.Ships().size(), 3u);
    // The fractions tell truncation from other roundings: -12.7 must give -12 where rounding or
    // flooring gives -13, and 300.9 and 269.6 must give 300 and 269, not 301 and 270.
    fleet.ships[0]->x = -12.7f; // written truncated toward zero
    fleet.ships[0]->y = 300.9f;
    fleet.ships[0]->angle = 269.6f;
    // The order goes behind those the ship already has, so it is written as behaviour_2. The
    // target id becomes the second field, and the two floats follow with two decimals.
    fleet.ships[0]->orders->AddOrder("ESCORT", 100.0f, 0.0f).targetId = 2;
    std::string first = UserRoot() + "/deployments/first.txt";
    ASSERT_TRUE(fleet.Save(first));
    const std::string written = testsupport::ReadFile(first);
    EXPECT_NE(written.find("[ship0]\nshipid = 1\nname = Resolute\ndesign = ai_fed_escort\n"
                           "pos = -12,300\nquantity = 1\nangle = 269\n"
                           "behaviour_0 = ATTACK_FRIGATES,-1,0.80,500.00\n"),
              std::string::npos)
        << written;
    // Also pins the end of a section: the last order, one blank line, then the next header.
    EXPECT_NE(written.find("behaviour_2 = ESCORT,2,100.00,0.00\n\n[ship1]"), std::string::npos);

    SIM_DeployedFleet again;
    ASSERT_TRUE(again.Load(first, nullptr, false));
    std::string second = UserRoot() + "/deployments/second.txt";
    ASSERT_TRUE(again.Save(second));
    EXPECT_EQ(testsupport::ReadFile(second), written);
    EXPECT_FLOAT_EQ(again.cost, fleet.cost);
    EXPECT_EQ(again.pilots, fleet.pilots);
}

// One file gathers the odd cases: headers out of number order, a section that is no ship, missing
// keys, and orders that are dropped, clamped or ignored.
TEST_F(DeployedFleetTest, ReadsSectionsInFileOrderWhateverTheirNames)
{
    std::string path = WriteUserFile("odd.txt", "[ship5]\ndesign = ai_fed_line\npos = 120\n"
                                                "quantity = 2\n\n"
                                                "[Config]\nshipid = 4\n\n"
                                                "[ship0]\ndesign = ai_fed_escort\nshipid = 7\n\n"
                                                "[fleet]\ndesign = ai_fed_raider\nquantity = 1\n"
                                                "behaviour_0 = ESCORT,-1,100,0\n"
                                                "behaviour_1 = ESCORT,3,5000,0\n"
                                                "behaviour_2 = CAUTIOUS,-1,0.5,0\n"
                                                "behaviour_3 = CAUTIOUS,-1,0.9,0\n");
    SIM_DeployedFleet fleet;
    ASSERT_TRUE(fleet.Load(path, nullptr, false));
    // Four sections give three ships, as [Config] adds none. They stand in file order, so [ship5]
    // is at index 0 and [ship0] at index 1.
    ASSERT_EQ(fleet.Ships().size(), 3u);
    EXPECT_EQ(fleet.ships[0]->design, "ai_fed_line");
    EXPECT_FLOAT_EQ(fleet.ships[0]->x, 120.0f);
    // A position with a single number sets x and leaves y at 0.
    EXPECT_FLOAT_EQ(fleet.ships[0]->y, 0.0f);
    EXPECT_EQ(fleet.ships[1]->quantity, 0); // no quantity: adds nothing
    EXPECT_EQ(fleet.ships[1]->shipid, 7);
    // Of the four behaviours two remain: behaviour_1 moves up to index 0 and behaviour_2 to index
    // 1. The escort of target 3 is kept although no section gives that shipid.
    const SIM_ShipOrders& orders = *fleet.ships[2]->orders;
    ASSERT_EQ(orders.Orders().size(), 2u); // untargeted escort dropped, second cautious ignored
    EXPECT_EQ(orders.Orders()[0]->behaviourName, "ESCORT");
    EXPECT_FLOAT_EQ(orders.Orders()[0]->float1, 1000.0f); // clamped to its range
    EXPECT_FLOAT_EQ(orders.Orders()[1]->float1, 0.5f);
    // One pilot for each craft: 2 for the first ship, 0 for the one without a quantity, 1 for the
    // last.
    EXPECT_EQ(fleet.pilots, 3);
    const float expected = 2 * SIM_ShipDesign::GetDesign("ai_fed_line")->cost +
                           SIM_ShipDesign::GetDesign("ai_fed_raider")->cost;
    EXPECT_FLOAT_EQ(fleet.cost, expected);
    // The ship with quantity 0 still counts here, as the 7 is its id; the 4 under [Config] belongs
    // to no ship.
    EXPECT_EQ(fleet.GetHighestShipId(), 7);
}

TEST_F(DeployedFleetTest, UsageCountsEveryFittedModuleTimesQuantityAndSurvivesRemoval)
{
    SIM_DeployedFleet fleet;
    auto record = std::make_unique<SIM_DeployedShip>();
    record->design = "ai_fed_interceptor";
    record->quantity = 4;
    // The record is moved into the fleet, so from here on it is reached through the returned
    // reference, which RemoveShip takes below.
    SIM_DeployedShip& added = fleet.AddShip(std::move(record));
    const SIM_ShipDesign* design = SIM_ShipDesign::GetDesign("ai_fed_interceptor");
    ASSERT_NE(design, nullptr);
    ASSERT_FALSE(design->slots.empty());
    const std::string moduleName = design->slots[0].moduleType->name;
    int fitted = 0;
    // The same module may sit in several slots, and a slot may have no module at all. With two
    // matching slots and a quantity of 4, the usage must be 8.
    for (const SIM_DesignSlot& slot : design->slots)
    {
        fitted += slot.moduleType && slot.moduleType->name == moduleName ? 1 : 0;
    }
    EXPECT_EQ(fleet.GetUsage(moduleName), 4 * fitted);
    // The result is held until the end of the test, so that the second removal can name a record
    // that still exists but is no longer in the fleet.
    auto released = fleet.RemoveShip(added);
    ASSERT_NE(released, nullptr);
    EXPECT_EQ(fleet.GetUsage(moduleName), 0);
    EXPECT_FALSE(fleet.usage.empty()); // records stay with count 0
    EXPECT_EQ(fleet.pilots, 0);
    EXPECT_FATAL(fleet.RemoveShip(*released), "Attempt to remove non-existant ship");
}

// A scenario's supply limit is a most: a fleet using exactly the limit may fight, one more
// may not, and a module without a limit (-1) is never counted against the fleet.
TEST_F(DeployedFleetTest, AFleetMayUseExactlyItsSupplyLimit)
{
    SIM_DeployedFleet fleet;
    auto record = std::make_unique<SIM_DeployedShip>();
    record->design = "ai_fed_interceptor";
    record->quantity = 4;
    fleet.AddShip(std::move(record));
    const std::string moduleName =
        SIM_ShipDesign::GetDesign("ai_fed_interceptor")->slots[0].moduleType->name;
    const int used = fleet.GetUsage(moduleName);
    // The first case uses one less than this. From 0 that would be -1, which means no limit, so
    // the count has to be larger for the case to test a real limit.
    ASSERT_GT(used, 1);
    struct Case
    {
        int limit;
        bool exceeds;
    };
    for (const Case& c :
         {Case{used - 1, true}, Case{used, false}, Case{used + 1, false}, Case{-1, false}})
    {
        SCOPED_TRACE(c.limit);
        // A new scenario for each case, so that only one limit is in force at a time.
        SIM_Scenario scenario;
        scenario.AddSupplyLimit(moduleName, c.limit);
        EXPECT_EQ(fleet.ExceedsSupplyLimits(scenario), c.exceeds);
    }
}

// A copy lists the very records of the other fleet, in order, with its cost and pilots; its
// usage stays empty, what it held before is gone, and the other fleet keeps its records.
TEST_F(DeployedFleetTest, ACopyListsTheOtherFleetsRecordsWithItsCostAndPilots)
{
    SIM_DeployedFleet source;
    ASSERT_TRUE(source.Load("data/sample deployment/deployed.txt", nullptr, false));
    ASSERT_GE(source.Ships().size(), 3u);
    SIM_DeployedFleet copy;
    // The copy starts with a ship and usage of its own, so the checks below show that CopyFrom
    // throws both away and does not add to them.
    auto earlier = std::make_unique<SIM_DeployedShip>();
    earlier->design = "ai_fed_interceptor";
    earlier->quantity = 2;
    copy.AddShip(std::move(earlier));
    ASSERT_FALSE(copy.usage.empty());

    copy.CopyFrom(source);
    struct Case
    {
        const char* what;
        bool holds;
    };
    // The conditions are worked out here, right after the copy and before Clear changes it; the
    // loop only reports them.
    const Case cases[] = {
        {"the same records in the same order", copy.Ships() == source.Ships()},
        {"the other fleet's cost", copy.cost == source.cost},
        {"the other fleet's pilots", copy.pilots == source.pilots},
        {"no module usage", copy.usage.empty()},
        {"the other fleet's usage kept", !source.usage.empty()},
    };
    for (const Case& c : cases)
    {
        EXPECT_TRUE(c.holds) << c.what;
    }
    // The copy owns none of them: clearing it leaves every record to the other fleet.
    const std::vector<SIM_DeployedShip*> records = source.Ships();
    copy.Clear();
    EXPECT_EQ(source.Ships(), records);
    // Both sides read the same record, so this touches the object itself after the clear, where
    // the line above compares only pointers.
    EXPECT_EQ(source.ships[0]->design, records[0]->design);
}

TEST_F(DeployedFleetTest, EmptyFleetStartsShipIdsAtOne)
{
    SIM_DeployedFleet fleet;
    EXPECT_EQ(fleet.GetHighestShipId(), 0);
    // A missing file is no failure: Load returns true and the fleet has no ships.
    EXPECT_TRUE(fleet.Load(UserRoot() + "/missing.txt", nullptr, false));
    EXPECT_TRUE(fleet.Ships().empty());
}

// The race has to be chosen before the load, which filters by it when the third argument is true.
// Dropping every ship still counts as a successful load.
TEST_F(DeployedFleetTest, RaceFilterDropsOtherRacesSilently)
{
    data_->ChooseRace("korrath");
    SIM_DeployedFleet fleet;
    ASSERT_TRUE(fleet.Load("data/sample deployment/deployed.txt", nullptr, true));
    EXPECT_TRUE(fleet.Ships().empty());
}

// The same file is loaded twice with a different source. From outside, one unknown behaviour makes
// Load return false and leaves the fleet empty, unlike a quantity out of range, which costs only
// that ship. As install data it is a fatal error.
TEST_F(DeployedFleetTest, UnknownBehaviourIsFatalForInstallDataAndRejectsAnOutsideFleet)
{
    std::string path = WriteUserFile("bad.txt", "[ship0]\ndesign = ai_fed_escort\nquantity = 1\n"
                                                "shipid = 1\npos = 100,100\n"
                                                "behaviour_0 = DANCE,-1,0,0\n");
    SIM_DeployedFleet fleet;
    EXPECT_FALSE(fleet.Load(path, nullptr, false, SIM_OrderSource::OUTSIDE));
    EXPECT_TRUE(fleet.Ships().empty());
    EXPECT_FATAL(fleet.Load(path, nullptr, false, SIM_OrderSource::INSTALL),
                 "Failed to find AI Behaviour Type");
}

TEST_F(DeployedFleetTest, EveryScenarioEnemyFleetLoads)
{
    for (SIM_Scenario* scenario : SIM_Scenario::AllScenarios.Items())
    {
        if (scenario->GetType() == SIM_ScenarioType::SURVIVAL)
        {
            continue; // waves are checked with the survival mode
        }
        for (auto difficulty : {SIM_ScenarioDifficulty::EASY, SIM_ScenarioDifficulty::MEDIUM,
                                SIM_ScenarioDifficulty::HARD})
        {
            // Set before the path is asked for, so that each difficulty is in place for its own
            // load. The scenario is the shared one from the list and is left at HARD after the
            // loop.
            scenario->difficulty = difficulty;
            SIM_DeployedFleet fleet;
            EXPECT_TRUE(fleet.Load(scenario->GetAIDeploymentPath(), scenario, false));
            EXPECT_FALSE(fleet.Ships().empty()) << scenario->name;
        }
    }
}
} // namespace

namespace
{
class PlayerFleetFileTest : public DeployedFleetTest
{
protected:
    // Reads the whole log anew on each call. The tests note its size before a load and cut the
    // text there, which relies on the log only growing: substr throws if the start lies past the
    // end.
    std::string DebugLog() const { return testsupport::ReadFile(UserRoot() + "/debug/debug.txt"); }
};

// A player's fleet file holds a squadron of a sound size or the ship is left out, with the
// file, section and line of the quantity in the log: below 0 as well as above the largest.
TEST_F(PlayerFleetFileTest, AQuantityOutOfRangeEitherWayLeavesTheShipOutWithItsLine)
{
    struct Case
    {
        const char* quantity;
        bool kept;
    };
    // Both ends of the range are allowed: 0 and 10000 are kept, while their neighbours -1 and
    // 10001 are not.
    const Case cases[] = {{"-1", false}, {"0", true}, {"10000", true}, {"10001", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("quantity ") + c.quantity);
        // The quantity is part of the file name, so each case has its own path to look for in the
        // log.
        const std::string path =
            WriteUserFile(std::string("quantity") + c.quantity + ".txt",
                          std::string("[ship0]\nshipid = 1\nname = Ada\ndesign = ai_fed_escort\n"
                                      "pos = 100,100\nquantity = ") +
                              c.quantity +
                              "\nangle = 0\n\n[ship1]\nshipid = 2\nname = Bea\n"
                              "design = ai_fed_escort\npos = 200,100\n"
                              "quantity = 1\nangle = 0\n");
        const std::size_t logBefore = DebugLog().size();
        SIM_DeployedFleet fleet;
        // Leaving a ship out does not fail the load, so true is expected in all four cases.
        EXPECT_TRUE(fleet.Load(path, nullptr, false, SIM_OrderSource::OUTSIDE));
        EXPECT_EQ(fleet.Ships().size(), c.kept ? 2u : 1u);
        ASSERT_FALSE(fleet.Ships().empty());
        EXPECT_EQ(fleet.Ships().back()->name, "Bea") << "the sound ship stays";
        const std::string log = DebugLog().substr(logBefore);
        const std::string line = path + " [ship0] line 6: [quantity] out of range; ship left out";
        // Compares two truths, so the line must be there when the ship is left out and must be
        // absent when it is kept.
        EXPECT_EQ(log.find(line) != std::string::npos, !c.kept) << log;
    }
}

// A player fleet loaded for a battlefield that bars a class of ship (a campaign opponent's
// fleet on such a world) leaves those ships out and says so; the others come with their
// cost and pilots.
TEST_F(PlayerFleetFileTest, AShipTheBattlefieldBarsIsLeftOutAndSaidSo)
{
    const std::string path = WriteUserFile(
        "mixed.txt", "[ship0]\nshipid = 1\nname = Ada\ndesign = ai_fed_line\npos = 100,100\n"
                     "quantity = 1\nangle = 0\n\n"
                     "[ship1]\nshipid = 2\nname = Bea\ndesign = ai_fed_escort\npos = 200,100\n"
                     "quantity = 1\nangle = 0\n\n"
                     "[ship2]\nshipid = 3\nname = Cal\ndesign = ai_fed_interceptor\n"
                     "pos = 300,100\nquantity = 4\nangle = 0\n");
    const SIM_ShipDesign* cruiser = SIM_ShipDesign::GetDesign("ai_fed_line");
    const SIM_ShipDesign* frigate = SIM_ShipDesign::GetDesign("ai_fed_escort");
    const SIM_ShipDesign* fighter = SIM_ShipDesign::GetDesign("ai_fed_interceptor");
    ASSERT_TRUE(cruiser && frigate && fighter);
    // The flags bar ships by class, so the expected lists below hold only while these designs have
    // these classes.
    ASSERT_EQ(cruiser->hull->GetClass(), SIM_ShipClass::CRUISER);
    ASSERT_EQ(frigate->hull->GetClass(), SIM_ShipClass::FRIGATE);
    ASSERT_EQ(fighter->hull->GetClass(), SIM_ShipClass::FIGHTER);
    struct Case
    {
        const char* what;
        std::vector<SIM_AnomalyFlag> flags;
        std::vector<std::string> kept;
        float cost;
        int pilots;
    };
    // Cost and pilots count each craft of a squadron. With nothing barred that is 1 + 1 + 4 = 6
    // pilots; without the cruiser 5, without the four fighters 2, and with only the frigate 1.
    const Case cases[] = {
        {"nothing barred",
         {},
         {"Ada", "Bea", "Cal"},
         cruiser->cost + frigate->cost + 4 * fighter->cost,
         6},
        {"no cruisers",
         {SIM_AnomalyFlag::CRUISERS_INOPERABLE},
         {"Bea", "Cal"},
         frigate->cost + 4 * fighter->cost,
         5},
        {"no fighters",
         {SIM_AnomalyFlag::FIGHTERS_INOPERABLE},
         {"Ada", "Bea"},
         cruiser->cost + frigate->cost,
         2},
        {"neither",
         {SIM_AnomalyFlag::CRUISERS_INOPERABLE, SIM_AnomalyFlag::FIGHTERS_INOPERABLE},
         {"Bea"},
         frigate->cost,
         1},
    };
    const std::string said = "Ship silently deleted due to scenario restrictions";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so that no flag carries over from the one before.
        SIM_Scenario world;
        for (SIM_AnomalyFlag flag : c.flags)
        {
            world.flags[static_cast<int>(flag)] = true;
        }
        const std::size_t logBefore = DebugLog().size();
        SIM_DeployedFleet fleet;
        EXPECT_TRUE(fleet.Load(path, &world, false, SIM_OrderSource::OUTSIDE));
        std::vector<std::string> names;
        for (const SIM_DeployedShip* ship : fleet.Ships())
        {
            names.push_back(ship->name);
        }
        EXPECT_EQ(names, c.kept);
        EXPECT_FLOAT_EQ(fleet.cost, c.cost);
        EXPECT_EQ(fleet.pilots, c.pilots);
        // One line for every ship left out.
        const std::string log = DebugLog().substr(logBefore);
        std::size_t lines = 0;
        for (std::size_t at = log.find(said); at != std::string::npos; at = log.find(said, at + 1))
        {
            ++lines;
        }
        // The file has three ships, so "neither", which keeps one, must give 3 - 1 = 2 lines. The
        // squadron of four fighters is one ship entry and gives one line, not four.
        EXPECT_EQ(lines, 3 - c.kept.size()) << log;
    }
}
} // namespace
