/*
 * Builds the registered module types through the factory, then fights one seeded battle with
 * hand-made designs and checks that it replays identically. The fixture puts the designs together
 * from named hulls and modules, and Fight steps the battle and returns its tallies and end state
 * as one text. That text is compared across two runs in one process and one run in a child
 * process, which is told where to write by an environment variable.
 */
#include "BattleTestSupport.h"

#include <cstdlib>
#include <map>
#include <typeinfo>

#include "battle/SIM_BeamWeaponModule.h"
#include "battle/SIM_ECMBeamModule.h"
#include "battle/SIM_ECMShockModule.h"
#include "battle/SIM_Limpet.h"
#include "battle/SIM_LimpetLauncherModule.h"
#include "battle/SIM_ModuleFactory.h"
#include "battle/SIM_ModuleStats.h"
#include "battle/SIM_PlasmaLauncherModule.h"
#include "battle/SIM_Shield.h"
#include "battle/SIM_ShieldSupportBeam.h"
#include "battle/SIM_ShipOrders.h"
#include "battle/SIM_SmartBombModule.h"
#include "battle/SIM_TacticalModule.h"
#include "battle/SIM_TractorModule.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/TextFunctions.h"

namespace
{
using SpecialWeaponFactoryTest = BattleTestBase;

// Walks the registered types rather than a fixed list, so a newly added type is covered without
// editing the test.
TEST_F(SpecialWeaponFactoryTest, EveryStarterModuleTypeBuildsItsOwnClass)
{
    std::map<std::string, int> built;
    for (SIM_ShipModuleType* type : SIM_ShipModuleType::AllModuleTypes.Items())
    {
        // A class name the factory doesn't know is accepted only when it is SIM_TacticalModule; a
        // misspelt class name in the data therefore fails here.
        if (!SIM_ModuleFactory::IsKnownClass(type->classname))
        {
            EXPECT_EQ(type->classname, "SIM_TacticalModule") << type->name;
            continue;
        }
        SIM_ShipOrders orders;
        SIM_ModuleFactory::Built module = SIM_ModuleFactory::Create(*type, &orders);
        ASSERT_NE(module.module, nullptr) << type->name;
        // typeid on the dereferenced pointer gives the dynamic type, so a factory that fell back
        // to a plain SIM_ShipModule would be caught even though it returned a module.
        EXPECT_NE(typeid(*module.module), typeid(SIM_ShipModule)) << type->name;
        ++built[type->classname];
    }
    // The classes of this set are among them.
    for (const char* className : {"SIM_PlasmaLauncherModule", "SIM_LimpetLauncher",
                                  "SIM_TractorModule", "SIM_ShieldSupportBeam", "SIM_ECMBeamModule",
                                  "SIM_ECMShockModule", "SIM_SmartBombModule"})
    {
        // Indexing the map inserts 0 for a class that was never built, so a missing class fails
        // the comparison instead of needing a separate lookup.
        EXPECT_GT(built[className], 0) << className;
    }
    SIM_ShipModuleType* plasma = SIM_ShipModuleType::GetModuleType("cruiser_plasma", true);
    SIM_ShipOrders orders;
    // The module returned by Create is a temporary that lives until the end of this statement, so
    // the raw pointer from get() must not be kept beyond the check.
    EXPECT_NE(dynamic_cast<SIM_PlasmaLauncherModule*>(
                  SIM_ModuleFactory::Create(*plasma, &orders).module.get()),
              nullptr);
}

// A battle of hand-made cruiser designs carrying every module of this set against missile
// boats and interceptors, the fleets held in place within reach of each other.
class SpecialWeaponBattleTest : public BattleTestBase
{
protected:
    void SetUp() override
    {
        BattleTestBase::SetUp();
        AddDesign("test_specialist", "fed_cruiser",
                  {"cruiser crew", "cruiser_reactor", "cruiser_shield", "cruiser_plasma",
                   "cruiser_limpet", "cruiser_tractor", "cruiser_smart_bomb",
                   "cruiser_shield_support", "cruiser_ecm_beam", "cruiser_ecm_shock",
                   "cruiser_plasma_storm"});
        AddDesign("test_swarm", "kor_cruiser",
                  {"cruiser crew", "cruiser_reactor", "cruiser_shield", "cruiser_missile",
                   "cruiser_missile", "cruiser_missile", "cruiser_missile", "cruiser_laser",
                   "cruiser_pd"});
    }
    // Slots are numbered from 0 in list order: for test_swarm the crew module gets 0 and
    // cruiser_pd gets 8. Reordering a list therefore moves modules to other slots. A failed hull
    // assertion leaves only this function, so the caller carries on without that design.
    void AddDesign(const std::string& name, const std::string& hull,
                   std::initializer_list<const char*> modules)
    {
        auto design = std::make_unique<SIM_ShipDesign>();
        design->name = name;
        design->hull = SIM_ShipHull::GetHull(hull);
        ASSERT_NE(design->hull, nullptr) << hull;
        int slot = 0;
        for (const char* typeName : modules)
        {
            SIM_DesignSlot designSlot;
            designSlot.moduleType = SIM_ShipModuleType::GetModuleType(typeName, true);
            designSlot.slotIndex = slot++;
            design->slots.push_back(designSlot);
        }
        designs_.push_back(std::move(design));
    }
    void TearDown() override
    {
        // The designs hold pointers to hulls and module types, so they are released before the
        // base class tears down.
        designs_.clear();
        BattleTestBase::TearDown();
    }
    // Runs the battle to its end (or the frame limit); returns its digest with the tallies
    // of the new modules.
    std::string Fight(std::uint32_t seed)
    {
        // A test may call Fight more than once; without clearing, the second battle would start
        // with the first one's ships as well.
        player_.Clear();
        enemy_.Clear();
        player_.AddShip(testsupport::DeployedShip("test_specialist", 1, 1800.0f, 900.0f, 90.0f));
        player_.AddShip(testsupport::DeployedShip("test_specialist", 2, 1800.0f, 1150.0f, 90.0f));
        enemy_.AddShip(testsupport::DeployedShip("test_swarm", 1, 2300.0f, 900.0f, 270.0f));
        enemy_.AddShip(testsupport::DeployedShip("test_swarm", 2, 2300.0f, 1150.0f, 270.0f));
        enemy_.AddShip(
            testsupport::DeployedShip("ai_kor_interceptor", 3, 2100.0f, 1400.0f, 270.0f, 4));
        scenario_ = testsupport::StarterData::FindScenario("skirmish_convoy");
        if (scenario_ == nullptr)
        {
            ADD_FAILURE() << "no scenario";
            return {};
        }
        scenario_->generated = true;
        SIM_Battle battle;
        battle.SetSeed(seed);
        if (!battle.Start(scenario_, &player_, &enemy_, false))
        {
            ADD_FAILURE() << "no battle";
            return {};
        }
        SIM_BattleFrame frame;
        std::map<std::string, int> tally;
        int n = 0;
        // The cap is 120000 steps of 1000/60 ms, about 2000 seconds of battle time. A battle that
        // reaches it is still FIGHTING and fails the check for ENDED after the loop.
        while (battle.state == SIM_BattleState::FIGHTING && n < 120000)
        {
            // The step is a constant, not measured time, so the speed of the machine cannot change
            // the outcome.
            frame = frame.Next(1000.0f / 60.0f, 1.0f);
            battle.Step(frame);
            ++n;
            for (SIM_Ship* ship : battle.ShipsInBattle())
            {
                // Done after every step, so that any throttle or push a step gave a larger ship is
                // gone before the next one. Fighters are left to fly.
                if (!ship->IsFighter())
                {
                    ship->throttle = 0.0f;
                    ship->pushes.clear();
                }
                for (SIM_TargetedModule* module : ship->targetedModules)
                {
                    if (auto* tractor = dynamic_cast<SIM_TractorModule*>(module))
                    {
                        // Counts modules per frame: two tractors below full charge in the same
                        // frame add 2. Adding 0 still creates the entry, so an idle module kind
                        // shows up in the digest as a zero line.
                        tally["tractor frames"] += tractor->GetChargeRatio() < 1.0f ? 1 : 0;
                    }
                    else if (auto* jammer = dynamic_cast<SIM_ECMBeamModule*>(module))
                    {
                        tally["jam frames"] += jammer->jamState == SIM_JamState::JAMMING ? 1 : 0;
                    }
                    else if (auto* bomb = dynamic_cast<SIM_SmartBombModule*>(module))
                    {
                        tally["bomb frames"] += bomb->detonating ? 1 : 0;
                    }
                    else if (auto* support = dynamic_cast<SIM_ShieldSupportBeam*>(module))
                    {
                        tally["support frames"] += support->supporting ? 1 : 0;
                    }
                }
                tally["limpet-laden frames"] += ship->limpets.empty() ? 0 : 1;
            }
        }
        EXPECT_EQ(battle.state, SIM_BattleState::ENDED);
        // Shots and hits are read once from each module's recorded events, whereas the states
        // above leave no total here and had to be sampled during the battle.
        for (SIM_Ship* ship : battle.AllShips())
        {
            for (SIM_TargetedModule* module : ship->targetedModules)
            {
                if (dynamic_cast<SIM_PlasmaLauncherModule*>(module) != nullptr)
                {
                    tally["plasma shots"] +=
                        module->stats->CountEvents(SIM_ModuleStats::SHOT_FIRED);
                    tally["plasma hits"] += module->stats->CountEvents(SIM_ModuleStats::HIT);
                }
                else if (dynamic_cast<SIM_LimpetLauncherModule*>(module) != nullptr)
                {
                    tally["limpet shots"] +=
                        module->stats->CountEvents(SIM_ModuleStats::SHOT_FIRED);
                    tally["limpets stuck"] += module->stats->CountEvents(SIM_ModuleStats::HIT);
                }
            }
        }
        std::string digest = FormatText("frames %d\n", n);
        // The map iterates in name order, so the lines come out in the same order in every run.
        for (const auto& [name, count] : tally)
        {
            digest += FormatText("%s %d\n", name.c_str(), count);
        }
        tally_ = tally;
        return digest + Digest(battle, frame);
    }

    std::vector<std::unique_ptr<SIM_ShipDesign>> designs_;
    // Tallies of the last Fight that ran to the end of the function; an early return leaves the
    // previous ones in place.
    std::map<std::string, int> tally_;
};

// Does its work only when the variable names an output file, so an ordinary run of the whole suite
// skips it. Its seed must stay equal to the one in the replay test, which compares the two texts.
TEST_F(SpecialWeaponBattleTest, WriteDigest)
{
    const char* out = std::getenv("VELTRANE_SPECIAL_DIGEST");
    if (out == nullptr)
    {
        GTEST_SKIP() << "runs in the child process of ABattleOfTheNewModulesReplaysTheSame";
    }
    testsupport::WriteFile(out, Fight(4242));
}

TEST_F(SpecialWeaponBattleTest, ABattleOfTheNewModulesReplaysTheSame)
{
    const std::string first = Fight(4242);
    // Fight returns an empty text when the battle could not be set up; two such failures would
    // otherwise compare as equal.
    ASSERT_FALSE(first.empty());
    // The modules really took part.
    EXPECT_GT(tally_["plasma shots"], 0) << first;
    EXPECT_GT(tally_["plasma hits"], 0) << first;
    EXPECT_GT(tally_["limpet shots"], 0) << first;
    EXPECT_GT(tally_["tractor frames"], 0) << first;
    EXPECT_GT(tally_["jam frames"], 0) << first;
    // The repeat in the same process would expose state left behind by the first battle. The
    // tallies are checked before it because this call overwrites them.
    EXPECT_EQ(first, Fight(4242));
    const std::string out = home_ / "special_digest.txt";
    // A fresh process would expose results that depend on process state, such as memory addresses.
    // Exit code 0 alone is not enough, since a skipped test also exits with 0; the comparison of
    // the written file settles it.
    EXPECT_EQ(testsupport::RunSelf("--gtest_filter=SpecialWeaponBattleTest.WriteDigest",
                                   "VELTRANE_SPECIAL_DIGEST=" + out),
              0);
    EXPECT_EQ(testsupport::ReadFile(out), first);
}
} // namespace
