// Headless tournament of the starter designs: seeded battles between equal-cost fleets of
// every pair of races, and a round-robin of single designs within each hull class. Prints a
// table of wins, battle lengths (battle seconds), damage dealt by each module type and the
// battles that never found a winner, and what each module class did over all its battles
// (damage dealt, damage kept off or points given back, other effects, from the modules'
// battle records); the shipped designs that carry a class no AI design fields fight a
// section of their own. Run from the repository root:
//
//     ./build/tools/content_tournament [--seeds N] [--budget COST] [--stand-in] [--hold]
//                                      [--digests FILE]
//
// Fleets are bought at three budgets (12000, 16000, 20000) unless --budget names one: a
// single budget leaves each race a different mix of ships, which decides more than the
// figures do.
//
// Both sides start 1200 units apart, facing each other, with the default orders of their
// designs, and the ship AI brings them together as in a played battle. With --hold they
// start within gun range instead and hold their places, as the balance tests do. Figures
// are tuned against this table (see tools/content/README.md).
#include "StarterDataSupport.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/APP_DataSources.h"
#include "battle/SIM_Battle.h"
#include "battle/SIM_BattleFrame.h"
#include "battle/SIM_BattleSession.h"
#include "battle/SIM_BattleView.h"
#include "battle/SIM_CarrierModule.h"
#include "battle/SIM_DeployedFleet.h"
#include "battle/SIM_Fleet.h"
#include "battle/SIM_ModuleFactory.h"
#include "battle/SIM_ModuleStats.h"
#include "battle/SIM_RepairModule.h"
#include "battle/SIM_Ship.h"
#include "battle/SIM_ShipModule.h"
#include "battle/SIM_ShipOrders.h"
#include "data/SIM_DesignSlot.h"
#include "data/SIM_ScenarioType.h"
#include "data/SIM_ShipDesign.h"
#include "data/SIM_ShipHull.h"
#include "data/SIM_ShipModuleType.h"
#include "engine/GRandom.h"

namespace
{
// Ten minutes of battle time: a battle still going then has stalled.
constexpr float kBattleLimitMs = 600000.0f;
constexpr float kFrameMs = 1000.0f / 60.0f;

// Every battle: frames of kFrameMs at speed 1 until it ends or its clock reaches the limit.
SIM_BattleSession::Limits Limits()
{
    SIM_BattleSession::Limits limits;
    limits.frameMs = kFrameMs;
    limits.clockLimitMs = kBattleLimitMs;
    return limits;
}

constexpr int kFighterSquadron = 4;
// Held in place (--hold) or flown by the ship AI.
bool g_hold = false;
// With --digests FILE, the end of every battle (clock, and each ship's side, id, state,
// integrity and place) goes to FILE, so a change meant to leave battles alone can be
// checked against a run before it.
std::FILE* g_digests = nullptr;

const char* const kRaces[3] = {"fed", "kor", "vha"};
const char* const kRaceNames[3] = {"federation", "korrath", "vhael"};
// The AI designs of a race in the order a fleet is filled: capital ships first, then
// escorts and fighters, so every fleet of the budget has a few of each.
const char* const kFleetOrder[] = {"line",    "escort", "raider", "interceptor",
                                   "striker", "escort", "raider", "carrier"};
const char* const kSuffixes[] = {"interceptor", "striker", "escort",  "raider",
                                 "line",        "carrier", "flagship"};

enum class Outcome
{
    PLAYER,
    ENEMY,
    STALEMATE_RULE, // ended by the rule for 60 seconds without a kill
    STALLED         // no end within the limit
};

struct Entry
{
    std::string design;
    int quantity = 1;
};

struct Result
{
    Outcome outcome = Outcome::STALLED;
    float seconds = 0.0f;
    // The ships still flying at the end, by design (fighters counted one by one).
    std::string survivors;
};

std::string Survivors(SIM_Battle& battle)
{
    std::map<std::string, int> count;
    for (SIM_Ship* ship : battle.ShipsInBattle())
    {
        if (!ship->IsOutOfPlay() && ship->design != nullptr)
        {
            ++count[ship->design->name];
        }
    }
    std::string text;
    for (const auto& [name, n] : count)
    {
        text += " " + name.substr(name.rfind('_') == 6 ? 3 : 0) +
                (n > 1 ? "x" + std::to_string(n) : "");
    }
    return text;
}

void WriteDigest(SIM_Battle& battle, const SIM_BattleFrame& frame)
{
    if (g_digests == nullptr)
    {
        return;
    }
    std::fprintf(g_digests, "battle result %d state %d clock %.3f\n",
                 static_cast<int>(battle.result), static_cast<int>(battle.state), frame.clock);
    for (SIM_Ship* ship : battle.AllShips())
    {
        std::fprintf(g_digests, "%s %d %d %.3f %.3f %.3f\n",
                     ship->GetFleet() == battle.GetPlayerFleet() ? "P" : "E", ship->shipid,
                     static_cast<int>(ship->state), ship->integrity, ship->x, ship->y);
    }
}

// Damage dealt by each module type (hull, armour, shield), over every battle run.
std::map<std::string, std::array<double, 3>>& DamageByModule()
{
    static std::map<std::string, std::array<double, 3>> table;
    return table;
}

// Damage dealt by the ships of each design (hull + armour + shield), over every battle run;
// fighters flying beside a carrier of their own side are booked apart as its wing.
std::map<std::string, double>& DamageByDesign()
{
    static std::map<std::string, double> table;
    return table;
}

// Hit points mended by each kind of bay (hangar bays on docked fighters, repair bays on
// their own ship), over every battle run: the damage they undid.
std::map<std::string, double>& RepairedByModule()
{
    static std::map<std::string, double> table;
    return table;
}

// The module classes of the battle, each with how the effect table measures it: damage
// dealt, damage kept off its side (or points given back), and effects that are not damage.
struct ClassMeasure
{
    const char* className;
    const char* measure;
};
const ClassMeasure kClassMeasures[] = {
    {"SIM_BulletWeaponModule", "dealt: shell hits and flak bursts"},
    {"SIM_BeamWeaponModule", "dealt: beam hits"},
    {"SIM_LightningGunModule", "dealt: arc hits"},
    {"SIM_KineticWeapon", "dealt: railgun shell hits"},
    {"SIM_MissileModule", "dealt: warheads that hit (ECM warheads count as the shock emitter "
                          "does); effects: ECM shocks landed"},
    {"SIM_PlasmaLauncherModule", "dealt: torpedo hits"},
    {"SIM_PowerModule", "dealt: the blast when its ship is destroyed"},
    {"SIM_TargetPainterModule", "dealt: missile damage the paint made sure, on average"},
    {"SIM_CarrierModule",
     "dealt: by fighters it launched (also in their guns' rows); prevented: points mended on them"},
    {"SIM_ShieldModule", "prevented: hits its points took or its resistance stopped"},
    {"SIM_ArmourModule", "prevented: hits it absorbed or deflected"},
    {"SIM_PointDefenseModule", "prevented: warheads of the missiles it shot down"},
    {"SIM_SmartBombModule", "prevented: warheads of the missiles it destroyed"},
    {"SIM_ECMBeamModule", "prevented: warheads of the missiles it scrambled or sent back"},
    {"SIM_DecoyProjector", "prevented: shots that struck its decoy"},
    {"SIM_RepairModule", "prevented: points mended on its own ship"},
    {"SIM_ShieldSupportBeam", "prevented: shield points recharged on friends"},
    {"SIM_ECMShockModule",
     "prevented: what the shocked ship's aimed modules dealt a second unshocked, for each second "
     "of the shock; dealt: what they kept off, likewise; effects: ECM shocks landed"},
    {"SIM_ECMShieldModule",
     "dealt and prevented: the same worth of the shock time it turned away, on average, by "
     "strength; effects: shocks resisted that a bare hull takes"},
    {"SIM_LimpetLauncher", "dealt: the share of shots at its limpets' ships their lost speed "
                           "turned to hits, on average; effects: limpets stuck on fighters"},
    {"SIM_TractorModule", "dealt: the share of shots at the ships it held their lost speed "
                          "turned to hits, on average; effects: ships caught"},
    {"SIM_PDScannerModule",
     "prevented: the warhead times the kill chance of each point-defence shot it steered off a "
     "nearer decoy onto a real missile, on average; effects: submunitions passed over"},
    {"SIM_EngineModule", "prevented: the share of shots at its ship its speed turned to misses, "
                         "on average, by thrust"},
    {"SIM_CrewModule", "prevented: hull damage its hit points took instead of working modules"},
    {"SIM_CamoflageShieldModule",
     "prevented: the share of shots at its cloaked ship the cloak turned to misses, on average"},
    {"SIM_TargetBoosterModule",
     "dealt: the share of its guns' shots the faster tracking turned to hits, on average"},
};

// What the modules of each class did, over every battle run.
struct ClassEffect
{
    long fielded = 0;
    double dealt = 0.0;
    double prevented = 0.0;
    long effects = 0;
};

std::map<std::string, ClassEffect>& EffectByClass()
{
    static std::map<std::string, ClassEffect> table;
    return table;
}

void BookClasses(SIM_Battle& battle)
{
    for (SIM_Ship* ship : battle.AllShips())
    {
        for (const std::unique_ptr<SIM_ShipModule>& module : ship->modules)
        {
            if (module->type == nullptr || module->stats == nullptr)
            {
                continue;
            }
            const SIM_ModuleStats& stats = *module->stats;
            ClassEffect& row = EffectByClass()[module->GetClassName()];
            ++row.fielded;
            row.dealt += static_cast<double>(stats.damage[0]) + stats.damage[1] + stats.damage[2] +
                         stats.wingDamage + stats.bonusDamage;
            row.prevented += stats.prevented;
            row.effects += stats.effects;
        }
    }
}

// Top speed of each design as built in battle (units per 12 ms step).
std::map<std::string, float>& TopSpeed()
{
    static std::map<std::string, float> table;
    return table;
}

float DesignCost(const std::string& design)
{
    SIM_ShipDesign* d = SIM_ShipDesign::GetDesign(design);
    return d != nullptr ? d->cost : 0.0f;
}

bool IsFighterDesign(const std::string& design)
{
    SIM_ShipDesign* d = SIM_ShipDesign::GetDesign(design);
    return d != nullptr && d->hull != nullptr && d->hull->classname == "fighter";
}

// The fastest tracking among the design's turrets (0 when it has none).
float FastestTracking(const SIM_ShipDesign& design)
{
    float fastest = 0.0f;
    for (const SIM_DesignSlot& slot : design.slots)
    {
        if (slot.moduleType != nullptr)
        {
            fastest =
                std::max(fastest, slot.moduleType->GetConfig().GetFloat("tracking_speed", 0.0f));
        }
    }
    return fastest;
}

// Limpets weigh down fighters only and deal nothing themselves: what they earn is the share of
// other guns' hits on the fighters they slowed. So a fleet that carries them brings a fighter
// of its own race to hunt those fighters, as a player would: of the sample fighter designs of
// the same race, the one whose gun tracks fastest (the first by name if tied).
std::string FighterHunterFor(const SIM_ShipDesign& design,
                             const std::vector<SIM_ShipDesign*>& byName)
{
    if (design.hull == nullptr)
    {
        return {};
    }
    std::string best;
    float bestTracking = 0.0f;
    for (const SIM_ShipDesign* candidate : byName)
    {
        if (!candidate->playerDesign || candidate->hull == nullptr ||
            candidate->hull->GetRaceName() != design.hull->GetRaceName() ||
            !IsFighterDesign(candidate->name))
        {
            continue;
        }
        const float tracking = FastestTracking(*candidate);
        if (tracking > bestTracking)
        {
            bestTracking = tracking;
            best = candidate->name;
        }
    }
    return best;
}

// A fleet of the race's AI designs within the budget (and the pilots, when given), filled
// in the fleet order.
std::vector<Entry> BuildFleet(int race, float budget, float& spent, int pilots = 1 << 20)
{
    std::vector<Entry> fleet;
    spent = 0.0f;
    int crewed = 0;
    bool added = true;
    while (added)
    {
        added = false;
        for (const char* suffix : kFleetOrder)
        {
            const std::string design = std::string("ai_") + kRaces[race] + "_" + suffix;
            const int quantity = IsFighterDesign(design) ? kFighterSquadron : 1;
            const float cost = DesignCost(design) * static_cast<float>(quantity);
            if (cost <= 0.0f || spent + cost > budget || crewed + quantity > pilots)
            {
                continue;
            }
            fleet.push_back({design, quantity});
            spent += cost;
            crewed += quantity;
            added = true;
        }
    }
    return fleet;
}

void Deploy(SIM_DeployedFleet& fleet, const std::vector<Entry>& entries, float x, float angle,
            float centreY = 1500.0f)
{
    fleet.Clear();
    int id = 1;
    const float spacing = 90.0f;
    float y = centreY - spacing * static_cast<float>(entries.size()) / 2.0f;
    for (const Entry& entry : entries)
    {
        auto record = std::make_unique<SIM_DeployedShip>();
        record->design = entry.design;
        record->name = entry.design;
        record->shipid = id++;
        record->x = x;
        record->y = y;
        record->angle = angle;
        record->quantity = entry.quantity;
        fleet.AddShip(std::move(record));
        y += spacing;
    }
    for (SIM_DeployedShip* record : fleet.Ships())
    {
        SIM_ShipOrders::ApplyDefaultOrders(*SIM_ShipDesign::GetDesign(record->design),
                                           *record->orders);
    }
}

bool HasCarrier(const SIM_Battle& battle, const SIM_Fleet* fleet)
{
    for (SIM_Ship* ship : battle.AllShips())
    {
        if (ship->GetFleet() == fleet && ship->design != nullptr &&
            ship->design->CountModulesOfClass("SIM_CarrierModule") > 0)
        {
            return true;
        }
    }
    return false;
}

// Damage by module type and by design, and the repairs of the bays, of one finished battle.
void BookBattle(SIM_Battle& battle)
{
    for (SIM_Ship* ship : battle.AllShips())
    {
        const bool wing = ship->IsFighter() && HasCarrier(battle, ship->GetFleet());
        double byShip = 0.0;
        for (const std::unique_ptr<SIM_ShipModule>& module : ship->modules)
        {
            if (module->type == nullptr)
            {
                continue;
            }
            if (const auto* bay = dynamic_cast<const SIM_CarrierModule*>(module.get()))
            {
                RepairedByModule()[module->type->name] += bay->maxSupplies - bay->supplies;
            }
            if (const auto* bay = dynamic_cast<const SIM_RepairModule*>(module.get()))
            {
                RepairedByModule()[module->type->name] += bay->maxSupplies - bay->supplies;
            }
            if (module->stats == nullptr)
            {
                continue;
            }
            std::array<double, 3>& row = DamageByModule()[module->type->name];
            for (std::size_t k = 0; k < 3; ++k)
            {
                row[k] += module->stats->damage[k];
                byShip += module->stats->damage[k];
            }
        }
        if (ship->design != nullptr)
        {
            DamageByDesign()[ship->design->name + (wing ? " (carrier wing)" : "")] += byShip;
        }
    }
}

// The scenario as shipped: the sample fleet the tutorials start with, deployed where its
// file puts it (or the given fleet, in a column down the middle of the player's zone),
// against the scenario's own easy AI fleet on the scenario's map.
Result FightScenario(SIM_Scenario& scenario, std::uint32_t seed,
                     const std::vector<Entry>* fleet = nullptr)
{
    SIM_BattleSetup setup;
    setup.seed = seed;
    setup.playerFleet = std::make_unique<SIM_DeployedFleet>();
    Result result;
    if (fleet != nullptr)
    {
        const SIM_Scenario::Rect& zone = scenario.playerDeployment;
        Deploy(*setup.playerFleet, *fleet, static_cast<float>(zone.left + zone.right) / 2.0f, 90.0f,
               static_cast<float>(zone.top + zone.bottom) / 2.0f);
    }
    else if (!setup.playerFleet->Load("data/sample deployment/deployed.txt", &scenario, false))
    {
        std::fprintf(stderr, "no sample deployment\n");
        return result;
    }
    SIM_BattleSession session;
    if (!session.Start(scenario, std::move(setup)))
    {
        std::fprintf(stderr, "the battle of %s did not start\n", scenario.name.c_str());
        return result;
    }
    SIM_Battle& battle = session.Battle();
    for (SIM_Ship* ship : battle.AllShips())
    {
        ship->state = SIM_ShipState::ACTIVE;
    }
    SIM_BattleFrame frame;
    session.Run(frame, Limits());
    result.seconds = frame.clock / 1000.0f;
    WriteDigest(battle, frame);
    if (battle.state != SIM_BattleState::ENDED)
    {
        result.outcome = Outcome::STALLED;
    }
    else if (battle.timeSinceLastKill > 60000.0f)
    {
        result.outcome = Outcome::STALEMATE_RULE;
    }
    else
    {
        result.outcome =
            battle.result == SIM_BattleResult::VICTORY ? Outcome::PLAYER : Outcome::ENEMY;
    }
    result.survivors = Survivors(battle);
    BookClasses(battle);
    return result;
}

Result Fight(SIM_Scenario& scenario, const std::vector<Entry>& player,
             const std::vector<Entry>& enemy, std::uint32_t seed)
{
    SIM_BattleSetup setup;
    setup.seed = seed;
    setup.playerFleet = std::make_unique<SIM_DeployedFleet>();
    setup.enemyFleet = std::make_unique<SIM_DeployedFleet>();
    // Held: the lines 220 apart, within reach of every starter gun but the fighters'
    // shortest. Flown: 1200 apart, so the AI has to close in first.
    const float gap = g_hold ? 110.0f : 600.0f;
    Deploy(*setup.playerFleet, player, 2000.0f - gap, 90.0f);
    Deploy(*setup.enemyFleet, enemy, 2000.0f + gap, 270.0f);
    // Borrowed for the set fleets on an open field; handed back as shipped afterwards.
    struct Restore
    {
        SIM_Scenario& scenario;
        bool generated = scenario.generated;
        float x = scenario.mapsizex;
        float y = scenario.mapsizey;
        ~Restore()
        {
            scenario.generated = generated;
            scenario.mapsizex = x;
            scenario.mapsizey = y;
        }
    } restore{scenario};
    scenario.generated = true;
    scenario.mapsizex = 4000.0f;
    scenario.mapsizey = 3000.0f;
    SIM_BattleSession session;
    Result result;
    if (!session.Start(scenario, std::move(setup)))
    {
        std::fprintf(stderr, "a battle did not start\n");
        return result;
    }
    SIM_Battle& battle = session.Battle();
    for (SIM_Ship* ship : battle.AllShips())
    {
        ship->state = SIM_ShipState::ACTIVE; // no warp-in to wait out
        if (ship->design != nullptr)
        {
            TopSpeed()[ship->design->name] = ship->maxSpeed;
        }
        if (g_hold)
        {
            ship->throttle = 0.0f;
            ship->speed = 0.0f;
        }
    }
    SIM_BattleFrame frame;
    session.Run(frame, Limits(),
                [](SIM_Battle& stepped)
                {
                    for (SIM_Ship* ship :
                         g_hold ? stepped.ShipsInBattle() : std::vector<SIM_Ship*>{})
                    {
                        // Held in place: no engine, and the hits' pushes spent at once.
                        ship->throttle = 0.0f;
                        ship->pushes.clear();
                    }
                });
    result.seconds = frame.clock / 1000.0f;
    WriteDigest(battle, frame);
    if (battle.state != SIM_BattleState::ENDED)
    {
        result.outcome = Outcome::STALLED;
    }
    else if (battle.timeSinceLastKill > 60000.0f)
    {
        result.outcome = Outcome::STALEMATE_RULE;
    }
    else
    {
        result.outcome =
            battle.result == SIM_BattleResult::VICTORY ? Outcome::PLAYER : Outcome::ENEMY;
    }
    result.survivors = Survivors(battle);
    BookBattle(battle);
    BookClasses(battle);
    return result;
}

struct Tally
{
    int wins = 0;
    int losses = 0;
    int stalemateRule = 0;
    int stalled = 0;
    int battles = 0;
    float seconds = 0.0f;
    float decidedSeconds = 0.0f;
    int decided = 0;
};

void Book(Tally& a, Tally& b, const Result& r)
{
    for (Tally* t : {&a, &b})
    {
        ++t->battles;
        t->seconds += r.seconds;
    }
    switch (r.outcome)
    {
    case Outcome::PLAYER:
        ++a.wins;
        ++b.losses;
        break;
    case Outcome::ENEMY:
        ++b.wins;
        ++a.losses;
        break;
    case Outcome::STALEMATE_RULE:
        ++a.stalemateRule;
        ++b.stalemateRule;
        return;
    case Outcome::STALLED:
        ++a.stalled;
        ++b.stalled;
        return;
    }
    for (Tally* t : {&a, &b})
    {
        ++t->decided;
        t->decidedSeconds += r.seconds;
    }
}

// With --stand-in, every turret weapon the battle cannot fire yet (plasma, limpets, shock
// lances) is replaced in the loaded designs by the autocannon of its size, so the designs
// fight with their whole armament and the figures, not the missing weapons, decide.
int StandInUnfiredWeapons()
{
    static const char* const kUnfired[] = {"SIM_PlasmaLauncherModule", "SIM_LimpetLauncher",
                                           "SIM_ECMShockModule"};
    int replaced = 0;
    for (SIM_ShipDesign* design : SIM_ShipDesign::AllDesigns.Items())
    {
        for (SIM_DesignSlot& slot : design->slots)
        {
            if (slot.moduleType == nullptr ||
                std::find(std::begin(kUnfired), std::end(kUnfired), slot.moduleType->classname) ==
                    std::end(kUnfired))
            {
                continue;
            }
            const std::string& name = slot.moduleType->name;
            const std::string size = name.substr(0, name.find('_'));
            if (SIM_ShipModuleType* cannon =
                    SIM_ShipModuleType::GetModuleType(size + "_cannon", false))
            {
                slot.moduleType = cannon;
                ++replaced;
            }
        }
    }
    return replaced;
}

// Whether the design carries a weapon the battle fires today.
bool IsArmedNow(const std::string& design)
{
    SIM_ShipDesign* d = SIM_ShipDesign::GetDesign(design);
    if (d == nullptr)
    {
        return false;
    }
    for (const SIM_DesignSlot& slot : d->slots)
    {
        static const char* const kFiring[] = {"SIM_BulletWeaponModule", "SIM_KineticWeapon",
                                              "SIM_BeamWeaponModule", "SIM_LightningGunModule",
                                              "SIM_MissileModule"};
        if (slot.moduleType != nullptr &&
            std::find(std::begin(kFiring), std::end(kFiring), slot.moduleType->classname) !=
                std::end(kFiring))
        {
            return true;
        }
    }
    return false;
}

void PrintTally(const std::string& name, const Tally& t)
{
    std::printf("%s %-22s %6d %5d %5d %8d %7d %7.1f %9.1f\n",
                name.rfind("ai_", 0) == 0 && !IsArmedNow(name) ? " -" : "  ", name.c_str(),
                t.battles, t.wins, t.losses, t.stalemateRule, t.stalled,
                t.battles > 0 ? t.seconds / static_cast<float>(t.battles) : 0.0f,
                t.decided > 0 ? t.decidedSeconds / static_cast<float>(t.decided) : 0.0f);
}

// A duel entry; a carrier brings a squadron of its race's interceptors, its reason to be.
std::vector<Entry> WithWing(const std::string& design, int quantity)
{
    std::vector<Entry> entries = {{design, quantity}};
    SIM_ShipDesign* d = SIM_ShipDesign::GetDesign(design);
    if (d != nullptr && d->CountModulesOfClass("SIM_CarrierModule") > 0)
    {
        entries.push_back({design.substr(0, 7) + "interceptor", kFighterSquadron});
    }
    return entries;
}

void PrintHeader()
{
    std::printf("  %-22s %6s %5s %5s %8s %7s %7s %9s\n", "", "fights", "won", "lost", "60s-rule",
                "stalled", "mean s", "decided s");
}

std::string SeedsNote(int seeds)
{
    return std::to_string(seeds) + (seeds == 1 ? " seed" : " seeds");
}
// Each scenario as a player meets it first: the sample fleet against the easy fleet; then a
// federation fleet bought at the scenario's cost and pilot limits against the same fleet, the
// measure of whether the easy battle can be won at all.
void ScenarioSections(int seeds)
{
    std::printf("\nScenarios: the sample fleet against each easy AI fleet (%d seeds)\n", 4 * seeds);
    PrintHeader();
    for (SIM_Scenario* each : SIM_Scenario::AllScenarios.Items())
    {
        if (each->GetType() == SIM_ScenarioType::SURVIVAL)
        {
            continue;
        }
        Tally t;
        Tally dummy;
        std::string left;
        for (int s = 0; s < 4 * seeds; ++s)
        {
            const Result r = FightScenario(*each, static_cast<std::uint32_t>(4000 + s));
            Book(t, dummy, r);
            left = r.survivors;
        }
        PrintTally(each->name, t);
        std::printf("      last one ended with:%s\n", left.c_str());
    }

    std::printf("\nScenarios: a federation fleet at the cost and pilot limits against each easy "
                "AI fleet (%d seeds)\n",
                4 * seeds);
    PrintHeader();
    for (SIM_Scenario* each : SIM_Scenario::AllScenarios.Items())
    {
        if (each->GetType() == SIM_ScenarioType::SURVIVAL)
        {
            continue;
        }
        float spent = 0.0f;
        const std::vector<Entry> fleet =
            BuildFleet(0, static_cast<float>(each->fleetcostlimit), spent, each->pilotlimit);
        Tally t;
        Tally dummy;
        std::string left;
        for (int s = 0; s < 4 * seeds; ++s)
        {
            const Result r = FightScenario(*each, static_cast<std::uint32_t>(4000 + s), &fleet);
            Book(t, dummy, r);
            left = r.survivors;
        }
        PrintTally(each->name, t);
        std::printf("      cost %.0f of %d:", spent, each->fleetcostlimit);
        for (const Entry& e : fleet)
        {
            std::printf(" %s%s", e.design.c_str() + 3,
                        e.quantity > 1 ? ("x" + std::to_string(e.quantity)).c_str() : "");
        }
        std::printf("; last one ended with:%s\n", left.c_str());
    }
}
} // namespace

int main(int argc, char** argv)
{
    InstallAppDataSources();
    int seeds = 3;
    std::vector<float> budgets = {12000.0f, 16000.0f, 20000.0f};
    bool standIn = false;
    // Only the scenario sections: the quick check of what a new player meets.
    bool scenariosOnly = false;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (arg == "--stand-in")
        {
            standIn = true;
            continue;
        }
        if (arg == "--hold")
        {
            g_hold = true;
            continue;
        }
        if (arg == "--scenarios")
        {
            scenariosOnly = true;
            continue;
        }
        if (i + 1 >= argc)
        {
            break;
        }
        if (arg == "--digests")
        {
            g_digests = std::fopen(argv[++i], "w");
        }
        else if (arg == "--seeds")
        {
            seeds = std::max(1, std::atoi(argv[++i]));
        }
        else if (arg == "--budget")
        {
            budgets = {static_cast<float>(std::atof(argv[++i]))};
        }
    }
    const std::string root = (std::filesystem::temp_directory_path() /
                              ("veltrane_tournament_" + std::to_string(::getpid())))
                                 .string();
    int status = 0;
    // Left behind on every way out, after the data that lives in the folder is gone.
    struct Cleanup
    {
        const std::string& root;
        ~Cleanup()
        {
            if (g_digests != nullptr)
            {
                std::fclose(g_digests);
            }
            std::error_code ignored;
            std::filesystem::remove_all(root, ignored);
        }
    } cleanup{root};
    {
        GRandom::InitWithSeed(20261214);
        testsupport::StarterData data(root);
        BattleViewHook().InstallNull();
        SIM_Scenario* scenario = testsupport::StarterData::FindScenario("skirmish_convoy");
        if (scenario == nullptr)
        {
            std::fprintf(stderr, "no skirmish scenario in the data\n");
            return 1;
        }
        if (standIn)
        {
            std::printf("Stand-in: %d unfired turret weapons fight as autocannons\n\n",
                        StandInUnfiredWeapons());
        }

        if (scenariosOnly)
        {
            ScenarioSections(seeds);
            return status;
        }

        // Race against race, equal budgets, each side on each end of the field.
        std::string budgetNote;
        for (float budget : budgets)
        {
            budgetNote +=
                (budgetNote.empty() ? "" : ", ") + std::to_string(static_cast<int>(budget));
        }
        std::printf("Fleets of equal cost (budgets %s, %s, both sides)\n", budgetNote.c_str(),
                    SeedsNote(seeds).c_str());
        std::map<std::string, Tally> raceTally;
        std::map<std::string, Tally> pairTally;
        std::vector<float> fleetLengths;
        std::vector<std::pair<float, std::string>> labelled;
        for (float budget : budgets)
        {
            std::vector<std::vector<Entry>> fleets(3);
            for (int r = 0; r < 3; ++r)
            {
                float spent = 0.0f;
                fleets[static_cast<std::size_t>(r)] = BuildFleet(r, budget, spent);
                std::printf("  %-10s cost %6.0f:", kRaceNames[r], spent);
                for (const Entry& e : fleets[static_cast<std::size_t>(r)])
                {
                    std::printf(" %s%s", e.design.c_str() + 3,
                                e.quantity > 1 ? ("x" + std::to_string(e.quantity)).c_str() : "");
                }
                std::printf("\n");
            }
            for (int a = 0; a < 3; ++a)
            {
                for (int b = a + 1; b < 3; ++b)
                {
                    Tally& pa = pairTally[std::string(kRaceNames[a]) + "-" + kRaceNames[b]];
                    Tally dummy;
                    for (int s = 0; s < seeds; ++s)
                    {
                        for (int swap = 0; swap < 2; ++swap)
                        {
                            const int p = swap == 0 ? a : b;
                            const int e = swap == 0 ? b : a;
                            const Result r = Fight(*scenario, fleets[static_cast<std::size_t>(p)],
                                                   fleets[static_cast<std::size_t>(e)],
                                                   static_cast<std::uint32_t>(1000 + s));
                            fleetLengths.push_back(r.seconds);
                            labelled.emplace_back(
                                r.seconds, std::string(kRaceNames[p]) + " v " + kRaceNames[e] +
                                               " at " + std::to_string(static_cast<int>(budget)) +
                                               ", seed " + std::to_string(s) +
                                               (r.outcome == Outcome::PLAYER    ? ": first won"
                                                : r.outcome == Outcome::ENEMY   ? ": second won"
                                                : r.outcome == Outcome::STALLED ? ": stalled"
                                                                                : ": 60 s rule") +
                                               "; left:" + r.survivors);
                            Book(raceTally[kRaceNames[p]], raceTally[kRaceNames[e]], r);
                            // The pair's row counts the first race's side.
                            if (swap == 0)
                            {
                                Book(pa, dummy, r);
                            }
                            else
                            {
                                Book(dummy, pa, r);
                            }
                        }
                    }
                }
            }
        }
        PrintHeader();
        for (const auto& [name, t] : raceTally)
        {
            PrintTally(name, t);
        }
        std::printf("  by pair (won = the first race):\n");
        for (const auto& [name, t] : pairTally)
        {
            PrintTally(name, t);
        }
        std::sort(fleetLengths.begin(), fleetLengths.end());
        if (!fleetLengths.empty())
        {
            std::printf("  battle length s: shortest %.1f, median %.1f, longest %.1f\n",
                        fleetLengths.front(), fleetLengths[fleetLengths.size() / 2],
                        fleetLengths.back());
            std::sort(labelled.begin(), labelled.end());
            const std::size_t shown = std::min<std::size_t>(3, labelled.size());
            for (std::size_t i = 0; i < shown; ++i)
            {
                std::printf("    short %6.1f %s\n", labelled[i].first, labelled[i].second.c_str());
            }
            for (std::size_t i = labelled.size() - shown; i < labelled.size(); ++i)
            {
                std::printf("    long  %6.1f %s\n", labelled[i].first, labelled[i].second.c_str());
            }
            for (const auto& [seconds, label] : labelled)
            {
                if (label.find("60 s rule") != std::string::npos ||
                    label.find("stalled") != std::string::npos)
                {
                    std::printf("    undecided %6.1f %s\n", seconds, label.c_str());
                }
            }
        }

        ScenarioSections(seeds);

        // Single designs of one hull class against each other (fighters as a squadron).
        std::printf("\nDuels within each class (%s, both sides)\n", SeedsNote(seeds).c_str());
        PrintHeader();
        const char* const classes[] = {"fighter", "frigate", "cruiser", "dreadnought"};
        std::string wonAll;
        std::string lostAll;
        for (const char* cls : classes)
        {
            std::vector<std::string> designs;
            for (const char* race : kRaces)
            {
                for (const char* suffix : kSuffixes)
                {
                    const std::string design = std::string("ai_") + race + "_" + suffix;
                    SIM_ShipDesign* d = SIM_ShipDesign::GetDesign(design);
                    if (d != nullptr && d->hull != nullptr &&
                        d->hull->name == std::string(race) + "_" + cls)
                    {
                        designs.push_back(design);
                    }
                }
            }
            std::map<std::string, Tally> tally;
            for (std::size_t i = 0; i < designs.size(); ++i)
            {
                for (std::size_t j = i + 1; j < designs.size(); ++j)
                {
                    const int q = std::string(cls) == "fighter" ? kFighterSquadron : 1;
                    const std::vector<Entry> a = WithWing(designs[i], q);
                    const std::vector<Entry> b = WithWing(designs[j], q);
                    for (int s = 0; s < seeds; ++s)
                    {
                        const Result r1 =
                            Fight(*scenario, a, b, static_cast<std::uint32_t>(2000 + s));
                        Book(tally[designs[i]], tally[designs[j]], r1);
                        const Result r2 =
                            Fight(*scenario, b, a, static_cast<std::uint32_t>(3000 + s));
                        Book(tally[designs[j]], tally[designs[i]], r2);
                    }
                }
            }
            std::printf("  %s:\n", cls);
            for (const auto& [name, t] : tally)
            {
                PrintTally(name, t);
                // Stalls aside: a design that won (lost) every duel that had a winner.
                if (t.wins > 0 && t.losses == 0)
                {
                    wonAll += " " + name;
                }
                if (t.losses > 0 && t.wins == 0)
                {
                    lostAll += " " + name;
                }
            }
        }
        std::printf("  (- : no weapon that fires yet; carriers fight with %d interceptors)\n",
                    kFighterSquadron);
        std::printf("  won every decided duel:%s\n", wonAll.empty() ? " none" : wonAll.c_str());
        std::printf("  lost every decided duel:%s\n", lostAll.empty() ? " none" : lostAll.c_str());

        // Module classes no battle above has fielded: the shipped designs that carry them
        // (the fewest, by name), with a fighter squadron to hunt what their limpets slow, as
        // one fleet against its mirror and against each race's AI fleet of its cost.
        std::set<std::string> unfielded;
        for (const ClassMeasure& measure : kClassMeasures)
        {
            if (EffectByClass()[measure.className].fielded == 0)
            {
                unfielded.insert(measure.className);
            }
        }
        std::vector<SIM_ShipDesign*> byName;
        for (SIM_ShipDesign* design : SIM_ShipDesign::AllDesigns.Items())
        {
            byName.push_back(design);
        }
        std::sort(byName.begin(), byName.end(),
                  [](const SIM_ShipDesign* a, const SIM_ShipDesign* b)
                  { return a->name < b->name; });
        std::vector<Entry> carrying;
        float carryingCost = 0.0f;
        for (const SIM_ShipDesign* design : byName)
        {
            bool wanted = false;
            for (const SIM_DesignSlot& slot : design->slots)
            {
                wanted = wanted || (slot.moduleType != nullptr &&
                                    unfielded.count(slot.moduleType->classname) > 0);
            }
            if (!wanted)
            {
                continue;
            }
            for (const SIM_DesignSlot& slot : design->slots)
            {
                if (slot.moduleType != nullptr)
                {
                    unfielded.erase(slot.moduleType->classname);
                }
            }
            const int quantity = IsFighterDesign(design->name) ? kFighterSquadron : 1;
            carrying.push_back({design->name, quantity});
            carryingCost += design->cost * static_cast<float>(quantity);
        }
        std::vector<std::string> hunters;
        for (const Entry& e : carrying)
        {
            const SIM_ShipDesign* design = SIM_ShipDesign::GetDesign(e.design);
            if (design == nullptr || design->CountModulesOfClass("SIM_LimpetLauncher") == 0)
            {
                continue;
            }
            const std::string hunter = FighterHunterFor(*design, byName);
            const bool fielded =
                std::any_of(carrying.begin(), carrying.end(),
                            [&](const Entry& other) { return other.design == hunter; }) ||
                std::find(hunters.begin(), hunters.end(), hunter) != hunters.end();
            if (!hunter.empty() && !fielded)
            {
                hunters.push_back(hunter);
            }
        }
        for (const std::string& hunter : hunters)
        {
            carrying.push_back({hunter, kFighterSquadron});
            carryingCost += DesignCost(hunter) * static_cast<float>(kFighterSquadron);
        }
        if (!carrying.empty())
        {
            std::printf("\nDesigns that carry the module classes the AI designs do not field "
                        "(%s, both sides; won = this fleet)\n ",
                        SeedsNote(seeds).c_str());
            for (const Entry& e : carrying)
            {
                std::printf(" %s%s", e.design.c_str(),
                            e.quantity > 1 ? ("x" + std::to_string(e.quantity)).c_str() : "");
            }
            std::printf(" (cost %.0f)\n", carryingCost);
            PrintHeader();
            Tally mirror;
            Tally dummy;
            for (int s = 0; s < seeds; ++s)
            {
                Book(mirror, dummy,
                     Fight(*scenario, carrying, carrying, static_cast<std::uint32_t>(5000 + s)));
            }
            PrintTally("mirror", mirror);
            for (int r = 0; r < 3; ++r)
            {
                float spent = 0.0f;
                const std::vector<Entry> enemy = BuildFleet(r, carryingCost, spent);
                Tally t;
                for (int s = 0; s < seeds; ++s)
                {
                    Book(t, dummy,
                         Fight(*scenario, carrying, enemy, static_cast<std::uint32_t>(6000 + s)));
                    Book(dummy, t,
                         Fight(*scenario, enemy, carrying, static_cast<std::uint32_t>(7000 + s)));
                }
                PrintTally(std::string("v ") + kRaceNames[r], t);
            }
        }
        if (!unfielded.empty())
        {
            std::printf("  no shipped design carries:");
            for (const std::string& name : unfielded)
            {
                std::printf(" %s", name.c_str());
            }
            std::printf("\n");
        }

        std::printf("\nDesigns: cost and top speed (units a step)\n");
        for (const auto& [name, speed] : TopSpeed())
        {
            if (name.rfind("ai_", 0) == 0)
            {
                std::printf("  %-24s %7.0f %6.2f\n", name.c_str(), DesignCost(name), speed);
            }
        }

        std::printf("\nDamage dealt by module type, all battles (hull / armour / shield)\n");
        for (const auto& [name, row] : DamageByModule())
        {
            if (row[0] + row[1] + row[2] <= 0.0)
            {
                continue;
            }
            std::printf("  %-24s %10.0f %10.0f %10.0f\n", name.c_str(), row[0], row[1], row[2]);
        }

        std::printf("\nHit points mended by bays, all battles\n");
        for (const auto& [name, mended] : RepairedByModule())
        {
            std::printf("  %-24s %10.0f\n", name.c_str(), mended);
        }

        std::printf("\nEffect of each module class, all battles (modules fielded, damage dealt, "
                    "damage prevented or points given back, other effects)\n");
        std::printf("  %-26s %8s %10s %10s %7s  %s\n", "class", "fielded", "dealt", "prevented",
                    "effects", "how it is measured");
        std::string idle;
        for (const ClassMeasure& measure : kClassMeasures)
        {
            const ClassEffect& row = EffectByClass()[measure.className];
            std::printf(
                "  %-26s %8ld %10.0f %10.0f %7ld  %s%s\n", measure.className, row.fielded,
                row.dealt, row.prevented, row.effects, measure.measure,
                SIM_ModuleFactory::IsKnownClass(measure.className) ? "" : " (not a battle class)");
            if (row.dealt <= 0.0 && row.prevented <= 0.0)
            {
                idle += std::string(" ") + measure.className;
            }
        }
        for (const auto& entry : EffectByClass())
        {
            // Named, not bound: a lambda capturing a structured binding stops libclang 14's
            // parse, which the unused-function check reads this file with.
            const std::string& name = entry.first;
            const auto& row = entry.second;
            const bool listed =
                std::any_of(std::begin(kClassMeasures), std::end(kClassMeasures),
                            [&](const ClassMeasure& measure) { return name == measure.className; });
            if (!listed)
            {
                // The bridge is built apart from the module classes: it is the ship's AI.
                std::printf("  %-26s %8ld %10.0f %10.0f %7ld  %s\n", name.c_str(), row.fielded,
                            row.dealt, row.prevented, row.effects,
                            name == "SIM_TacticalModule"
                                ? "the bridge (ship AI), not a module class: hit points only"
                                : "not in this table's list");
            }
        }
        std::printf("  %zu classes; neither dealt nor prevented damage:%s\n",
                    std::size(kClassMeasures), idle.empty() ? " none" : idle.c_str());

        std::printf("\nDamage dealt by design, all battles (fighters beside a carrier apart)\n");
        for (const auto& [name, dealt] : DamageByDesign())
        {
            if (name.rfind("ai_", 0) == 0)
            {
                std::printf("  %-36s %10.0f\n", name.c_str(), dealt);
            }
        }
    }
    return status;
}
