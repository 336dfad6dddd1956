#include "ModuleTestSupport.h"

#include <map>
#include <string>
#include <vector>

#include "battle/SIM_AreaOfEffect.h"
#include "battle/SIM_ArmourModule.h"
#include "battle/SIM_DamageEvent.h"
#include "battle/SIM_DecoyProjector.h"
#include "battle/SIM_DecoyShip.h"
#include "battle/SIM_DeployedFleet.h"
#include "battle/SIM_ModuleStats.h"
#include "battle/SIM_Shield.h"
#include "battle/SIM_ShieldModule.h"
#include "battle/SIM_ShipOrders.h"
#include "battle/SIM_StatsDatabase.h"

// The module records of what modules that do not shoot did (damage kept off, points given
// back, effects that are not damage) and of blasts booked to the module that caused them.
// They are counters only: the battle never reads them.
namespace
{
class ModuleRecordTest : public ModuleTestBase
{
protected:
    const SIM_DamageEvent& LastEvent() const
    {
        return battle_->GetStatsDatabase().DamageEvents().back();
    }
};

TEST_F(ModuleRecordTest, ShieldAndArmourBookWhatTheyKeptOffTheHull)
{
    SIM_Ship& target =
        BuildShip("fed_cruiser", {"cruiser_shield", "cruiser_armour", "cruiser crew"});
    SIM_Ship& shooter = BuildShip("fed_cruiser", {"cruiser crew"}, 0.0f, 0.0f, true);
    SIM_ShipModule& gun = *shooter.modules.back();
    SIM_ShieldModule& generator = *ModulesOf<SIM_ShieldModule>(target).front();
    SIM_ArmourModule& plate = *ModulesOf<SIM_ArmourModule>(target).front();
    ASSERT_NE(target.shield, nullptr);
    ASSERT_EQ(target.shield->state, SIM_ShieldState::UP);

    // Through the resistance: the generator books the points it gave up.
    const float before = generator.shieldPoints;
    target.TakeDamage(&gun, 40.0f, 1000.0f, 1000.0f, target.NextDamagePoint(), 0.0f, 1.0f, false);
    EXPECT_GT(generator.stats->prevented, 0.0f);
    EXPECT_FLOAT_EQ(generator.stats->prevented, before - generator.shieldPoints);

    // Stopped by the resistance: the whole shot.
    const float kept = generator.stats->prevented;
    generator.resistance = 50.0f;
    target.shield->Recalculate();
    EXPECT_FALSE(
        target.TakeDamage(&gun, 30.0f, 1000.0f, 1.0f, target.NextDamagePoint(), 0.0f, 1.0f, false));
    EXPECT_FLOAT_EQ(generator.stats->prevented, kept + 30.0f);

    // Past the shield, a penetrating shot: the plate books what it absorbed.
    EXPECT_EQ(plate.stats->prevented, 0.0f);
    target.TakeDamage(&gun, 10.0f, 1000.0f, 1000.0f, target.NextDamagePoint(), 0.0f, 1.0f, true);
    EXPECT_GT(LastEvent().armourAbsorbed, 0.0f);
    EXPECT_FLOAT_EQ(plate.stats->prevented, LastEvent().armourAbsorbed);
    // Nothing of this reaches the shooter's record as a module effect.
    EXPECT_EQ(gun.stats->prevented, 0.0f);
    EXPECT_EQ(gun.stats->effects, 0);
}

TEST_F(ModuleRecordTest, EcmShieldingBooksEveryShockItAloneTurnedAway)
{
    SIM_Ship& ship = BuildShip("fed_cruiser", {"cruiser_ecm_shield", "cruiser crew"});
    SIM_ShipModule* shielding = nullptr;
    for (const auto& module : ship.modules)
    {
        shielding = module->GetClassName() == "SIM_ECMShieldModule" ? module.get() : shielding;
    }
    ASSERT_NE(shielding, nullptr);
    // A shock of strength 1 always lands on a bare hull; every one resisted is the shielding's.
    int resisted = 0;
    for (int i = 0; i < 200; ++i)
    {
        resisted += ship.ApplyECMShock(100.0f, 1.0f) ? 0 : 1;
    }
    EXPECT_GT(resisted, 0);
    EXPECT_EQ(shielding->stats->effects, resisted);
}

TEST_F(ModuleRecordTest, BlastsAndDecoysBookTheirDamageToTheModuleBehindThem)
{
    const float f = kFarAway;
    SIM_Ship& firing = BuildShip("fed_cruiser", {"cruiser crew"}, f, f);
    SIM_Ship& near = BuildShip("fed_cruiser", {"cruiser crew"}, f + 50.0f, f, true);
    SIM_ShipModule& flak = *firing.modules.back();
    SIM_AreaOfEffect::Burst burst;
    burst.radius = 100.0f;
    burst.damage = 30.0f;
    burst.armourPenetration = 1000.0f;
    SIM_AreaOfEffect::ApplyAreaDamage(*battle_, &flak, burst, &firing, f, f);
    EXPECT_FLOAT_EQ(flak.stats->damage[SIM_ModuleStats::HULL], 30.0f);
    EXPECT_EQ(near.combatStats.hitsTaken, 1);

    // A destroyed ship's blast is its reactor's.
    SIM_Ship& doomed =
        BuildShip("fed_cruiser", {"cruiser_reactor", "cruiser crew"}, f + 2000.0f, f);
    SIM_Ship& beside = BuildShip("fed_cruiser", {"cruiser crew"}, f + 2010.0f, f, true);
    const float besideHitPoints = ModuleHitPoints(beside);
    ASSERT_NE(doomed.design, nullptr);
    doomed.design->powerProduced = 200.0f; // the blast's strength (a built design sums it)
    doomed.Destroy();
    SIM_ShipModule* reactor = nullptr;
    for (const auto& module : doomed.modules)
    {
        reactor = module->GetClassName() == "SIM_PowerModule" ? module.get() : reactor;
    }
    ASSERT_NE(reactor, nullptr);
    const float lost = besideHitPoints - ModuleHitPoints(beside);
    EXPECT_GT(lost, 0.0f);
    // Next to the centre the blast is whole; the record keeps the whole of it.
    EXPECT_NEAR(reactor->stats->damage[SIM_ModuleStats::HULL], 200.0f, 0.1f);

    // A decoy takes nothing; its projector books the shot it drew.
    SIM_Ship& owner = BuildShip("fed_cruiser", {"cruiser_decoy", "cruiser crew"}, f, f + 3000.0f);
    SIM_DecoyProjector& projector = *ModulesOf<SIM_DecoyProjector>(owner).front();
    ASSERT_NE(projector.decoy, nullptr);
    EXPECT_FALSE(
        projector.decoy->TakeDamage(nullptr, 45.0f, 1000.0f, 1000.0f, nullptr, 0.0f, 1.0f, true));
    EXPECT_FLOAT_EQ(projector.stats->prevented, 45.0f);
}

// Seeded battles of the shipped designs that carry the support modules: after them, every
// kind of record has grown in the modules that keep it.
class ModuleRecordBattleTest : public BattleTestBase
{
protected:
    struct Entry
    {
        const char* design;
        int quantity;
    };

    // The two lists 1200 apart on an open field under their designs' default orders; the
    // battle runs to its end (or ten minutes); the records of all its modules by class.
    std::map<std::string, SIM_ModuleStats>
    Fight(const std::vector<Entry>& player, const std::vector<Entry>& enemy, std::uint32_t seed)
    {
        SIM_Scenario* scenario = testsupport::StarterData::FindScenario("skirmish_convoy");
        if (scenario == nullptr)
        {
            ADD_FAILURE() << "no scenario";
            return {};
        }
        scenario->generated = true;
        scenario->mapsizex = 4000.0f;
        scenario->mapsizey = 3000.0f;
        SIM_DeployedFleet sides[2];
        for (int side = 0; side < 2; ++side)
        {
            int id = 1;
            float y = 1300.0f;
            for (const Entry& entry : side == 0 ? player : enemy)
            {
                if (SIM_ShipDesign::GetDesign(entry.design) == nullptr)
                {
                    ADD_FAILURE() << "no design " << entry.design;
                    return {};
                }
                sides[side].AddShip(
                    testsupport::DeployedShip(entry.design, id++, side == 0 ? 1400.0f : 2600.0f, y,
                                              side == 0 ? 90.0f : 270.0f, entry.quantity, true));
                y += 90.0f;
            }
        }
        SIM_BattleSession session;
        SIM_Battle& battle = session.Battle();
        battle.SetSeed(seed);
        if (!battle.Start(scenario, &sides[0], &sides[1], false))
        {
            ADD_FAILURE() << "the battle did not start";
            return {};
        }
        for (SIM_Ship* ship : battle.AllShips())
        {
            ship->state = SIM_ShipState::ACTIVE;
        }
        SIM_BattleFrame frame;
        StepFrames(session, frame, 36000);
        std::map<std::string, SIM_ModuleStats> byClass;
        for (SIM_Ship* ship : battle.AllShips())
        {
            for (const auto& module : ship->modules)
            {
                auto [row, added] = byClass.try_emplace(module->GetClassName(), nullptr);
                for (int k = 0; k < 3; ++k)
                {
                    row->second.damage[static_cast<std::size_t>(k)] +=
                        module->stats->damage[static_cast<std::size_t>(k)];
                }
                row->second.prevented += module->stats->prevented;
                row->second.wingDamage += module->stats->wingDamage;
                row->second.bonusDamage += module->stats->bonusDamage;
                row->second.effects += module->stats->effects;
            }
        }
        return byClass;
    }
};

TEST_F(ModuleRecordBattleTest, EveryKindOfRecordGrowsInASeededBattle)
{
    const std::vector<Entry> support = {
        {"fed bastion", 1}, {"fed gunline", 1}, {"fed stalker", 1}, {"fed support", 1}};
    std::map<std::string, SIM_ModuleStats> mirror = Fight(support, support, 5003);
    // Limpets and tractors want fighters.
    std::map<std::string, SIM_ModuleStats> fighters = Fight(support,
                                                            {{"ai_kor_line", 1},
                                                             {"ai_kor_carrier", 1},
                                                             {"ai_kor_interceptor", 4},
                                                             {"ai_kor_striker", 4}},
                                                            6000);
    // Bays want their fighters back to mend and send out again.
    std::map<std::string, SIM_ModuleStats> carriers =
        Fight({{"ai_kor_carrier", 1}, {"ai_kor_interceptor", 4}},
              {{"ai_fed_carrier", 1}, {"ai_fed_interceptor", 4}}, 2000);
    ASSERT_FALSE(mirror.empty());
    ASSERT_FALSE(fighters.empty());
    ASSERT_FALSE(carriers.empty());

    using Reading = float (*)(const SIM_ModuleStats&);
    const Reading prevented = [](const SIM_ModuleStats& s) { return s.prevented; };
    const Reading effects = [](const SIM_ModuleStats& s) { return static_cast<float>(s.effects); };
    const Reading bonus = [](const SIM_ModuleStats& s) { return s.bonusDamage; };
    const Reading wing = [](const SIM_ModuleStats& s) { return s.wingDamage; };
    struct Case
    {
        std::map<std::string, SIM_ModuleStats>* battle;
        const char* className;
        Reading reading;
        const char* what;
    };
    const Case cases[] = {
        {&mirror, "SIM_ShieldModule", prevented, "hits the shield took"},
        {&mirror, "SIM_ArmourModule", prevented, "hits the armour took"},
        {&mirror, "SIM_PointDefenseModule", prevented, "missiles shot down"},
        {&mirror, "SIM_ECMBeamModule", prevented, "missiles jammed"},
        {&mirror, "SIM_DecoyProjector", prevented, "shots drawn"},
        {&mirror, "SIM_ShieldSupportBeam", prevented, "shield points recharged"},
        {&mirror, "SIM_TargetPainterModule", bonus, "missiles made sure"},
        {&mirror, "SIM_ECMShockModule", effects, "shocks landed"},
        {&mirror, "SIM_PDScannerModule", effects, "submunitions passed over"},
        {&fighters, "SIM_TractorModule", effects, "ships caught"},
        {&fighters, "SIM_LimpetLauncher", effects, "limpets stuck"},
        {&carriers, "SIM_CarrierModule", prevented, "points mended on fighters"},
        {&carriers, "SIM_CarrierModule", wing, "damage by its launched fighters"},
    };
    for (const Case& c : cases)
    {
        const auto row = c.battle->find(c.className);
        ASSERT_NE(row, c.battle->end()) << c.className << " fought in neither battle";
        EXPECT_GT(c.reading(row->second), 0.0f) << c.className << ": " << c.what;
    }
}
} // namespace
